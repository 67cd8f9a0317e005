#include "warehouse/warehouse_launchers.h"

#include "core/launchers.h"
#include "warehouse/move_launchers.h"
#include "warehouse/toutform.h"
#include "warehouse/toutprint.h"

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

    // Transfers, loans and stock-taking with their queries.
    registerWarehouseMoveLaunchers();
}
