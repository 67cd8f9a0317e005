#pragma once
// `Tshow_xkForm` ("现款销售单"): the cash sales slip, a sale paid on the spot. It is the sales slip's form with
// its own type word "现款销售" and its receipt row (kinds/receipt_rows.h) saved with every slip whose total is
// above 0; it takes over no sales order and hands nothing to the receipt form, keeps the customer for a new
// slip and empties its lines on closing. Its entry right is the sales slip's ("show"); the launcher's key is
// "show_xk".
//
// Its customer check comes first of the checks that run whatever the header checks gave. Its barcode field is
// looked up once the code is complete (Enter, a scanner's terminator), as the till's, and then emptied, whether
// or not goods were found; entering the field empties it too.
#include "sales/cshow.h"
#include "sales/showprint.h"

class Tshow_xkForm : public TshowForm {
    Q_OBJECT

public:
    explicit Tshow_xkForm(QWidget* parent = nullptr);
    ~Tshow_xkForm() override;

    static SalesSlipVariant variant();
    static frames::EntryDescriptor entryDescriptor() { return variantDescriptor(variant()); }
    // Registers the form under the launcher's form key "show_xk", and the print routine of its "打印".
    static void registerLauncher();
    // "打印": the sales slip's layout under this kind's title.
    static inline const QString kPrintForm = QStringLiteral("Tshow_xkprintForm");
    static frames::PrintLayout printLayout(const SalesPrintData& data, const SalesPrintValues& values);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void emptyBarcode();
};
