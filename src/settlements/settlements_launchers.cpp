#include "settlements/settlements_launchers.h"

#include "core/launchers.h"
#include "settlements/settlement_print.h"
#include "settlements/tin_fkform.h"
#include "settlements/tshow_skform.h"

#include <QDialog>
#include <memory>

using namespace Qt::StringLiterals;

void registerSettlementLaunchers() {
    launchers::registerFormClass<Tin_fkForm>(documentKind(DocumentKindId::InFk).key);
    launchers::registerFormClass<Tshow_skForm>(documentKind(DocumentKindId::ShowSk).key);
    registerSettlementPrintRoutines();
}
