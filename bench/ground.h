#pragma once
// What every form benchmark needs before its application object: an operator that answers no box, and a data
// root of the run's own.
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <optional>

namespace bench {

// Any box stops the run: a box nobody expected means the form did not do the work being measured. A
// benchmark that expects a confirmation or a modal form overrides that one.
class NoBoxes : public ui::Dialogs {
public:
    void message(const QString& caption, const QString& text, ui::BoxIcon) override {
        qFatal("unexpected box \"%s\": %s", qPrintable(caption), qPrintable(text));
    }
    bool confirm(const QString& text) override { qFatal("unexpected confirmation: %s", qPrintable(text)); }
    int execModal(QDialog&) override { qFatal("unexpected modal form"); }

protected:
    std::optional<QString> chooseFile(ui::FileDialogKind, const ui::FileRequest&) override {
        qFatal("unexpected file dialog");
    }
};

// The data root, the runtime folder (for the single-instance lock) and the current folder (for the side
// files), all under `root`; before the application object, which reads the runtime folder.
inline void prepareDataRoot(const QTemporaryDir& root) {
    if (!root.isValid()) qFatal("no temporary folder");
    QDir(root.path()).mkpath(QStringLiteral("cwd"));
    QDir(root.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(root.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("QUORVEL_HOME", QFile::encodeName(root.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.filePath(QStringLiteral("run"))));
    QDir::setCurrent(root.filePath(QStringLiteral("cwd")));
}

}  // namespace bench
