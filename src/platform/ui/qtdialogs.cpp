#include "qtdialogs.h"

#include "translation.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QMessageBox>
#include <iterator>

namespace ui {
namespace {

// Boxes open over the form the operator is working in.
QWidget* boxParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon toQt(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::None: return QMessageBox::NoIcon;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Critical: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A file's size as a Chinese file manager writes it: below 1 KB in whole bytes ("141 字节"), above to one
// decimal in KB, MB, GB or TB of 1024 ("1.5 KB"), never as "1024.0" of a unit.
QString sizeText(qint64 bytes, const QLocale& locale) {
    if (bytes < 1024) return locale.toString(bytes) + QStringLiteral(" 字节");
    static const char* const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024.0;
    size_t unit = 0;
    while (value >= 1023.95 && unit + 1 < std::size(units)) {
        value /= 1024.0;
        ++unit;
    }
    return locale.toString(value, 'f', 1) + u' ' + QLatin1StringView(units[unit]);
}

// The file list as the dialog shows it, with sizes and dates in the dialog's locale: Qt's file model writes
// them in the machine's locale and its own English words, which may not be the program's.
class ListingInLocale : public QIdentityProxyModel {
public:
    explicit ListingInLocale(QWidget* dialog) : QIdentityProxyModel(dialog), dialog_(dialog) {}
    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int kSizeColumn = 1;
        constexpr int kDateColumn = 3;
        if (role == Qt::DisplayRole && (index.column() == kSizeColumn || index.column() == kDateColumn))
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QModelIndex source = mapToSource(index);
                if (index.column() == kDateColumn)
                    return dialog_->locale().toString(files->lastModified(source), QLocale::ShortFormat);
                // A folder has no size of its own.
                return files->isDir(source) ? QString() : sizeText(files->size(source), dialog_->locale());
            }
        return QIdentityProxyModel::data(index, role);
    }

private:
    QWidget* dialog_;
};

}  // namespace

QStringList qtNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList masks = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        if (masks.isEmpty()) continue;
        result << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), masks.join(u' '));
    }
    return result;
}

void QtDialogs::message(const QString& caption, const QString& text, BoxIcon icon) {
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, boxParent());
    box.exec();
}

bool QtDialogs::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, kConfirmCaption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    boxParent());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

int QtDialogs::execModal(QDialog& form) {
    return form.exec();
}

std::optional<QString> QtDialogs::chooseFile(FileDialogKind kind, const FileRequest& request) {
    QFileDialog dialog(boxParent(), request.title,
                       request.directory.isEmpty() ? QDir::currentPath() : request.directory);
    // Chinese as the rest of the program, whatever the machine's locale.
    dialog.setLocale(chineseLocale());
    dialog.setProxyModel(new ListingInLocale(&dialog));
    switch (kind) {
    case FileDialogKind::OpenFile:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogKind::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case FileDialogKind::Folder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (kind != FileDialogKind::Folder) {
        const QStringList filters = qtNameFilters(request.filter);
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        QString suffix = request.defaultSuffix;
        while (suffix.startsWith(u'*') || suffix.startsWith(u'.')) suffix.remove(0, 1);
        if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    return chosen.front();
}

}  // namespace ui
