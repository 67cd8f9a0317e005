#pragma once
// What an operator's action on a frame (the document entry form, the master record editor) came to: the
// kind's step after the action is given it, so that it follows what the action did, not that it was pressed.
#include <functional>

namespace frames {

struct ActionOutcome {
    enum class Action {
        Save,    // "存盘"
        Delete,  // "删除本单", "删除"
        Walk,    // to another document or record: the walking buttons, "查找单号", the day's date changed
        New,     // a new document or record begun: "增加一张单", "增加"
        AddLine,     // "增加商品"
        DeleteLine,  // "删除商品"
    };
    enum class Result {
        Done,       // saved, deleted, another shown, a new one begun, a line added or deleted
        Cancelled,  // the operator said no to the action's question: nothing changed
        // A check, a rule or the database refused it (told, but for a line the rule adds no room for, or none
        // to delete): nothing of it stays.
        Refused,
    };
    Action action;
    Result result = Result::Done;

    bool done() const { return result == Result::Done; }
};

// Runs a kind's step after an action (the descriptor's afterAction of `Form`) when the handler that made the
// report ends, with what the action came to: Done unless told otherwise. Made before the action's
// transaction, it runs after that commit.
template <class Form>
class ActionReport {
public:
    using Step = std::function<void(Form&, const ActionOutcome&)>;
    ActionReport(Form& form, const Step& step, ActionOutcome::Action action)
        : form_(form), step_(step), outcome_{action} {}
    ~ActionReport() {
        if (step_) step_(form_, outcome_);
    }
    ActionReport(const ActionReport&) = delete;
    ActionReport& operator=(const ActionReport&) = delete;
    void set(ActionOutcome::Result result) { outcome_.result = result; }

private:
    Form& form_;
    const Step& step_;
    ActionOutcome outcome_;
};

}  // namespace frames
