#pragma once
// The one door to the operator for boxes, file and folder dialogs and modal shows. Forms never call
// QMessageBox, QFileDialog or QDialog::exec() themselves, so a test can play the operator's part.
#include <QString>
#include <optional>

class QDialog;

namespace ui {

// Caption of every plain message box: the application title.
inline const QString kAppTitle = QStringLiteral("Program Run Once Test");
// Caption of every OK/Cancel confirmation.
inline const QString kConfirmCaption = QStringLiteral("操作提示");

enum class BoxIcon { None, Information, Warning, Critical, Question };

enum class FileDialogKind { OpenFile, SaveFile, Folder };

struct FileRequest {
    // Pairs of "description|pattern" as forms write them ("csv file|*.csv"); a pattern may hold several
    // masks separated by ';'. Ignored by folder dialogs.
    QString filter = {};
    QString defaultSuffix = {};  // "csv" (or "*.csv"): added to a typed file name without a suffix
    QString title = {};          // empty: the toolkit's own caption
    QString directory = {};      // where the dialog starts; empty: the current directory
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The process-wide instance: the one installed last (the entry installs ui::QtDialogs). With none
    // installed, boxes go to the log, confirmations answer Cancel, file dialogs nothing and modal shows
    // Rejected, without showing anything.
    static Dialogs& current();
    // Makes `dialogs` current (nullptr: none) and returns the one it replaces, which the caller may install
    // again. The caller keeps ownership.
    static Dialogs* install(Dialogs* dialogs);

    // Plain box with the application title and one OK button: validation failures, refusals, db errors.
    void inform(const QString& text) { message(kAppTitle, text, BoxIcon::None); }
    // Box with one OK button and a caption of its own ("警告!").
    virtual void message(const QString& caption, const QString& text, BoxIcon icon) = 0;
    // OK/Cancel box titled "操作提示"; true for OK. Closing the box counts as Cancel.
    [[nodiscard]] virtual bool confirm(const QString& text) = 0;

    // File and folder dialogs: the chosen path, or nothing when cancelled. The process's current directory
    // is the same afterwards as before, whatever the dialog did, since the side files live there.
    [[nodiscard]] std::optional<QString> openFileName(const FileRequest& request = {});
    [[nodiscard]] std::optional<QString> saveFileName(const FileRequest& request = {});
    [[nodiscard]] std::optional<QString> existingFolder(const QString& title = {}, const QString& directory = {});

    // Shows `form` modally and returns its result (QDialog::Accepted, Rejected or what it passed to done()).
    [[nodiscard]] virtual int execModal(QDialog& form) = 0;

protected:
    virtual std::optional<QString> chooseFile(FileDialogKind kind, const FileRequest& request) = 0;
};

}  // namespace ui
