#pragma once
// `TxfdmForm` ("客户资料"): the supplier editor on the customer master, with the member card and the member
// discount. No two customers hold the same card (letter case ignored), whether one is added or changed; a
// discount is a number from 0 to 100; a customer on a sales slip is not deleted.
#include "masters/tgfdmform.h"

class TxfdmForm : public TgfdmForm {
    Q_OBJECT

public:
    explicit TxfdmForm(QWidget* parent = nullptr);

    static frames::MasterDescriptor descriptor();
    // The 22 fields in tab order: the supplier's with the card and the discount after the region, and the
    // mobile number last.
    static std::vector<frames::MasterField> pageFields();
    // The customer file of 22 columns; its key title is "客户名称".
    static frames::csv::Format fileFormat();

    static inline const QString kCardEdit = QStringLiteral("cardEdit");
    static inline const QString kDiscountEdit = QStringLiteral("card_rateEdit");
    static inline const QString kCardMessage = QStringLiteral("卡号重复，请输入正确的卡号");
    static inline const QString kDiscountMessage = QStringLiteral("请输入正确的会员折扣");

    // A member discount: a number from 0 to 100 inclusive.
    static bool discountValid(const QString& text);
    // A customer other than the one coded `ownCode` holds `card`, both upper-cased; never for an empty card.
    // A failed look-up has shown its error and counts as no holder.
    static bool cardHeldByAnother(const QString& card, const QString& ownCode);

    void xfdmtoedit() { recordtoedit(); }
    bool edittoxfdm1() { return edittorecord1(); }

protected:
    // A row whose discount is empty stores 100, the discount shown for a customer without one; a row with
    // a discount outside 0 to 100 (or no number) or a card another customer holds is refused.
    frames::csv::RowVerdict importRow(const QStringList& values) override;
    std::unique_ptr<ui::Form> makeFinder() override;
};
