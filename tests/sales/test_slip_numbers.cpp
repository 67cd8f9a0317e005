// The sales slip and the cash slip share the day's plain numbers: each proposes the number after the highest of
// the day, whichever kind saved it, on a day without its own slips as after its own saves.
#include "sales_fixture.h"

#include "sales/cshow.h"
#include "sales/cshow_xk.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace sales_test;

namespace {

class SlipNumbers : public SalesFormTest<TshowForm> {
protected:
    // The slip of `type` on screen; the form of the other kind is closed first, as the two never are open at once.
    TshowForm& openKind(const QString& type) {
        form.reset();
        if (type == u"现款销售"_s) form = std::make_unique<Tshow_xkForm>();
        else form = std::make_unique<TshowForm>();
        form->show();
        return *form;
    }
    void saveSlip(TshowForm& f) {
        header(kPlainCustomer);
        if (gridRows() == 0) f.addBitBtnClick();
        pickGoods(0, {kGoodsB});
        ASSERT_TRUE(f.typeIntoLine(0, u"Wz_num"_s, u"1"_s));
        clickButton(&f, "okBitBtn");
    }
    QStringList saved() { return rows("show_name", {"code", "type1"}); }
};

TEST_F(SlipNumbers, EachKindFollowsTheOtherKindsNumbersOfTheDay) {
    const QString sales = u"销售"_s, cash = u"现款销售"_s;
    for (const auto& [first, second] : {std::pair{sales, cash}, std::pair{cash, sales}}) {
        SCOPED_TRACE(first.toStdString());
        sql("delete from show_name");
        sql("delete from show_all");
        sql("delete from show_sk");
        // The day holds only a slip of the first kind: the second kind's first slip takes the next number.
        TshowForm& a = openKind(first);
        saveSlip(a);
        ASSERT_EQ(saved(), QStringList{u"2403150001|"_s + first});
        TshowForm& b = openKind(second);
        EXPECT_EQ(text("CodeEdit"), u"2403150002"_s);
        saveSlip(b);
        EXPECT_EQ(text("CodeEdit"), u"2403150003"_s);
        // Alternately on the same day: each new slip goes on from the other kind's last.
        TshowForm& c = openKind(first);
        c.appendBitBtnClick();
        EXPECT_EQ(text("CodeEdit"), u"2403150003"_s);
        saveSlip(c);
        TshowForm& d = openKind(second);
        d.appendBitBtnClick();
        EXPECT_EQ(text("CodeEdit"), u"2403150004"_s);
        saveSlip(d);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(saved(), (QStringList{u"2403150001|"_s + first, u"2403150002|"_s + second,
                                        u"2403150003|"_s + first, u"2403150004|"_s + second}));
    }
}

}  // namespace
