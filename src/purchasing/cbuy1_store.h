#pragma once
// `Tbuy1Form` ("进货采购单"): the purchase order, what the firm has ordered from a supplier. It runs on the
// document entry form; what is its own is the data it gives the form: tables buy1_name, buy1_all and buy1,
// no warehouse, no discount, no posting and no save question, its checks (the unknown supplier among the
// header checks), its line rules (quantity, price and tax shared by every line of a goods item, goods picked
// or scanned at their reference price without tax, a typed goods code kept as typed), its file columns, and
// the closing step that recomputes the amount of every stored order line.
#include "frames/document_entry.h"
#include "kinds/order_money.h"

#include <QString>
#include <optional>

class Tbuy1Form : public frames::DocumentEntryForm {
    Q_OBJECT

public:
    explicit Tbuy1Form(QWidget* parent = nullptr);

    // The purchase order as data, on the data module's shared tables when it exists.
    static frames::EntryDescriptor entryDescriptor();
    // A line's amount, tax included: quantity x price x (1 + tax rate/100); nothing when one is empty.
    static constexpr const kinds::Amount& lineAmount = kinds::amounts::orderLineMoney;
    // The print form of "打印".
    static inline const QString kPrintForm = QStringLiteral("Tbuy1printForm");

    void tobuy(const QString& number) { loadDocument(number); }
    // Every stored order line's amount recomputed from its quantity, price and tax rate.
    static bool update_all_money();

protected:
    // Closing recomputes the stored lines first, then the frame empties the scratch tables.
    void closing() override { update_all_money(); }
};

// Registers the order form, the order query and the order journal under their launchers' form keys
// ("buy1", "buy1_cx", "buy1_lsz"), and the order's print routine.
void registerPurchaseOrderLaunchers();
