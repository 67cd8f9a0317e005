/*
 * Makes the settlement forms known to the launcher in one call. The two entry forms are registered
 * under the key of their document kind; print routines, queries, open balances and funds journals
 * register themselves through their own functions, called from here.
 */
#include "settlements/settlements_launchers.h"

#include "core/launchers.h"
#include "settlements/funds_journal.h"
#include "settlements/funds_journal_query.h"
#include "settlements/open_balances.h"
#include "settlements/settlement_print.h"
#include "settlements/settlement_query.h"
#include "settlements/tin_fkform.h"
#include "settlements/tshow_skform.h"

#include <QDialog>
#include <memory>

using namespace Qt::StringLiterals;

void registerSettlementLaunchers() {
    launchers::registerFormClass<Tin_fkForm>(documentKind(DocumentKindId::InFk).key);
    launchers::registerFormClass<Tshow_skForm>(documentKind(DocumentKindId::ShowSk).key);
    registerSettlementPrintRoutines();
    registerSettlementQueryLaunchers();
    registerOpenBalanceLaunchers();
    registerFundsJournalLaunchers();
    registerFundsQueryLaunchers();
}
