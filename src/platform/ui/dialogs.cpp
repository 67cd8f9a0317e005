#include "dialogs.h"

#include "qtdialogs.h"

#include <QDir>

namespace ui {
namespace {

Dialogs* installed = nullptr;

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

}  // namespace

Dialogs& Dialogs::current() {
    if (installed) return *installed;
    static QtDialogs qt;
    return qt;
}

Dialogs* Dialogs::install(Dialogs* dialogs) {
    Dialogs* previous = installed;
    installed = dialogs;
    return previous;
}

std::optional<QString> Dialogs::openFileName(const FileRequest& request) {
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
