#pragma once
// The operator's part in a test: installed as ui::Dialogs::current() for its lifetime, it records every box
// and dialog in order and answers each from the script the test has set up, in order. A box nobody
// scripted, a box that differs from the next scripted one, and script left unused at destruction fail
// the test. A box that fails gets the safest answer (Cancel, no file, the form closed unseen).
#include "platform/ui/dialogs.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <source_location>
#include <type_traits>
#include <vector>

class ScriptedDialogs final : public ui::Dialogs {
public:
    enum class Kind { Message, Confirm, OpenFile, SaveFile, Folder, Modal };
    enum ConfirmReply { Ok, Cancel };

    // Message and Confirm: caption and text of the box. File dialogs: title and filter.
    // Modal: the form's window title and its class name.
    struct Box {
        Kind kind;
        QString caption;
        QString text;
        ui::BoxIcon icon = ui::BoxIcon::None;
    };

    // Drives a form shown modally: fills controls, presses buttons. An int-returning driver gives the
    // result execModal() returns; a void one leaves it to the form (what it passed to done()). A form
    // still open when the driver returns is closed as by its window frame.
    using ModalDriver = std::function<int(QDialog&)>;
    using ModalVoidDriver = std::function<void(QDialog&)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // A plain box with the application title.
    ScriptedDialogs& expectInform(const QString& text,
                                  std::source_location where = std::source_location::current());
    ScriptedDialogs& expectAnyInform(std::source_location where = std::source_location::current());
    ScriptedDialogs& expectMessage(const QString& caption, const QString& text,
                                   std::source_location where = std::source_location::current());
    // A box with that caption, whatever its text (read it from boxes()).
    ScriptedDialogs& expectAnyMessage(const QString& caption,
                                      std::source_location where = std::source_location::current());
    // An OK/Cancel box titled "操作提示".
    ScriptedDialogs& expectConfirm(const QString& text, ConfirmReply reply,
                                   std::source_location where = std::source_location::current());
    // File dialogs: the path the operator picks, or std::nullopt for Cancel.
    ScriptedDialogs& expectOpenFile(std::optional<QString> path,
                                    std::source_location where = std::source_location::current());
    ScriptedDialogs& expectSaveFile(std::optional<QString> path,
                                    std::source_location where = std::source_location::current());
    ScriptedDialogs& expectFolder(std::optional<QString> path,
                                  std::source_location where = std::source_location::current());
    // A modal show of a form whose class name or object name is `form`. Without a driver the form is
    // shown and closed by its frame at once.
    ScriptedDialogs& expectModal(const QString& form, ModalDriver drive = {},
                                 std::source_location where = std::source_location::current());
    template <class F>
        requires std::is_void_v<std::invoke_result_t<F&, QDialog&>>
    ScriptedDialogs& expectModal(const QString& form, F drive,
                                 std::source_location where = std::source_location::current()) {
        return expectModalVoid(form, ModalVoidDriver(std::move(drive)), where);
    }

    const std::vector<Box>& boxes() const { return boxes_; }
    // Texts of the message and confirmation boxes, in order.
    QStringList texts() const;
    int pending() const { return static_cast<int>(script_.size()); }

    // ui::Dialogs
    void message(const QString& caption, const QString& text, ui::BoxIcon icon) override;
    bool confirm(const QString& text) override;
    int execModal(QDialog& form) override;

protected:
    std::optional<QString> chooseFile(ui::FileDialogKind kind, const ui::FileRequest& request) override;

private:
    struct Step {
        Kind kind = Kind::Message;
        std::optional<QString> caption = {};  // nullopt: any
        std::optional<QString> text = {};     // nullopt: any; for Modal the class or object name
        ConfirmReply reply = Cancel;
        std::optional<QString> path = {};
        std::function<std::optional<int>(QDialog&)> drive = {};
        std::source_location where = {};
    };

    ScriptedDialogs& expectModalVoid(const QString& form, ModalVoidDriver drive, std::source_location where);
    ScriptedDialogs& add(Step step);
    // Records `box` and hands out the next step when it matches, else fails the test.
    std::optional<Step> take(const Box& box, const QString& objectName = {});

    ui::Dialogs* previous_;
    std::deque<Step> script_;
    std::vector<Box> boxes_;
};
