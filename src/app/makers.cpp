/*
 * Supplies the start-up with makers for long-lived forms and registers the launchers and print
 * routines. A maker only records how to build its form; when called, it builds the form under the
 * given owner, points the form's global name at it and clears that name when the form is
 * destroyed. The entry calls both functions before it runs the program.
 */
#include "makers.h"

#include "admin/admin_launchers.h"
#include "masters/masters_launchers.h"
#include "masters/tgfdm_addform.h"
#include "masters/tgfdmselform.h"
#include "masters/twzdm_addform.h"
#include "masters/twzdmselform3.h"
#include "masters/txfdm_addform.h"
#include "masters/txfdmselform.h"
#include "purchasing/cbuy1_store.h"
#include "purchasing/cgfdm_mx.h"
#include "purchasing/cgfdm_price.h"
#include "purchasing/cin_cx.h"
#include "purchasing/cinprint.h"
#include "purchasing/cinstore.h"
#include "purchasing/ctogf.h"
#include "reports/tkc_alarmform.h"
#include "sales/creshow.h"
#include "sales/cshow.h"
#include "sales/cshow_cx.h"
#include "sales/ctoxf.h"
#include "sales/cshow_ls.h"
#include "sales/cshow_xk.h"
#include "sales/showprint.h"
#include "sales/cshow_lsz.h"
#include "sales/creshow_lsz.h"
#include "sales/cxfdm_price.h"
#include "sales/txfdm_mxform.h"
#include "reports/tkc_moneyform.h"
#include "reports/tkc_mxform.h"
#include "reports/tkc_nameform.h"
#include "reports/tkc_name_allform.h"
#include "reports/statistics.h"
#include "reports/tmargin_xf1form.h"
#include "reports/tmargin_xf2form.h"
#include "settlements/settlements_launchers.h"
#include "warehouse/warehouse_launchers.h"

namespace {
// Makes a form of class F and sets its global instance name; the name is cleared when the form goes.
template <class F>
startup::Maker maker(F*& instance) {
    // The capture refers to the global pointer itself, which lives as long as the program, so the
    // maker can be called long after this function has returned.
    return [&instance](QWidget* owner) -> QWidget* {
        auto* form = new F(owner);
        instance = form;
        // The signal comes from the QObject destructor, when the F part is already gone, so form
        // serves only as an address to compare.
        QObject::connect(form, &QObject::destroyed, [&instance, form] {
            // A later form from the same maker may have taken the name over: with A made, then B,
            // destroying A finds B here and leaves it.
            if (instance == form) instance = nullptr;
        });
        return form;
    };
}
}  // namespace

startup::Makers allStartupMakers() {
    startup::Makers makers;
    // F is deduced from the global's declared type, so each line names only the global; no form is
    // built until its maker is called.
    makers.gfdm_addForm = maker(gfdm_addForm);
    makers.gfdmselForm = maker(gfdmselForm);
    makers.Wzdm_addform = maker(Wzdm_addform);
    makers.xfdmselForm = maker(xfdmselForm);
    makers.wzdmselForm3 = maker(wzdmselForm3);
    makers.xfdm_addForm = maker(xfdm_addForm);
    makers.kc_alarmForm = maker(kc_alarmForm);
    makers.kc_moneyForm = maker(kc_moneyForm);
    makers.kc_mxForm = maker(kc_mxForm);
    makers.kc_nameForm = maker(kc_nameForm);
    return makers;
}

void registerAllLaunchers() {
    registerMasterLaunchers();
    // A static call: the class registers its launcher without any form object having to exist.
    TinForm::registerLauncher();
    Tin_cxForm::registerLauncher();
    registerInboundPrintRoutines();
    registerPurchaseOrderLaunchers();
    registerPurchaseReturnLaunchers();
    registerAdminLaunchers();
    registerSettlementLaunchers();
    Tgfdm_mxForm::registerLauncher();
    Tgfdm_priceForm::registerLauncher();
    TshowForm::registerLauncher();
    Tshow_cxForm::registerLauncher();
    registerSalesPrintRoutines();
    registerSalesOrderLaunchers();
    registerSalesReturnLaunchers();
    // The counter till and the cash sales slip.
    Tshow_lsForm::registerLauncher();
    Tshow_xkForm::registerLauncher();
    Tshow_lszForm::registerLauncher();
    Treshow_lszForm::registerLauncher();
    Txfdm_mxForm::registerLauncher();
    Txfdm_priceForm::registerLauncher();
    registerWarehouseLaunchers();
    Tkc_nameForm::registerLauncher();
    reports::StatisticsForm::registerLaunchers();
    Tmargin_xf1Form::registerLauncher();
    Tmargin_xf2Form::registerLauncher();
    Tkc_mxForm::registerLauncher();
    Tkc_name_allForm::registerLauncher();
    Tkc_moneyForm::registerLauncher();
    Tkc_alarmForm::registerLauncher();
}
