#include "settlements/settlements_launchers.h"

#include "core/launchers.h"
#include "settlements/settlement_print.h"
#include "settlements/tin_fkform.h"
#include "settlements/tshow_skform.h"

#include <QDialog>
#include <memory>

using namespace Qt::StringLiterals;

void registerSettlementLaunchers() {
    launchers::registerForm(u"in_fk"_s, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tin_fkForm>(parent);
    });
    launchers::registerForm(u"show_sk"_s, [](QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tshow_skForm>(parent);
    });
    registerSettlementPrintRoutines();
}
