#include "qtdialogs.h"

#include "translation.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QMessageBox>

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

// The file list as the dialog shows it, with the dates in the dialog's locale: Qt's file model writes them in
// the machine's locale, which may not be the program's.
class DatesInLocale : public QIdentityProxyModel {
public:
    explicit DatesInLocale(QWidget* dialog) : QIdentityProxyModel(dialog), dialog_(dialog) {}
    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int kDateColumn = 3;
        if (role == Qt::DisplayRole && index.column() == kDateColumn)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
                return dialog_->locale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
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
    dialog.setProxyModel(new DatesInLocale(&dialog));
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
