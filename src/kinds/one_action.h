#pragma once
#include "platform/db/database.h"

#include <optional>

namespace kinds {

// One user action of a form (a pick, a scan, a take-over, an import, a save, a deletion): its writes on
// `database` share one transaction, so the action is at most one commit. The action commits only when it is
// told that its work succeeded (finish(true), commit()); one that ends otherwise, a failure or an early
// return, is rolled back, so a failed action leaves nothing of what it wrote. An action run inside another
// is part of it: it commits with that one, and its failure takes the whole action back: the actions around
// it then commit nothing, and since the part told its failure where it happened, they tell it no more.
class OneAction {
public:
    explicit OneAction(db::Database* database);
    ~OneAction();  // rolls back what was not committed
    // Takes back what the action wrote.
    void rollback();
    // Commits what the action wrote; false when the commit was refused, and then nothing of it stays. An
    // action run inside another commits with that one: true, unless a part of the whole has failed.
    [[nodiscard]] bool commit();
    // Ends the action by its outcome: commit() when `succeeded`, else rollback(). True when its writes stay.
    [[nodiscard]] bool finish(bool succeeded);
    // Whether the commit failed because an action run inside this one (or beside it in the same whole) failed:
    // that failure has been told, so the commit's is not.
    bool partFailed() const { return partFailed_; }
    OneAction(const OneAction&) = delete;
    OneAction& operator=(const OneAction&) = delete;

private:
    db::Database* database_ = nullptr;
    std::optional<db::Transaction> transaction_;
    bool partFailed_ = false;
};

}  // namespace kinds
