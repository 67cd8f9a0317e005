/*
 * Connects form classes to launcher keys and print routine names to functions. Entry forms take
 * their key from their document kind and query forms use literal keys, which must equal the
 * queryFormKey of the entry form that opens them, as "check_cx" does for stock-taking.
 */
#include "warehouse/move_launchers.h"

#include "core/launchers.h"
#include "warehouse/tchg_cx.h"
#include "warehouse/tchgform.h"
#include "warehouse/tchgprint.h"
#include "warehouse/tcheck_cx.h"
#include "warehouse/tcheckform.h"
#include "warehouse/tcheckprint.h"
#include "warehouse/tloan_cx.h"
#include "warehouse/tloanform.h"
#include "warehouse/tloanprint.h"

using namespace Qt::StringLiterals;

void registerWarehouseMoveLaunchers() {
    launchers::registerFormClass<Tchgform>(documentKind(DocumentKindId::Chg).key);
    launchers::registerFormClass<TloanForm>(documentKind(DocumentKindId::LoanOut).key);
    // Registered under CheckIn alone, although the same form also handles CheckOut through its
    // radio buttons.
    launchers::registerFormClass<TcheckForm>(documentKind(DocumentKindId::CheckIn).key);
    launchers::registerFormClass<Tchg_cxForm>(u"chg_cx"_s);
    launchers::registerFormClass<Tloan_cxForm>(u"loan_cx"_s);
    launchers::registerFormClass<Tcheck_cxForm>(u"check_cx"_s);

    frames::registerPrintRoutine(Tchgform::kPrintForm, [](frames::DocumentEntryForm& form) {
        TchgprintForm printout(warehouse_moves::movePrintValues(form));
        // Previewed over the form only when the printout reports ok; otherwise nothing opens.
        if (printout.ok()) printout.preview(&form);
    });
    frames::registerPrintRoutine(TloanForm::kPrintRoutine, printLoan);
    frames::registerPrintRoutine(TcheckForm::kPrintRoutine, printCheck);
}
