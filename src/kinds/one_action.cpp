#include "kinds/one_action.h"

namespace kinds {

OneAction::OneAction(db::Database* database) : database_(database) {
    // An action run inside another (the day opened as the form opens) is part of it.
    if (database) transaction_.emplace(*database, db::Transaction::Nesting::Join);
}

OneAction::~OneAction() { rollback(); }

void OneAction::rollback() {
    if (transaction_) transaction_->rollback();  // nothing once committed
}

bool OneAction::commit() {
    if (!transaction_ || !transaction_->isActive()) return true;
    if (database_->transactionSpoiled()) {
        // A part failed and was told: the whole goes back, this action with it.
        partFailed_ = true;
        rollback();
        return false;
    }
    return transaction_->commit();
}

bool OneAction::finish(bool succeeded) {
    if (succeeded) return commit();
    rollback();
    return false;
}

}  // namespace kinds
