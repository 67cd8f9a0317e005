#pragma once
// What an operator's action on a frame (the document entry form, the master record editor) came to: the
// kind's step after the action is given it, so that it follows what the action did, not that it was pressed.

namespace frames {

struct ActionOutcome {
    enum class Action {
        Save,    // "存盘"
        Delete,  // "删除本单", "删除"
        Walk,    // to another document or record: the walking buttons, "查找单号"
        New,     // a new document or record begun: "增加一张单", "增加"
    };
    enum class Result {
        Done,       // saved, deleted, another shown, a new one begun
        Cancelled,  // the operator said no to the action's question: nothing changed
        Refused,    // a check, a rule or the database refused it, and told why: nothing of it stays
    };
    Action action;
    Result result = Result::Done;

    bool done() const { return result == Result::Done; }
};

}  // namespace frames
