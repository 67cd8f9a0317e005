/*
 * Turns the sales slip form into the cash sales slip by handing it a set of switches, then adds
 * two things of its own: a barcode field that empties itself and a print title. Registration ties
 * the form to its launcher key and the print routine to the name that the switches carry.
 */
#include "sales/cshow_xk.h"

#include "core/launchers.h"
#include "frames/document_print.h"
#include "sales/showprint.h"

#include <QEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// Takes the sales slip's layout whole and replaces its title, so a change to that layout shows up
// here too.
frames::PrintLayout Tshow_xkForm::printLayout(const SalesPrintData& data, const SalesPrintValues& values) {
    frames::PrintLayout layout = TshowprintForm::layout(data, values);
    layout.title = frames::printTitle(documentKind(DocumentKindId::ShowXk).name);
    return layout;
}

SalesSlipVariant Tshow_xkForm::variant() {
    SalesSlipVariant v;
    v.kind = DocumentKindId::ShowXk;
    v.instanceName = u"show_xkForm"_s;
    v.word = u"现款销售"_s;
    v.orderImport = false;
    v.receiptHandOff = false;
    // The right is looked up under the ordinary sales slip's key, while the launcher below uses
    // this kind's own key.
    v.entryRightKey = documentKind(DocumentKindId::Show).key;
    v.newSlipBlanksCustomer = false;
    v.emptiedOnClose = true;
    v.customerCheckFirst = true;
    v.printForm = kPrintForm;
    v.print3Caption = u"打印(22x14)"_s;
    return v;
}

void Tshow_xkForm::registerLauncher() {
    launchers::registerFormClass<Tshow_xkForm>(documentKind(DocumentKindId::ShowXk).key);
    frames::registerPrintRoutine(kPrintForm, [](frames::DocumentEntryForm& form) {
        // The layout function is passed along as a callback, so its signature has to stay what the
        // printout expects.
        SalesPrintout printout(u"showprintForm"_s, salesPrintValues(form), printLayout);
        if (printout.ok()) printout.preview(&form);
    });
}

Tshow_xkForm::Tshow_xkForm(QWidget* parent) : TshowForm(variant(), parent) {
    // The frame looks the code up at Enter (connected before this); then the field is emptied, found or not.
    connect(lineEdit(u"txm_codeEdit"_s), &QLineEdit::returnPressed, this, [this] { emptyBarcode(); });
}

Tshow_xkForm::~Tshow_xkForm() = default;

void Tshow_xkForm::emptyBarcode() {
    QLineEdit* barcode = lineEdit(u"txm_codeEdit"_s);
    if (!barcode->text().isEmpty()) barcode->clear();
}

// The base handles the event first and its answer is returned unchanged; emptying the field on
// entry does not consume the focus event.
bool Tshow_xkForm::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = TshowForm::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn && watched == lineEdit(u"txm_codeEdit"_s)) emptyBarcode();
    return handled;
}
