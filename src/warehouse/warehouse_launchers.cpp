#include "warehouse/warehouse_launchers.h"

#include "core/launchers.h"
#include "warehouse/move_launchers.h"
#include "warehouse/toutform.h"
#include "warehouse/toutprint.h"
// Material returns, scrap notes and the issue, return and scrap queries.
#include "warehouse/tbad_cxform.h"
#include "warehouse/tbadform.h"
#include "warehouse/tbadprint.h"
#include "warehouse/tout_cxform.h"
#include "warehouse/tturn_cxform.h"
#include "warehouse/tturnform.h"
#include "warehouse/tturnprint.h"
#include "warehouse/tturnprint3.h"

using namespace Qt::StringLiterals;

void registerWarehouseLaunchers() {
    launchers::registerFormClass<Toutform>(documentKind(DocumentKindId::Out).key);
    const std::pair<QString, IssueLayout> routines[] = {
        {Toutform::kPrintForm, IssueLayout::A4},
        {Toutform::kPrint3Form, IssueLayout::Small},
    };
    for (const auto& [printForm, layout] : routines) {
        frames::registerPrintRoutine(printForm, [layout](frames::DocumentEntryForm& form) {
            // A note that cannot be read has shown its error step; nothing is previewed then.
            printIssueNote(layout, issuePrintValues(form), &form);
        });
    }

    // Material returns, scrap notes and the issue, return and scrap queries.
    launchers::registerFormClass<TturnForm>(documentKind(DocumentKindId::Turn).key);
    launchers::registerFormClass<TbadForm>(documentKind(DocumentKindId::Bad).key);
    launchers::registerFormClass<Tout_cxForm>(u"out_cx"_s);
    launchers::registerFormClass<Tturn_cxForm>(u"turn_cx"_s);
    launchers::registerFormClass<Tbad_cxForm>(u"bad_cx"_s);
    // A printout that cannot be read has shown its error step; nothing is previewed then.
    const auto previewed = [](frames::PrintForm&& printout, frames::DocumentEntryForm& form) {
        if (printout.ok()) printout.preview(&form);
    };
    frames::registerPrintRoutine(TturnForm::kPrintForm, [previewed](frames::DocumentEntryForm& form) {
        previewed(TturnprintForm(issuePrintValues(form)), form);
    });
    frames::registerPrintRoutine(TturnForm::kPrint3Form, [previewed](frames::DocumentEntryForm& form) {
        previewed(Tturnprint3Form(issuePrintValues(form)), form);
    });
    frames::registerPrintRoutine(TbadForm::kPrintForm, [previewed](frames::DocumentEntryForm& form) {
        previewed(TbadprintForm(TbadprintForm::valuesOf(form)), form);
    });
    // Transfers, loans and stock-taking with their queries.
    registerWarehouseMoveLaunchers();
}
