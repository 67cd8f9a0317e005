/*
 * Keeps the process-wide Dialogs pointer and guards the current directory around file dialogs. The
 * public file calls are not virtual: each sets up the guard and then calls the virtual chooseFile,
 * so an implementation supplies only the choice.
 */
#include "dialogs.h"

#include <QDir>
#include <QtGlobal>

namespace ui {
namespace {

// Not owned: whoever installs an object must replace it here before destroying it.
Dialogs* installed = nullptr;

// Remembers the directory when built and restores it when destroyed, so an exception from the
// dialog is covered too.
class KeepCurrentDirectory {
public:
    KeepCurrentDirectory() : path_(QDir::currentPath()) {}
    ~KeepCurrentDirectory() {
        if (QDir::currentPath() != path_) QDir::setCurrent(path_);
    }
    KeepCurrentDirectory(const KeepCurrentDirectory&) = delete;
    KeepCurrentDirectory& operator=(const KeepCurrentDirectory&) = delete;

private:
    QString path_;
};

// Stands in while no Dialogs is installed (the entry installs the Qt one): nobody can answer, so every box
// goes to the log and every question gets the safest answer.
class UnattendedDialogs final : public Dialogs {
public:
    void message(const QString& caption, const QString& text, BoxIcon) override {
        qWarning("%s: %s", qUtf8Printable(caption), qUtf8Printable(text));
    }
    bool confirm(const QString& text) override {
        qWarning("%s: %s (answered Cancel)", qUtf8Printable(kConfirmCaption), qUtf8Printable(text));
        return false;
    }
    int execModal(QDialog&) override {
        qWarning("a modal form was not shown: nobody to answer it");
        return 0;  // QDialog::Rejected
    }

protected:
    // Looks like a cancelled dialog to the caller.
    std::optional<QString> chooseFile(FileDialogKind, const FileRequest&) override { return std::nullopt; }
};

}  // namespace

Dialogs& Dialogs::current() {
    if (installed) return *installed;
    static UnattendedDialogs unattended;
    return unattended;
}

Dialogs* Dialogs::install(Dialogs* dialogs) {
    Dialogs* previous = installed;
    installed = dialogs;
    // Installing this result again restores the earlier state, even when it is null.
    return previous;
}

std::optional<QString> Dialogs::openFileName(const FileRequest& request) {
    // Needs a name: an unnamed temporary would be destroyed before the dialog ran.
    KeepCurrentDirectory keep;
    return chooseFile(FileDialogKind::OpenFile, request);
}

std::optional<QString> Dialogs::saveFileName(const FileRequest& request) {
    KeepCurrentDirectory keep;
    return chooseFile(FileDialogKind::SaveFile, request);
}

std::optional<QString> Dialogs::existingFolder(const QString& title, const QString& directory) {
    KeepCurrentDirectory keep;
    FileRequest request;
    request.title = title;
    request.directory = directory;
    return chooseFile(FileDialogKind::Folder, request);
}

}  // namespace ui
