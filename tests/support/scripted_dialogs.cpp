/*
 * Plays a test's script back: each expect call queues one step with the source position of its
 * caller, and each box or dialog raised goes through take(), which logs it, pops the front step
 * and compares the two. The overrides then turn that step, or its absence, into the answer for
 * their kind of dialog. Steps are used strictly first in, first out, so they must be queued before
 * the action that raises the dialog, in the order the dialogs come.
 */
#include "scripted_dialogs.h"

#include "controls.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>
#include <exception>
#include <string>

namespace {

const char* kindName(ScriptedDialogs::Kind kind) {
    switch (kind) {
    case ScriptedDialogs::Kind::Message: return "message box";
    case ScriptedDialogs::Kind::Confirm: return "confirmation";
    case ScriptedDialogs::Kind::OpenFile: return "open file dialog";
    case ScriptedDialogs::Kind::SaveFile: return "save file dialog";
    case ScriptedDialogs::Kind::Folder: return "folder dialog";
    case ScriptedDialogs::Kind::Modal: return "modal form";
    }
    return "?";
}

std::string describe(const ScriptedDialogs::Box& box) {
    return std::string(kindName(box.kind)) + " \"" + box.caption.toStdString() + "\": \"" +
           box.text.toStdString() + "\"";
}

ScriptedDialogs::Kind kindOf(ui::FileDialogKind kind) {
    switch (kind) {
    case ui::FileDialogKind::OpenFile: return ScriptedDialogs::Kind::OpenFile;
    case ui::FileDialogKind::SaveFile: return ScriptedDialogs::Kind::SaveFile;
    case ui::FileDialogKind::Folder: return ScriptedDialogs::Kind::Folder;
    }
    return ScriptedDialogs::Kind::OpenFile;
}

}  // namespace

// The destructor reinstalls what install() returned here, so nested instances must be destroyed in
// reverse order of creation.
ScriptedDialogs::ScriptedDialogs() : previous_(ui::Dialogs::install(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    for (const Step& step : script_) {
        std::string expected = kindName(step.kind);
        if (step.caption) expected += " \"" + step.caption->toStdString() + "\"";
        if (step.text) expected += ": \"" + step.text->toStdString() + "\"";
        // Reported at the expect call that queued the step; the failure is non-fatal, so one run
        // lists every leftover step.
        ADD_FAILURE_AT(step.where.file_name(), static_cast<int>(step.where.line()))
            << "scripted " << expected << " never came";
    }
    ui::Dialogs::install(previous_);
}

ScriptedDialogs& ScriptedDialogs::add(Step step) {
    script_.push_back(std::move(step));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInform(const QString& text, std::source_location where) {
    return add({.kind = Kind::Message, .caption = ui::kAppTitle, .text = text, .where = where});
}

ScriptedDialogs& ScriptedDialogs::expectAnyInform(std::source_location where) {
    // Leaving the text unset makes take() skip that comparison, while the caption must still equal
    // the application title.
    return add({.kind = Kind::Message, .caption = ui::kAppTitle, .where = where});
}

ScriptedDialogs& ScriptedDialogs::expectMessage(const QString& caption, const QString& text,
                                                std::source_location where) {
    return add({.kind = Kind::Message, .caption = caption, .text = text, .where = where});
}

ScriptedDialogs& ScriptedDialogs::expectAnyMessage(const QString& caption, std::source_location where) {
    return add({.kind = Kind::Message, .caption = caption, .where = where});
}

ScriptedDialogs& ScriptedDialogs::expectConfirm(const QString& text, ConfirmReply reply,
                                                std::source_location where) {
    return add({.kind = Kind::Confirm, .caption = ui::kConfirmCaption, .text = text, .reply = reply,
                .where = where});
}

ScriptedDialogs& ScriptedDialogs::expectOpenFile(std::optional<QString> path, std::source_location where) {
    // Neither caption nor text is set, so take() compares only the kind: the dialog's title and
    // filter are recorded but cannot cause a mismatch.
    return add({.kind = Kind::OpenFile, .path = std::move(path), .where = where});
}

ScriptedDialogs& ScriptedDialogs::expectSaveFile(std::optional<QString> path, std::source_location where) {
    return add({.kind = Kind::SaveFile, .path = std::move(path), .where = where});
}

ScriptedDialogs& ScriptedDialogs::expectFolder(std::optional<QString> path, std::source_location where) {
    return add({.kind = Kind::Folder, .path = std::move(path), .where = where});
}

ScriptedDialogs& ScriptedDialogs::expectModal(const QString& form, ModalDriver drive,
                                              std::source_location where) {
    Step step{.kind = Kind::Modal, .text = form, .where = where};
    // An empty driver must leave step.drive empty, because execModal() tests it; a lambda wrapped
    // around an empty std::function would pass that test and throw when called.
    if (drive) step.drive = [drive = std::move(drive)](QDialog& d) -> std::optional<int> { return drive(d); };
    return add(std::move(step));
}

ScriptedDialogs& ScriptedDialogs::expectModalVoid(const QString& form, ModalVoidDriver drive,
                                                  std::source_location where) {
    Step step{.kind = Kind::Modal, .text = form, .where = where};
    step.drive = [drive = std::move(drive)](QDialog& d) -> std::optional<int> {
        drive(d);
        return std::nullopt;
    };
    return add(std::move(step));
}

QStringList ScriptedDialogs::texts() const {
    QStringList result;
    // The other kinds are skipped because their text field holds a file filter or a class name.
    for (const Box& box : boxes_)
        if (box.kind == Kind::Message || box.kind == Kind::Confirm) result << box.text;
    return result;
}

std::optional<ScriptedDialogs::Step> ScriptedDialogs::take(const Box& box, const QString& objectName) {
    // Recorded before any check, so boxes() also holds the unexpected and the mismatched ones.
    boxes_.push_back(box);
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected " << describe(box);
        return std::nullopt;
    }
    Step step = std::move(script_.front());
    // The step is used up even when it does not match. With Confirm then Message scripted and two
    // messages raised, the first fails against Confirm and the second is compared with Message.
    script_.pop_front();
    bool matches = step.kind == box.kind && (!step.caption || *step.caption == box.caption);
    if (matches && step.text)
        matches = *step.text == box.text || (box.kind == Kind::Modal && *step.text == objectName);
    if (!matches) {
        std::string expected = kindName(step.kind);
        if (step.caption) expected += " \"" + step.caption->toStdString() + "\"";
        if (step.text) expected += ": \"" + step.text->toStdString() + "\"";
        ADD_FAILURE_AT(step.where.file_name(), static_cast<int>(step.where.line()))
            << "scripted " << expected << ", but got " << describe(box);
        return std::nullopt;
    }
    return step;
}

void ScriptedDialogs::message(const QString& caption, const QString& text, ui::BoxIcon icon) {
    take({Kind::Message, caption, text, icon});
}

bool ScriptedDialogs::confirm(const QString& text) {
    const std::optional<Step> step = take({Kind::Confirm, ui::kConfirmCaption, text, ui::BoxIcon::Question});
    // A missing or mismatched step answers false, just as a scripted Cancel does.
    return step && step->reply == Ok;
}

std::optional<QString> ScriptedDialogs::chooseFile(ui::FileDialogKind kind, const ui::FileRequest& request) {
    const std::optional<Step> step = take({kindOf(kind), request.title, request.filter});
    if (!step) return std::nullopt;
    return step->path;
}

int ScriptedDialogs::execModal(QDialog& form) {
    const QString className = QString::fromLatin1(form.metaObject()->className());
    std::optional<Step> step = take({Kind::Modal, form.windowTitle(), className}, form.objectName());
    if (!step) return QDialog::Rejected;

    QPointer<QDialog> guard(&form);
    // Clears a result left by an earlier show, so a form that never sets one reports Rejected.
    form.setResult(QDialog::Rejected);
    form.show();
    // What the form posted to itself while being shown (a close from its opening steps) is delivered at
    // once, as a modal loop would.
    QCoreApplication::sendPostedEvents(&form, QEvent::MetaCall);
    std::optional<int> result;
    if (step->drive) {
        // Failures must not travel out through the form's own code, which called us.
        try {
            result = step->drive(form);
        } catch (const ControlError&) {
            // already recorded where it happened
        } catch (const std::exception& e) {
            ADD_FAILURE() << "driver of " << className.toStdString() << " threw: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "driver of " << className.toStdString() << " threw";
        }
    }
    // The form may have been deleted while its events or the driver ran; then only the driver's
    // own number can answer, and the form must not be touched.
    if (!guard) return result.value_or(QDialog::Rejected);
    if (form.isVisible()) form.close();
    if (form.isVisible()) form.hide();  // a form that refuses to close cannot stay open past its modal show
    // Read after closing, since closing can set the result. A driver that returned 1 yields 1 even
    // if the form holds 0; a void driver or none yields the form's 0.
    return result.value_or(form.result());
}
