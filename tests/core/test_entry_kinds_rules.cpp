// The rules every entry form keeps, checked after every event of seeded random sequences of what a clerk does,
// on every kind, through its real controls (mouse clicks and keys on the grid, the barcode field and the partner
// box, the goods dialog, the date box, the buttons):
//  1. every line's amounts are the kind's money rule over the figures the line shows (a kept amount may stay
//     empty until a figure is typed on its line);
//  2. the totals shown are the kind's document totals over the lines shown, a money total exactly its sum
//     rounded half to even to the cent;
//  3. the lines an event does not act on are as they were;
//  4. a new draft holding what the clerk entered is given up by a change of the date only after its question;
//  5. on the slips and the till, a line filled for a customer carries the member discount until a discount is
//     typed on it, however it was filled;
//  6. a save stores the header and lines shown and moves the running stock by the signed lines;
//  7. an event with a statement made to fail (a trigger) leaves the draft as before it and tells the error.
// The money rules, the amount each total adds, the stock sign and the type word are the kind's facts written out
// here, each shared rule function held to them, not taken from the program. A figure typed into a cell whose
// editor is still open belongs to its line before any button's work. Every kind stores documents, meets the
// date question and a failed statement within its fixed runs, and the kinds that share tables are mixed in one.
// A second layer drives each kind's engine of a draft's lines (kinds::DraftLines) without the form, many more
// actions, with the same rules over the scratch lines and the outcome each action hands back.
// On a failure the seed, the kind and the events up to there are printed: rerun with QUORVEL_RULES_SEED (and
// QUORVEL_RULES_KIND, a part of the kind's name) for the same run; QUORVEL_RULES_STEPS sets the events a run makes,
// QUORVEL_RULES_TRACE prints each event and the form after it (the engine: each action and the lines after it).
#include "../sales/sales_fixture.h"
#include "app/makers.h"
#include "core/launchers.h"
#include "kind_rows/document_kinds.h"
#include "kinds/document_total.h"
#include "kinds/draft_lines.h"
#include "kinds/inbound_money.h"
#include "kinds/issue_money.h"
#include "kinds/line_money.h"
#include "kinds/member_discount.h"
#include "kinds/order_money.h"
#include "kinds/sales_money.h"
#include "platform/db/currency.h"
#include "purchasing/cbuy1_store.h"
#include "purchasing/cinstore.h"
#include "purchasing/ctogf.h"
#include "sales/creshow.h"
#include "sales/cshow.h"
#include "sales/cshow_ls.h"
#include "sales/cshow_xk.h"
#include "sales/ctoxf.h"
#include "settlements/tin_fkform.h"
#include "settlements/tshow_skform.h"
#include "support/entry_screen.h"
#include "warehouse/tbadform.h"
#include "warehouse/tcheckform.h"
#include "warehouse/tchgform.h"
#include "warehouse/tloanform.h"
#include "warehouse/toutform.h"
#include "warehouse/tturnform.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTest>
#include <charconv>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sqlite3.h>
#include <sstream>

using namespace sales_test;
using namespace Qt::StringLiterals;
using frames::DocumentEntryForm;
using frames::EntryDescriptor;
using frames::HeaderField;
using R = HeaderField::Role;
using State = DocumentEntryForm::State;

namespace {

const QString kWater = u"饮料-00001"_s;    // own discount 0
const QString kSoda = u"饮料-00002"_s;     // no own discount
const QString kBiscuit = u"饼干-00001"_s;  // own discount 95, a barcode
const QString kBiscuitBarcode = u"6920000000017"_s;
const QString kMember = u"张三"_s;  // C00004, member card 90 %
const QString kMemberCode = u"C00004"_s;
const QString kUnknownBarcode = u"6999999999999"_s;
const QString kFault = u"injected fault"_s;
const int kDefaultSteps = 40;  // the events of a run in CI
// The till's line controls a cashier types figures into.
const QStringList kTillFigures = {u"wz_numEdit"_s, u"wz_priceEdit"_s, u"show_rateEdit"_s};

// ---------------------------------------------------------------------------------------------------------
// The operator's part: every box recorded, every question answered as the event in hand says.

class ClerkDialogs final : public ui::Dialogs {
public:
    struct Box {
        QString caption, text;
    };
    ClerkDialogs() : previous_(ui::Dialogs::install(this)) {}
    ~ClerkDialogs() override { ui::Dialogs::install(previous_); }

    std::vector<Box> boxes;  // since the event began
    bool dateAnswer = true;  // the answer to the date question; every other question is answered OK
    std::function<int(QDialog&)> modal;  // drives the next modal form; none: closed at once
    std::optional<QString> file;         // the file the next file dialog picks

    void message(const QString& caption, const QString& text, ui::BoxIcon) override { boxes.push_back({caption, text}); }
    bool confirm(const QString& text) override {
        boxes.push_back({ui::kConfirmCaption, text});
        return text == kDateQuestion ? dateAnswer : true;
    }
    int execModal(QDialog& form) override {
        boxes.push_back({u"modal"_s, QString::fromLatin1(form.metaObject()->className())});
        const auto drive = std::exchange(modal, {});
        form.setResult(QDialog::Rejected);
        form.show();
        QCoreApplication::sendPostedEvents(&form, QEvent::MetaCall);
        const int result = drive ? drive(form) : int(QDialog::Rejected);
        if (form.isVisible()) form.close();
        return result;
    }
    bool asked(const QString& text) const {
        return std::ranges::any_of(boxes, [&](const Box& b) { return b.text == text; });
    }
    // A database error told (the error step, or a commit refused).
    bool errorTold() const {
        return std::ranges::any_of(boxes, [](const Box& b) {
            return b.text.startsWith(u"数据库出错"_s) || b.text.contains(u"恢复原来数据库"_s);
        });
    }
    QString told() const {
        QStringList all;
        for (const Box& b : boxes) all << b.text;
        return all.join(u" / "_s);
    }

    static inline const QString kDateQuestion = u"本单尚未存盘，更改日期将放弃本单，确定吗?"_s;

protected:
    std::optional<QString> chooseFile(ui::FileDialogKind, const ui::FileRequest&) override {
        boxes.push_back({u"file"_s, file.value_or(QString())});
        return std::exchange(file, std::nullopt);
    }

private:
    ui::Dialogs* previous_;
};

// ---------------------------------------------------------------------------------------------------------
// The kinds

// The kinds' facts are written out here as figures, not taken from the program: each shared rule function the
// checks use is held to them first, so a rule broken in its one place is caught, not followed.
//
// The reference line: 10 x 10 at a tax rate of 17 % and a discount of 90 %.
kinds::LineValues referenceLine() {
    using db::FieldType;
    return kinds::LineValues({{u"Wz_num"_s, db::Value::number(10, FieldType::Float)},
                              {u"Wz_price"_s, db::Value::number(10, FieldType::Money)},
                              {u"Tax_rate"_s, db::Value::number(17, FieldType::Float)},
                              {u"Rate"_s, db::Value::number(90, FieldType::Float)}});
}

// A shown amount, the kind's money rule that makes it and what it is on the reference line. `kept`: an amount
// the line keeps, which a kind may leave empty until a figure is typed on the line.
struct Money {
    QString field;
    kinds::LineAmount rule;
    double reference;
    bool kept = false;
};

// A total shown: the line amount it adds, what it is over the reference line alone, and whether it is a
// document's total, rounded half to even to the cent (else the plain sum, quantities and a stock-taking's cost).
struct Total {
    QString control;
    kinds::LineAmount adds;
    double reference;
    bool cents = true;
};

// A stored line column and its value for the reference line.
struct Stored {
    QString column;
    double reference;
};

// Which discount a filled line carries.
enum class Member {
    None,  // the kind's own fill
    Card,  // the customer's member card over the goods' own discount, whatever filled the line
};

// The facts of one kind, written out by hand: what its lines and totals make of the reference line, what it
// stores, the type word its rows carry and the sign of its stock posting (0: it moves no stock).
struct KindFacts {
    const char* name;
    std::vector<Money> money;
    std::vector<Total> totals;
    std::vector<Stored> stored;
    QString typeWord;
    double sign;
    Member member = Member::None;
    std::vector<unsigned> seeds = {1, 2};
};

// A kind of the kinds table entered on a document entry form: its row, its facts, and its form from the
// launcher registry under the row's key.
struct KindCase {
    const DocumentKind* row = nullptr;
    const char* name;
    // Among the rows sharing the row's key (kinds chosen per document on one form), its place; -1: none.
    int choice = -1;
    std::vector<Money> money;
    std::vector<Total> totals;
    std::vector<Stored> stored;
    QString typeWord;
    double sign = 0;
    Member member = Member::None;
    std::vector<unsigned> seeds;
    // The kinds that keep their documents in the same header table, which its runs switch to and back from.
    std::vector<const DocumentKind*> shares = {};
    // The row has no facts written out here: the facts test names it.
    bool withoutFacts = false;

    std::unique_ptr<DocumentEntryForm> make() const {
        std::unique_ptr<QDialog> made = launchers::makeForm(row->key);
        auto* entry = dynamic_cast<DocumentEntryForm*>(made.get());
        if (entry) (void)made.release();
        return std::unique_ptr<DocumentEntryForm>(entry);
    }
};

// The kinds kept on forms of their own, not document entry forms: the funds journals.
bool enteredElsewhere(DocumentKindId id) { return id == DocumentKindId::Zj2In || id == DocumentKindId::Zj2Out; }

std::optional<double> costMoney(const kinds::LineValues& line) { return kinds::quantityTimesPrice(line); }
std::optional<double> quantityOf(const kinds::LineValues& line) { return line.number(u"Wz_num"_s); }
// The sales order's total adds the amounts its lines keep.
std::optional<double> keptMoney(const kinds::LineValues& line) { return line.number(u"Wz_money"_s); }

const std::map<DocumentKindId, KindFacts>& kindFacts() {
    using enum DocumentKindId;
    const std::vector<Money> inbound = {{u"wz_money"_s, kinds::inboundBeforeDiscount, 117},
                                        {u"all_money"_s, kinds::inboundAfterDiscount, 105.3}};
    // "折扣前金额合计" and "折扣后金额合计", tax included.
    const std::vector<Total> inboundTotals = {{u"All_MoneyEdit"_s, kinds::inboundBeforeDiscount, 117},
                                              {u"all_money1Edit"_s, kinds::inboundAfterDiscount, 105.3}};
    const std::vector<Stored> inboundStored = {{u"wz_money"_s, 117}, {u"all_money"_s, 105.3}};
    // The sales side has no tax.
    const std::vector<Money> slip = {{u"Wz_money"_s, kinds::salesLineMoney, 90, true},
                                     {u"All_money"_s, kinds::salesBeforeDiscount, 100, true}};
    // "折扣后金额合计" over the unrounded amounts after discount, "折扣前金额合计" before it.
    const std::vector<Total> slipTotals = {{u"All_MoneyEdit"_s, kinds::salesAfterDiscount, 90},
                                           {u"all_money1Edit"_s, kinds::salesBeforeDiscount, 100}};
    const std::vector<Total> quantity = {{u"All_numEdit"_s, quantityOf, 10, false}};
    const std::vector<Total> issueTotals = {{u"All_numEdit"_s, quantityOf, 10, false},
                                            {u"all_moneyEdit"_s, kinds::issueLineMoney, 100}};
    const std::vector<Total> countTotals = {{u"All_numEdit"_s, quantityOf, 10, false},
                                            {u"all_moneyEdit"_s, costMoney, 100, false}};
    static const std::map<DocumentKindId, KindFacts> facts{
        {In, {"inbound note", inbound, inboundTotals, inboundStored, {}, +1}},
        {Buy1, {"purchase order",
                {{u"wz_money"_s, kinds::orderBeforeTax, 100}, {u"tax_money"_s, kinds::orderTax, 17},
                 {u"all_money"_s, kinds::orderLineMoney, 117}},
                {{u"All_MoneyEdit"_s, kinds::orderLineMoney, 117}}, {{u"all_money"_s, 117}}, {}, 0}},
        {Togf, {"purchase return", inbound, inboundTotals, inboundStored, {}, -1}},
        {Reshow, {"sales order", {{u"Wz_money"_s, kinds::salesLineMoney, 90, true}},
                  {{u"All_MoneyEdit"_s, keptMoney, 90}}, {{u"wz_money"_s, 90}}, {}, 0}},
        {Show, {"sales slip", slip, slipTotals, {{u"wz_money"_s, 90}}, u"销售"_s, -1, Member::Card}},
        {ShowXk, {"cash slip", slip, slipTotals, {{u"wz_money"_s, 90}}, u"现款销售"_s, -1, Member::Card}},
        {ShowLs, {"till", {{u"Wz_money"_s, kinds::salesLineMoney, 90, true}},
                  {{u"all_moneyEdit"_s, kinds::salesAfterDiscount, 90}}, {{u"wz_money"_s, 90}}, u"超市"_s, -1,
                  Member::Card}},
        {Toxf, {"sales return", {{u"Wz_Money"_s, kinds::salesLineMoney, 90}},
                {{u"All_MoneyEdit"_s, kinds::salesAfterDiscount, 90}}, {{u"wz_money"_s, 90}, {u"all_money"_s, 90}},
                {}, +1}},
        {Out, {"issue note", {{u"Wz_money"_s, kinds::issueLineMoney, 100}}, issueTotals, {{u"wz_money"_s, 100}}, {}, -1}},
        {Turn, {"material return", {{u"Wz_money"_s, kinds::issueLineMoney, 100}}, issueTotals,
                {{u"wz_money"_s, 100}}, {}, +1}},
        {Bad, {"scrap note", {}, quantity, {}, {}, -1}},
        // Raises the warehouse it goes into by what it takes out of the other.
        {Chg, {"transfer", {}, quantity, {}, {}, +1}},
        {LoanOut, {"loan 借出", {}, quantity, {}, u"借出"_s, -1}},
        {LoanIn, {"loan 借入", {}, quantity, {}, u"借入"_s, +1}},
        {CheckIn, {"stock-taking 盘赢", {{u"Wz_money"_s, costMoney, 100}}, countTotals, {}, u"盘赢"_s, +1}},
        {CheckOut, {"stock-taking 盘亏", {{u"Wz_money"_s, costMoney, 100}}, countTotals, {}, u"盘亏"_s, -1}},
        {InFk, {"supplier payment", {}, {}, {}, {}, 0}},
        {ShowSk, {"customer receipt", {}, {}, {}, {}, 0}},
    };
    return facts;
}

// Every kind of the kinds table entered on a document entry form, in the table's order, with its facts.
std::vector<KindCase> allKinds() {
    const std::span<const DocumentKind> rows = documentKinds();
    std::vector<KindCase> out;
    for (const DocumentKind& row : rows) {
        if (enteredElsewhere(row.id)) continue;
        KindCase k;
        k.row = &row;
        int place = 0, sharing = 0;
        for (const DocumentKind& other : rows) {
            if (other.key != row.key) continue;
            if (&other == &row) place = sharing;
            ++sharing;
        }
        if (sharing > 1) k.choice = place;
        for (const DocumentKind& other : rows)
            if (&other != &row && !enteredElsewhere(other.id) && other.headerTable == row.headerTable)
                k.shares.push_back(&other);
        const auto facts = kindFacts().find(row.id);
        if (facts == kindFacts().end()) {
            // No runs: nothing to hold them to.
            k.name = "a kind without facts";
            k.withoutFacts = true;
        } else {
            const KindFacts& f = facts->second;
            k.name = f.name;
            k.money = f.money;
            k.totals = f.totals;
            k.stored = f.stored;
            k.typeWord = f.typeWord;
            k.sign = f.sign;
            k.member = f.member;
            k.seeds = f.seeds;
        }
        out.push_back(std::move(k));
    }
    return out;
}

// The place of `k`'s kind among the kinds `f` chooses per document (-1: it chooses none); a form that
// chooses but offers no choice of this row fails here.
int formChoice(const DocumentEntryForm& f, const KindCase& k) {
    const std::vector<frames::KindChoice>& choices = f.descriptor().kindChoices;
    if (choices.empty()) {
        EXPECT_LT(k.choice, 0) << k.name << ": its key is shared, its form offers no choice of kind";
        return -1;
    }
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].kind == k.row) return int(i);
    ADD_FAILURE() << k.name << ": no choice of its form is its row of the kinds table";
    return -1;
}

// `v` rounded half to even to `places` decimals, as its shortest decimal text reads: 0.125 is 0.12, 1.005 is
// 1.00, 0.135 is 0.14.
double roundedHalfEven(double v, int places) {
    char buf[400];
    const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
    std::string text(buf, end);
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    const size_t point = text.find('.');
    if (point == std::string::npos || text.size() - point - 1 <= size_t(places)) return v;
    std::string digits = text.substr(0, point) + text.substr(point + 1, size_t(places));
    const std::string rest = text.substr(point + 1 + size_t(places));
    const bool above = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool half = rest[0] == '5' && !above;
    if (above || (half && (digits.back() - '0') % 2 == 1)) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) digits.insert(digits.begin(), '1');
        else ++digits[i - 1];
    }
    digits.insert(digits.size() - size_t(places), ".");
    return (negative ? -1 : 1) * std::strtod(digits.c_str(), nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// The events

enum class Ev {
    Pick,          // one or several goods picked in the goods dialog by a double click on a line
    ScanKnown,     // a barcode or goods code typed key by key into the barcode field, then Enter
    ScanUnknown,
    TypeGoods,     // a goods code typed into a line's code cell by keys, then Enter
    TypeUnknownGoods,
    TypeFigure,    // a quantity, price, discount, tax or paid amount typed into its cell
    AddLine,       // "增加商品"
    DeleteLine,    // a line clicked, then "删除商品"
    Import,        // "导入数据" of a file of lines
    TakeOver,      // a source document picked from its box's list, or its number typed into a plain box
    Partner,       // the partner's code typed into the partner box, then Enter; or the box emptied
    Date,          // another day in the date box, its question answered OK or Cancel
    Save,          // "存盘", its question answered OK
    TillFigure,    // the till's quantity, price or discount typed key by key into its line control
    Discounts,     // "算折扣": every line's discount from its amount
    OtherKind,     // a kind sharing the tables: its radio button clicked, or its form opened in place
    EditorButton,  // a figure typed into a cell, its editor left open, and a button pressed (mouse, key or program)
    MemberScan,    // the member chosen as the customer, then a scan
    MemberPickTyped,  // the member chosen, goods picked on a line, then its quantity typed
};

const char* evName(Ev e) {
    switch (e) {
    case Ev::Pick: return "pick";
    case Ev::ScanKnown: return "scan";
    case Ev::ScanUnknown: return "scan unknown";
    case Ev::TypeGoods: return "type goods";
    case Ev::TypeUnknownGoods: return "type unknown goods";
    case Ev::TypeFigure: return "type";
    case Ev::AddLine: return "add line";
    case Ev::DeleteLine: return "delete line";
    case Ev::Import: return "import";
    case Ev::TakeOver: return "take over";
    case Ev::Partner: return "partner";
    case Ev::Date: return "date";
    case Ev::Save: return "save";
    case Ev::TillFigure: return "type at the till";
    case Ev::Discounts: return "算折扣";
    case Ev::OtherKind: return "other kind";
    case Ev::EditorButton: return "editor open, then";
    case Ev::MemberScan: return "member's scan";
    case Ev::MemberPickTyped: return "member's pick, then its quantity typed";
    }
    return "?";
}

enum class Press { Mouse, Key, Program };

struct Event {
    Ev kind = Ev::AddLine;
    int row = 0;
    QString button;  // EditorButton: the button pressed
    Press press = Press::Mouse;
    QString field;   // TypeFigure: the cell's field
    QString text;    // what is typed, scanned or picked; the partner's code; the day
    QStringList goods;  // Pick, Import
    bool answer = true;  // Date: OK or Cancel
    QString fault;       // the statement made to fail: "insert|update|delete on table"; empty: none
    std::string describe() const {
        std::ostringstream s;
        s << evName(kind);
        if (kind == Ev::EditorButton)
            s << " " << button.toStdString() << (press == Press::Mouse ? " clicked" : press == Press::Key ? " by its key" : " by program");
        if (kind == Ev::Pick || kind == Ev::Import || kind == Ev::MemberPickTyped) s << " " << goods.join(u',').toStdString();
        if (!field.isEmpty()) s << " " << field.toStdString();
        if (kind != Ev::Pick && kind != Ev::Import && kind != Ev::AddLine && kind != Ev::Save && kind != Ev::Discounts &&
            kind != Ev::MemberPickTyped)
            s << " \"" << text.toStdString() << "\"";
        if (kind != Ev::AddLine && kind != Ev::Partner && kind != Ev::Date && kind != Ev::Save && kind != Ev::Import &&
            kind != Ev::TakeOver && kind != Ev::ScanKnown && kind != Ev::ScanUnknown && kind != Ev::TillFigure &&
            kind != Ev::Discounts && kind != Ev::OtherKind && kind != Ev::MemberScan)
            s << " on line " << row;
        if (kind == Ev::Date) s << (answer ? " OK" : " Cancel");
        if (!fault.isEmpty()) s << " [failing: " << fault.toStdString() << "]";
        return s.str();
    }
};

// What the form shows: its header, totals and state, and each line's cells by the line's rowid.
struct Screen {
    QStringList whole;  // entryOnScreen, the totals and the state
    std::vector<qint64> rowids;
    std::map<qint64, QStringList> cells;
    QStringList scratch;  // the scratch rows as stored
    std::map<qint64, kinds::LineValues> stored;  // the same by rowid, for the fields the grid does not show
};

double parsed(const QString& text, bool& ok) {
    const double v = text.trimmed().toDouble(&ok);
    return v;
}

bool sameMoney(double a, double b) { return std::llround(a * 10000) == std::llround(b * 10000); }

class EntryKindsRules : public SalesFormTest<DocumentEntryForm> {
protected:
    void SetUp() override {
        SalesFormTest::SetUp();
        registerAllLaunchers();
        qputenv("QUORVEL_TILL_PRINTER", QDir::current().absoluteFilePath(u"till-printer.txt"_s).toLocal8Bit());
        sql("insert into wzdm(code, name, units, ck_show, ck_inprice, rate_show, rate_in) values(:a, '矿泉水', '瓶', 2, 1.2, 0, 13), "
            "(:b, '苏打水', '瓶', 4, 2.5, null, null)",
            {{"a", kWater}, {"b", kSoda}});
        sql("insert into wzdm(code, name, units, ck_show, ck_inprice, rate_show, rate_in, txm_code) "
            "values(:c, '饼干', '包', 90, 60.5, 95, 17, :t)",
            {{"c", kBiscuit}, {"t", kBiscuitBarcode}});
        sql("insert into xfdm(code, unitname, card_rate) values('C00004', :n, 90)", {{"n", kMember}});
        for (const QString& goods : goodsCodes())
            for (const QString& store : {kStore, u"二号仓"_s})
                sql("insert into kc_name_all(code1, store, num) values(:g, :s, 500)", {{"g", goods}, {"s", store}});
        // What the take-overs and the settlements find: an open purchase order and an inbound note of the
        // supplier, an open sales order and a sales slip of the member.
        sql("insert into buy1_name(code, gfdm) values('2403100001', 'C00001')");
        sql("insert into buy1_all(code, wz_code, wz_num, wz_price, tax_rate) values('2403100001', :g, 3, 5, 17), "
            "('2403100001', :h, 2, 1.25, 0)", {{"g", kGoodsA}, {"h", kWater}});
        sql("insert into in_name(code, date1, gfdm, name1, store, all_money) "
            "values('2403100001', '2024-03-10', 'C00001', '王强', :s, 117)", {{"s", kStore}});
        sql("insert into in_all(code, date1, wz_code, wz_num, wz_price, rate, tax_rate, store) "
            "values('2403100001', '2024-03-10', :g, 10, 10, 100, 17, :s), ('2403100001', '2024-03-10', :h, 4, 1.2, 95, 0, :s)",
            {{"g", kGoodsA}, {"h", kBiscuit}, {"s", kStore}});
        sql("insert into reshow_name(code, xfdm) values('2403100001', 'C00004')");
        sql("insert into reshow_all(code, wz_code, wz_num, wz_price, rate, wz_money) values('2403100001', :g, 3, 5, 90, 13.5), "
            "('2403100001', :h, 1, 90, 0, 90)", {{"g", kGoodsA}, {"h", kBiscuit}});
        sql("insert into show_name(code, date1, xfdm, name1, store, wz_money, type1) "
            "values('2403100002', '2024-03-10', 'C00004', '李娜', :s, 175, '销售')", {{"s", kStore}});
        sql("insert into show_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, store, type1) "
            "values('2403100002', '2024-03-10', :g, 2, 87.5, 100, 175, :s, '销售')", {{"g", kGoodsA}, {"s", kStore}});
        sql("insert into sfk(sfk_name, bank_name) values('支票', '工商银行')");
        sql("insert into base(sk_type) values('现金')");
        sqlite3_create_function(database().handle(), "fault_fired", 0, SQLITE_UTF8, nullptr,
                                [](sqlite3_context* c, int, sqlite3_value**) {
                                    faultFired = true;
                                    sqlite3_result_int(c, 1);
                                },
                                nullptr, nullptr);
    }
    void TearDown() override {
        qunsetenv("QUORVEL_TILL_PRINTER");
        SalesFormTest::TearDown();
    }

    static QStringList goodsCodes() { return {kGoodsA, kGoodsB, kWater, kSoda, kBiscuit}; }

    // ---- One run ----

    // What a run has reached: documents stored, the date question asked, a failed statement told.
    struct Reached {
        int stored = 0, asked = 0, refused = 0;
    };
    Reached reached_;

    // Opens the form of `k` as the clerk finds it, its header set up.
    void open(const KindCase& k) {
        form.reset();
        form = k.make();
        ASSERT_TRUE(form) << k.name << ": the launcher makes no entry form under " << k.row->key.toStdString();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        if (const int choice = formChoice(*form, k); choice >= 0) form->chooseKind(choice);
        setUpHeader(*form);
        resetLines();
    }

    // The kind of `k`'s shared tables that an OtherKind event goes to.
    static const KindCase* otherKind(const KindCase& k, const std::vector<KindCase>& all, std::mt19937& random) {
        if (k.shares.empty()) return nullptr;
        const DocumentKind* row = k.shares[std::uniform_int_distribution<size_t>(0, k.shares.size() - 1)(random)];
        const auto other = std::ranges::find_if(all, [&](const KindCase& c) { return c.row == row && !c.withoutFacts; });
        return other == all.end() ? nullptr : &*other;
    }

    // Goes over to `to`: on the same form, by its radio button; else its own form opened in place of this one.
    void switchKind(const KindCase& from, const KindCase& to) {
        const int choice = to.row->key == from.row->key ? formChoice(*form, to) : -1;
        if (choice >= 0) {
            QTest::mouseClick(findControl<QRadioButton>(form.get(), form->descriptor().kindChoices.at(size_t(choice)).control),
                              Qt::LeftButton);
            settle();
            return;
        }
        open(to);
    }

    void run(const KindCase& first, unsigned seed, int steps) {
        const bool trace = qEnvironmentVariableIsSet("QUORVEL_RULES_TRACE");  // each event and the form after it
        std::mt19937 random(seed);
        std::vector<std::string> done;
        ClerkDialogs clerk;
        reached_ = {};
        const std::vector<KindCase> all = allKinds();
        const KindCase* now = &first;
        open(first);
        if (HasFailure()) return;
        std::vector<Ev> events = eventsOf(*form, first);
        std::string kinds;
        for (Ev e : events) kinds += std::string(evName(e)) + ", ";
        const auto fail = [&](const std::string& what) {
            std::ostringstream s;
            s << first.name << ", seed " << seed << " (QUORVEL_RULES_SEED=" << seed << " QUORVEL_RULES_KIND=\"" << first.name
              << "\"): " << what << "\nthe events it takes: " << kinds << "\nthe events so far:\n";
            for (size_t i = 0; i < done.size(); ++i) s << "  " << i + 1 << ". " << done[i] << "\n";
            s << "boxes of the last: " << clerk.told().toStdString();
            ADD_FAILURE() << s.str();
        };
        if (std::string problem = checkAll(*form, *now); !problem.empty()) return fail("at opening: " + problem);
        for (int step = 0; step < steps; ++step) {
            DocumentEntryForm& f = *form;
            Event e = choose(f, *now, events, random, step >= steps / 3);
            const std::pair<qint64, QStringList> lineBefore = cursorLine(f);
            clerk.boxes.clear();
            std::string problem;
            if (e.kind == Ev::OtherKind) {
                // Back to the run's own kind, else to one that shares its tables.
                const KindCase* to = now != &first ? &first : otherKind(first, all, random);
                done.push_back(std::string("other kind: ") + to->name);
                switchKind(*now, *to);
                now = to;
                resetLines();
                events = eventsOf(*form, *now);
            } else {
                done.push_back(e.describe());
                problem = play(f, *now, e, clerk);
                // An event puts a line before the till's line controls when it moves the cursor or changes the
                // line under it, or clicks the grid; one that does neither (a scan the header refuses, a code
                // typed over the same) leaves what the cashier typed into them as typed.
                lineShown_ = e.kind != Ev::TillFigure && e.kind != Ev::ScanUnknown && e.kind != Ev::Partner &&
                             !(e.kind == Ev::Date && !e.answer) && e.kind != Ev::Save &&
                             (e.kind == Ev::Pick || cursorLine(*form) != lineBefore);
            }
            if (problem.empty()) problem = checkAll(*form, *now);
            if (!problem.empty()) return fail(problem);
            if (HasFailure()) return fail("a control failed");
            if (trace) {
                std::cout << step + 1 << ". " << done.back() << "  => " << clerk.told().toStdString() << "\n";
                for (const QString& line : screen(*form).whole) std::cout << "     " << line.toStdString() << "\n";
            }
        }
        // Every kind, within the fixed runs of CI: documents stored, the date question, a statement refused and told.
        if (steps == kDefaultSteps && !qEnvironmentVariableIsSet("QUORVEL_RULES_SEED")) {
            if (reached_.stored == 0) fail("no document stored");
            if (reached_.asked == 0) fail("the date question never asked");
            if (reached_.refused == 0) fail("no failed statement met");
        }
    }

    // The header every kind's checks accept, as set up once before the events; before a save (`completing`)
    // the boxes a new day or a save emptied are filled again, the partner left as the events made it.
    void setUpHeader(DocumentEntryForm& f, bool completing = false) {
        bool firstStore = true;
        for (const HeaderField& h : f.descriptor().headerFields) {
            QString text;
            switch (h.role) {
            case R::Department: text = u"销售部"_s; break;
            case R::Person: text = u"李娜"_s; break;
            case R::Warehouse:
                text = firstStore ? kStore : u"二号仓"_s;
                firstStore = false;
                break;
            case R::ListPick: text = u"现金"_s; break;
            case R::Partner:
                if (!completing) findControl<QLineEdit>(&f, h.control)->setText(customerKind(f) ? kMember : purchase_test::kSupplier);
                continue;
            default: continue;
            }
            auto* box = findControl<QComboBox>(&f, h.control);
            if (!completing || box->currentText().isEmpty()) box->setEditText(text);
        }
        if (QLineEdit* till = f.findChild<QLineEdit*>(u"tableEdit"_s); till && !completing) {
            till->setText(u"1"_s);
            f.findChild<QLineEdit*>(u"ExplainEdit"_s)->setText(u"规则"_s);
        }
    }

    static bool customerKind(DocumentEntryForm& f) { return f.descriptor().partner.masterTable == u"xfdm"_s; }
    static const HeaderField* partnerField(DocumentEntryForm& f) {
        for (const HeaderField& h : f.descriptor().headerFields)
            if (h.role == R::Partner) return &h;
        return nullptr;
    }
    QTableView* grid(DocumentEntryForm& f) { return f.gridView(); }
    int columnOf(DocumentEntryForm& f, const QString& field) {
        const auto& columns = f.descriptor().columns;
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    }
    bool hasGoodsColumn(DocumentEntryForm& f) { return columnOf(f, f.descriptor().goodsField) >= 0; }

    // The events the kind's form takes.
    std::vector<Ev> eventsOf(DocumentEntryForm& f, const KindCase& k) {
        const EntryDescriptor& d = f.descriptor();
        std::vector<Ev> e;
        if (d.goodsPick && d.goodsDialog) e.push_back(Ev::Pick);
        if (d.barcodeEntry && f.findChild<QLineEdit*>(u"txm_codeEdit"_s)) {
            e.push_back(Ev::ScanKnown);
            e.push_back(Ev::ScanUnknown);
        }
        if (hasGoodsColumn(f)) {
            e.push_back(Ev::TypeGoods);
            e.push_back(Ev::TypeUnknownGoods);
        }
        if (!figureFields(f, false).isEmpty()) e.push_back(Ev::TypeFigure);
        if (f.findChild<QPushButton*>(u"addBitBtn"_s)) e.push_back(Ev::AddLine);
        if (f.findChild<QPushButton*>(u"deleteBitBtn"_s)) e.push_back(Ev::DeleteLine);
        if (!d.csvColumns.empty() && f.findChild<QPushButton*>(u"in_dataBitBtn"_s)) e.push_back(Ev::Import);
        if (!d.lineSources.empty()) e.push_back(Ev::TakeOver);
        if (f.findChild<QPushButton*>(u"cacu_rateBitBtn"_s)) e.push_back(Ev::Discounts);
        if (partnerField(f)) e.push_back(Ev::Partner);
        if (f.findChild<QLineEdit*>(u"wz_numEdit"_s)) e.push_back(Ev::TillFigure);
        e.push_back(Ev::Date);
        e.push_back(Ev::Save);
        if (!k.shares.empty()) e.push_back(Ev::OtherKind);
        if (!figureFields(f, false).isEmpty() && hasGoodsColumn(f) && !editorButtons(f).isEmpty()) e.push_back(Ev::EditorButton);
        if (k.member != Member::None) {
            if (std::ranges::find(e, Ev::ScanKnown) != e.end()) e.push_back(Ev::MemberScan);
            if (std::ranges::find(e, Ev::Pick) != e.end() && columnOf(f, u"Wz_num"_s) >= 0) e.push_back(Ev::MemberPickTyped);
        }
        return e;
    }
    // The buttons a clerk may press while a cell's editor is open.
    QStringList editorButtons(DocumentEntryForm& f) {
        QStringList out;
        for (const char* name : {"okBitBtn", "printBitBtn", "out_dataBitBtn", "deleteBitBtn", "addBitBtn"})
            if (f.findChild<QPushButton*>(QLatin1String(name))) out << QLatin1String(name);
        return out;
    }
    // The figures a clerk types: the numeric columns the grid takes typing in.
    // `shown`: only those a line shown takes typing in (a stored document's take none; then all).
    QStringList figureFields(DocumentEntryForm& f, bool shown = true) {
        QStringList out;
        const db::TableDef* def = database().tableDef(f.descriptor().scratchTable);
        const QAbstractItemModel* m = grid(f)->model();
        for (const frames::LineColumn& c : f.descriptor().columns) {
            if (c.calculated || !def) continue;
            // Where a line is shown, the columns it takes typing in.
            const int column = columnOf(f, c.field);
            if (shown && m->rowCount() > 0 && !(m->flags(m->index(0, column)) & Qt::ItemIsEditable)) continue;
            const db::FieldDef* field = def->field(c.field);
            if (field && (field->type == db::FieldType::Float || field->type == db::FieldType::Money) &&
                !isKept(f, c.field))
                out << c.field;
        }
        return out;
    }
    bool isKept(DocumentEntryForm& f, const QString& field) {
        if (!f.descriptor().lineRules) return false;
        for (const auto& k : f.descriptor().lineRules->kept)
            if (k.field.compare(field, Qt::CaseInsensitive) == 0) return true;
        return false;
    }

    // A statement of the event made to fail, now and then; `force`: surely, one the event runs.
    void addFault(Event& e, bool force) {
        if (!(force || below_(6) == 0) || e.kind == Ev::EditorButton || e.kind == Ev::MemberScan || e.kind == Ev::MemberPickTyped) return;
        const Ev kind = e.kind;
        const bool forceFault = force;
        const auto below = below_;
        const EntryDescriptor& d = form->descriptor();
        const QString verbs[] = {u"insert"_s, u"update"_s, u"delete"_s};
        if (kind == Ev::Save) {
            // (A save whose lines cannot be emptied after it stays stored, as the frame's tests show.)
            const QString tables[] = {d.headerTable(), d.linesTable(), u"kc_name_all"_s};
            e.fault = verbs[forceFault ? 0 : below(2)] + u" on "_s + tables[forceFault ? 0 : below(3)];
        } else if (kind != Ev::Partner && kind != Ev::ScanUnknown) {
            // Forced: the statement the event surely runs.
            const int verb = !forceFault ? below(3)
                             : kind == Ev::AddLine || kind == Ev::Import || kind == Ev::TakeOver ? 0
                             : kind == Ev::DeleteLine || kind == Ev::Date                        ? 2
                                                                                                  : 1;
            e.fault = verbs[verb] + u" on "_s + d.scratchTable;
        }
    }

    Event choose(DocumentEntryForm& f, const KindCase&, const std::vector<Ev>& events, std::mt19937& random, bool late) {
        const auto below = [&](int n) { return n <= 0 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
        below_ = below;
        // Saves and days are rarer than line events, so that drafts grow before they go.
        Ev kind;
        do kind = events[size_t(below(int(events.size())))];
        while ((kind == Ev::Save || kind == Ev::Date || kind == Ev::Import || kind == Ev::TakeOver || kind == Ev::Discounts ||
            kind == Ev::OtherKind) &&
           below(3) != 0);
        Event e;
        e.kind = kind;
        const int lines = grid(f)->model()->rowCount();
        e.row = below(std::max(1, lines));
        // In the second half of a run the clerk goes for what the run has not met yet: a document stored (the
        // lines a save refuses mended first), the date question over a draft, a statement that fails.
        bool forceFault = false;
        bool otherDay = false;  // a day other than the one shown
        if (late && below(4) != 0) {
            const int goodsColumn = hasGoodsColumn(f) ? columnOf(f, f.descriptor().goodsField) : -1;
            const auto lineWith = [&](auto pred) {
                for (int r = 0; r < lines; ++r)
                    if (pred(grid(f)->model()->index(r, goodsColumn).data().toString())) return r;
                return -1;
            };
            const int gone = goodsColumn < 0 ? -1 : lineWith([](const QString& g) { return g == kGoneGoods; });
            const bool anyGoods = goodsColumn >= 0 && lineWith([](const QString& g) { return !g.isEmpty(); }) >= 0;
            const bool wanting = reached_.stored == 0 || (reached_.asked == 0 && !newDraftHoldsEntry(f));
            const bool noPartner = partnerField(f) && f.partnerName().isEmpty();
            if (wanting && partnerField(f) && ((goodsColumn < 0 && lines == 0) || (reached_.stored == 0 && noPartner))) {
                // A settlement's lines are the partner's open documents.
                e.kind = Ev::Partner;
                e.text = customerKind(f) ? kMemberCode : u"C00001"_s;
                addFault(e, false);
                return e;
            }
            if (wanting && goodsColumn < 0 && lines > 0 && reached_.stored > 0 && f.state() == State::Entry) {
                e.kind = Ev::TypeFigure;
                e.field = u"sfk_money"_s;
                e.text = u"3"_s;
                e.row = 0;
                addFault(e, reached_.refused == 0);
                return e;
            }
            if (reached_.asked == 0 && reached_.stored > 0 && !newDraftHoldsEntry(f) && goodsColumn >= 0 && lines > 0 &&
                f.state() == State::Entry) {
                e.kind = Ev::TypeGoods;
                e.row = 0;
            } else if (reached_.stored == 0 && f.state() == State::Entry) {
                if (gone >= 0) {
                    e.kind = Ev::TypeGoods;
                    e.row = gone;
                } else if (goodsColumn >= 0 && lines == 0) {
                    e.kind = Ev::AddLine;
                } else if (goodsColumn >= 0 && !anyGoods && lines > 0) {
                    e.kind = Ev::TypeGoods;
                    e.row = 0;
                } else if (goodsColumn < 0 && lines > 0 && below(2) == 0) {
                    // A settlement stores what is paid on its lines.
                    e.kind = Ev::TypeFigure;
                    e.field = u"sfk_money"_s;
                    e.text = u"3"_s;
                    e.row = 0;
                    addFault(e, false);
                    return e;
                } else {
                    e.kind = Ev::Save;
                }
            } else if (reached_.asked == 0 && newDraftHoldsEntry(f)) {
                e.kind = Ev::Date;
                otherDay = true;
            } else if (reached_.refused == 0) {
                forceFault = true;
            }
            kind = e.kind;
        }
        const QStringList goods = goodsCodes();
        switch (kind) {
        case Ev::Pick:
            for (int n = 1 + (below(3) == 0 ? below(3) : 0); n > 0; --n) e.goods << goods[below(int(goods.size()))];
            e.goods.removeDuplicates();
            break;
        case Ev::ScanKnown:
        case Ev::MemberScan: e.text = below(2) ? kBiscuitBarcode : goods[below(int(goods.size()))]; break;
        case Ev::MemberPickTyped:
            e.goods << goods[below(int(goods.size()))];
            e.text = QStringList{u"3"_s, u"12.5"_s, u"7"_s}[below(3)];
            break;
        case Ev::EditorButton: {
            // On a line with goods, which every kind keeps its figures on; a figure every field takes as typed.
            std::vector<int> withGoods;
            const int goodsColumn = columnOf(f, f.descriptor().goodsField);
            for (int r = 0; r < lines; ++r)
                if (!grid(f)->model()->index(r, goodsColumn).data().toString().isEmpty()) withGoods.push_back(r);
            if (withGoods.empty()) {
                e.kind = Ev::AddLine;
                break;
            }
            e.row = withGoods[size_t(below(int(withGoods.size())))];
            QStringList fields = figureFields(f);
            if (fields.isEmpty()) fields = figureFields(f, false);
            e.field = fields[below(int(fields.size()))];
            e.text = QStringList{u"3"_s, u"12.5"_s, u"7"_s}[below(3)];
            const QStringList buttons = editorButtons(f);
            e.button = buttons[below(int(buttons.size()))];
            e.press = Press(below(3));
            break;
        }
        case Ev::ScanUnknown: e.text = kUnknownBarcode; break;
        case Ev::TypeGoods: e.text = goods[below(int(goods.size()))]; break;
        case Ev::TypeUnknownGoods: e.text = kGoneGoods; break;
        case Ev::TillFigure:
        case Ev::TypeFigure: {
            QStringList fields = kind == Ev::TillFigure ? kTillFigures : figureFields(f);
            if (fields.isEmpty()) fields = figureFields(f, false);
            e.field = fields[below(int(fields.size()))];
            const QStringList texts = {u"3"_s, u"0"_s, QString(), u"abc"_s, u"1.2345"_s, u"12.5"_s, u"95"_s};
            e.text = texts[below(int(texts.size()))];
            break;
        }
        case Ev::Import:
            for (int n = 1 + below(3); n > 0; --n) e.goods << (below(5) == 0 ? kGoneGoods : goods[below(int(goods.size()))]);
            break;
        case Ev::TakeOver:
            e.row = below(2);  // which listed document
            e.text = below(3) ? u"2403100001"_s : u"2403109999"_s;  // the number typed into a plain box
            break;
        case Ev::Partner: {
            const QStringList codes = customerKind(f) ? QStringList{u"C00001"_s, u"C00003"_s, u"C00004"_s, QString()}
                                                      : QStringList{u"C00001"_s, QString()};
            e.text = codes[below(int(codes.size()))];
            break;
        }
        case Ev::Date: {
            e.text = kToday.addDays(below(3) - 1).toString(Qt::ISODate);
            e.answer = below(2) == 0;
            break;
        }
        default: break;
        }
        if (otherDay) e.text = f.documentDate().addDays(below(2) ? 1 : -1).toString(Qt::ISODate);
        addFault(e, forceFault);
        return e;
    }

    // ---- Playing an event as the clerk does ----

    static inline bool faultFired = false;

    // A trigger made or dropped on the open database, the form's tables left open.
    void rawSql(const QString& statement) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(database().handle(), statement.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
    }

    // Plays `e` and checks what only the event itself shows (its acted-on lines, the date question, the save,
    // the fault); the empty string when every rule held.
    std::string play(DocumentEntryForm& f, const KindCase& k, const Event& e, ClerkDialogs& clerk) {
        // Before a save the clerk completes the header a new day emptied.
        if (e.kind == Ev::Save && f.state() == State::Entry) setUpHeader(f, true);
        const Screen before = screen(f);
        const bool newDraft = newDraftHoldsEntry(f);
        const QString number = f.number();
        const QDate dayBefore = f.documentDate();
        const QStringList stockBefore = rows(u"kc_name_all"_s, {u"code1"_s, u"store"_s, u"num"_s});
        const int storedBefore = storedHeaders(f, number);
        const DocumentKind* posting = f.posting();
        // The lines the event acts on (by rowid); every line for the events that act on all by their nature.
        std::set<qint64> acted;
        bool actsOnAll = false;
        bool headerWritten = false;
        bool editorTyped = false;  // an EditorButton's figure typed, its editor open
        const qint64 rowid = e.row < int(before.rowids.size()) ? before.rowids[size_t(e.row)] : 0;
        // The event's text typed into the barcode field, where it takes input, then Enter: it acts on the line
        // the cursor stands on.
        const auto scan = [&] {
            QLineEdit* barcode = findControl<QLineEdit>(&f, u"txm_codeEdit"_s);
            if (!barcode->isEnabled() || !barcode->isVisible()) return;
            if (f.currentLine() >= 0 && f.currentLine() < int(before.rowids.size())) acted.insert(before.rowids[size_t(f.currentLine())]);
            barcode->setFocus();
            barcode->selectAll();
            QTest::keyClick(barcode, Qt::Key_Backspace);
            typeText(barcode, e.text);
            pressKey(barcode, Qt::Key_Return);
            settle();
        };

        faultFired = false;
        if (!e.fault.isEmpty()) {
            const QStringList parts = e.fault.split(u' ');
            rawSql(u"create trigger injected_fault before %1 on %2 begin select raise(abort, '%3') where fault_fired(); end"_s.arg(
                parts[0], parts[2], kFault));
        }

        switch (e.kind) {
        case Ev::Pick:
            acted.insert(rowid);
            if (before.rowids.empty()) break;
            pickOnLine(f, clerk, e.row, e.goods);
            break;
        case Ev::ScanKnown:
        case Ev::ScanUnknown:
            scan();
            break;
        case Ev::TypeGoods:
        case Ev::TypeUnknownGoods:
        case Ev::TypeFigure: {
            acted.insert(rowid);
            if (before.rowids.empty()) break;
            const QString field = e.kind == Ev::TypeFigure ? e.field : f.descriptor().goodsField;
            typeIntoCell(f, e.row, columnOf(f, field), e.text);
            break;
        }
        case Ev::AddLine:
            clickIfEnabled(f, u"addBitBtn"_s);
            settle();
            break;
        case Ev::DeleteLine: {
            acted.insert(rowid);
            if (before.rowids.empty()) break;
            QTableView* g = grid(f);
            if (g->currentIndex().row() != e.row) QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, e.row, 1));
            // The line the cursor stands on is the one deleted.
            if (f.currentLine() >= 0 && f.currentLine() < int(before.rowids.size())) {
                acted.clear();
                acted.insert(before.rowids[size_t(f.currentLine())]);
            }
            clickIfEnabled(f, u"deleteBitBtn"_s);
            settle();
            break;
        }
        case Ev::Import: {
            actsOnAll = true;
            const QString path = QDir::current().absoluteFilePath(u"lines.csv"_s);
            writeLinesFile(f, path, e.goods);
            clerk.file = path;
            clickIfEnabled(f, u"in_dataBitBtn"_s);
            settle();
            break;
        }
        case Ev::TakeOver: {
            actsOnAll = true;
            for (const kinds::LineSource& s : f.descriptor().lineSources) {
                if (s.box != kinds::LineSource::Box::PickBox) {
                    // The number typed key by key.
                    auto* edit = findControl<QLineEdit>(&f, s.control);
                    if (!edit->isEnabled()) break;
                    edit->setFocus();
                    edit->selectAll();
                    QTest::keyClick(edit, Qt::Key_Backspace);
                    typeText(edit, e.text);
                    settle();
                    break;
                }
                auto* box = findControl<QComboBox>(&f, s.control);
                if (!box->isEnabled()) break;
                box->setFocus(Qt::TabFocusReason);
                QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
                QApplication::sendEvent(box, &in);
                if (box->count() == 0) break;
                box->showPopup();
                QAbstractItemView* list = box->view();
                const QModelIndex item = box->model()->index(std::min(e.row, box->count() - 1), 0);
                list->setCurrentIndex(item);
                QTest::keyClick(list, Qt::Key_Return);
                settle();
                break;
            }
            break;
        }
        case Ev::Partner:
            // A settlement's lines are its partner's open documents: they follow the partner.
            actsOnAll = !hasGoodsColumn(f);
            choosePartner(f, clerk, e.text);
            break;
        case Ev::MemberScan: {
            choosePartner(f, clerk, kMemberCode);
            scan();
            break;
        }
        case Ev::MemberPickTyped: {
            acted.insert(rowid);
            if (before.rowids.empty()) break;
            choosePartner(f, clerk, kMemberCode);
            pickOnLine(f, clerk, e.row, e.goods);
            // The quantity of the line picked, where it still stands.
            if (e.row < grid(f)->model()->rowCount()) typeIntoCell(f, e.row, columnOf(f, u"Wz_num"_s), e.text);
            break;
        }
        case Ev::EditorButton: {
            acted.insert(rowid);
            if (before.rowids.empty()) break;
            if (!openEditorWithText(f, e.row, columnOf(f, e.field), e.text)) break;
            editorTyped = true;
            // A save or a print that stores gives the draft up for the next one.
            actsOnAll = e.button == u"okBitBtn"_s || e.button == u"printBitBtn"_s;
            if (e.button == u"out_dataBitBtn"_s) clerk.file = QDir::current().absoluteFilePath(u"exported.csv"_s);
            if (e.button == u"okBitBtn"_s || e.button == u"printBitBtn"_s) watchHeader();
            pressWithEditorOpen(f, e.button, e.press);
            if (e.button == u"okBitBtn"_s || e.button == u"printBitBtn"_s) headerWritten = headerWatched();
            closeStrayEditor(grid(f));
            break;
        }
        case Ev::Date: {
            actsOnAll = true;
            clerk.dateAnswer = e.answer;
            auto* date = findControl<QDateEdit>(&f, u"DateTimePicker1"_s);
            date->setDate(QDate::fromString(e.text, Qt::ISODate));
            settle();
            break;
        }
        case Ev::TillFigure: {
            // On the line the cursor stands on.
            if (f.currentLine() >= 0 && f.currentLine() < int(before.rowids.size())) acted.insert(before.rowids[size_t(f.currentLine())]);
            auto* edit = findControl<QLineEdit>(&f, e.field);
            if (!edit->isEnabled() || !edit->isVisible()) break;
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            typeText(edit, e.text);
            settle();
            break;
        }
        case Ev::OtherKind: break;  // played by the run
        case Ev::Discounts:
            actsOnAll = true;
            clickIfEnabled(f, u"cacu_rateBitBtn"_s);
            settle();
            break;
        case Ev::Save: {
            actsOnAll = true;
            if (!findControl<QPushButton>(&f, u"okBitBtn"_s)->isEnabled()) break;
            watchHeader();
            clickButton(&f, u"okBitBtn"_s);
            settle();
            headerWritten = headerWatched();
            break;
        }
        }

        if (!e.fault.isEmpty()) rawSql(u"drop trigger injected_fault"_s);
        if (HasFailure()) return "a control failed";

        const Screen after = screen(f);
        // 7. A statement that failed: the draft as before, the error told.
        if (faultFired) {
            if (!clerk.errorTold()) return "the failed statement was not told: " + clerk.told().toStdString();
            ++reached_.refused;
            if (after.whole != before.whole || after.scratch != before.scratch)
                return "the draft changed by an event that failed:\n" + difference(before, after);
            if (rows(u"kc_name_all"_s, {u"code1"_s, u"store"_s, u"num"_s}) != stockBefore) return "the stock moved by an event that failed";
            if (storedHeaders(f, number) != storedBefore) return "a header stored by a save that failed";
            return {};
        }
        if (clerk.errorTold()) return "a database error with no statement made to fail: " + clerk.told().toStdString();

        // 4. The date question before a new draft with entries is given up.
        if (e.kind == Ev::Date) {
            if (clerk.asked(ClerkDialogs::kDateQuestion)) ++reached_.asked;
            const bool changed = QDate::fromString(e.text, Qt::ISODate) != dayBefore;
            if (changed && newDraft && !clerk.asked(ClerkDialogs::kDateQuestion))
                return "a new draft with entries given up by a change of the date without its question";
            if (clerk.asked(ClerkDialogs::kDateQuestion) && !e.answer) {
                if (after.whole != before.whole || after.scratch != before.scratch)
                    return "the date question was cancelled, yet the draft changed:\n" + difference(before, after);
                actsOnAll = false;
            }
        }

        // A figure typed into a cell whose editor was still open when a button was pressed: the button's work
        // takes it on its own line, as if Enter had been pressed first.
        const bool storing = e.kind == Ev::Save || (editorTyped && (e.button == u"okBitBtn"_s || e.button == u"printBitBtn"_s));
        const Screen shown = editorTyped ? withFigure(f, k, before, rowid, e.field, e.text) : before;
        const double typed = e.text.toDouble();
        const auto holdsFigure = [&](const Screen& s, qint64 id) {
            return s.stored.contains(id) && s.stored.at(id).number(e.field) == typed;
        };

        // 6. A save: what is stored is what was shown; the stock moved by the signed lines.
        if (storing) {
            const int storedAfter = storedHeaders(f, number);
            // Stored anew (a save over an open order writes its rows again).
            const bool saved = storedAfter > 0 && headerWritten;
            if (saved) {
                ++reached_.stored;
                if (std::string p = checkStored(f, k, number, shown, posting, stockBefore); !p.empty()) return p;
                // The next document's lines hold nothing of the figure (a print shows the document it stored).
                if (editorTyped && e.button == u"okBitBtn"_s)
                    for (qint64 id : after.rowids)
                        if (holdsFigure(after, id)) return "the figure typed landed on the next document's line:\n" + difference(before, after);
            } else if (storedAfter == storedBefore) {
                // Refused: the draft stays as it was, the figure typed on its line.
                if (!editorTyped && after.scratch != before.scratch)
                    return "a refused save changed the lines:\n" + difference(before, after);
                if (rows(u"kc_name_all"_s, {u"code1"_s, u"store"_s, u"num"_s}) != stockBefore) return "a refused save moved the stock";
                actsOnAll = false;
            }
        }
        if (editorTyped) {
            const bool deleted = e.button == u"deleteBitBtn"_s;
            if (!storing || !actsOnAll || (e.button == u"printBitBtn"_s && after.cells.contains(rowid))) {
                if (deleted && after.cells.contains(rowid)) return "\"删除商品\" left the line its editor was open on";
                if (!deleted && !holdsFigure(after, rowid))
                    return "the figure typed is not on its line after " + e.button.toStdString() + ":\n" + difference(before, after);
            }
            if (deleted && std::ranges::any_of(clerk.boxes, [](const ClerkDialogs::Box& b) { return b.caption != ui::kConfirmCaption; }))
                return "\"删除商品\" with an editor open told: " + clerk.told().toStdString();
            for (qint64 id : after.rowids)
                if (!before.cells.contains(id) && holdsFigure(after, id)) return "the figure typed landed on a new line";
            if (e.button == u"out_dataBitBtn"_s) {
                if (std::string p = checkExported(f, before, rowid, e.field, typed); !p.empty()) return p;
            }
        }

        // 3. The lines the event did not act on are unchanged.
        if (!actsOnAll) {
            for (const auto& [id, cells] : before.cells) {
                if (acted.contains(id)) continue;
                const auto now = after.cells.find(id);
                if (now == after.cells.end())
                    return "line " + std::to_string(id) + " the event did not act on is gone:\n" + difference(before, after);
                if (now->second != cells)
                    return "line " + std::to_string(id) + " the event did not act on changed:\n" + difference(before, after);
            }
        }

        // What the event did to the lines' member discounts and typed figures (for checks 1 and 5).
        follow(f, k, e, before, after, acted, actsOnAll);
        return {};
    }

    // The model of the lines kept between events: the member discount a line was filled with, and whether a
    // figure was typed on it.
    struct LineModel {
        std::optional<double> discount;  // the member discount it carries; none: none expected
        bool figureTyped = false;
    };
    std::map<qint64, LineModel> model_;
    bool lineShown_ = true;
    // The rowid of the line the cursor stands on and its cells (0: none).
    std::pair<qint64, QStringList> cursorLine(DocumentEntryForm& f) {
        const int row = f.currentLine();
        const QAbstractItemModel* m = grid(f)->model();
        if (row < 0 || row >= m->rowCount()) return {0, {}};
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) cells << m->index(row, c).data().toString();
        const std::optional<kinds::LineValues> line = f.lineAt(row);
        return {line ? qint64(line->number(u"rowid"_s).value_or(0)) : 0, cells};
    }
    std::function<int(int)> below_;  // the run's random draw below n  // the last event put a line before the till's line controls

    void resetLines() { model_.clear(); }

    void follow(DocumentEntryForm& f, const KindCase& k, const Event& e, const Screen& before, const Screen& after,
                const std::set<qint64>& acted, bool actsOnAll) {
        if (actsOnAll) {
            // Lines taken over, imported, loaded or left by a save: none was filled for a customer here.
            for (qint64 id : after.rowids)
                if (!before.cells.contains(id) || after.cells.at(id) != before.cells.at(id)) model_.erase(id);
            for (auto it = model_.begin(); it != model_.end();)
                it = after.cells.contains(it->first) ? std::next(it) : model_.erase(it);
            return;
        }
        std::set<qint64> changed;  // lines the event wrote: the acted ones and the new ones
        for (qint64 id : after.rowids)
            if (!before.cells.contains(id) || (acted.contains(id) && before.cells.at(id) != after.cells.at(id))) changed.insert(id);
        for (auto it = model_.begin(); it != model_.end();)
            it = after.cells.contains(it->first) ? std::next(it) : model_.erase(it);
        // A discount typed at the till is the line's, whatever it holds: a text that is no number counts as 0
        // once the line takes its controls.
        if (e.kind == Ev::TillFigure && e.field == u"show_rateEdit"_s)
            for (qint64 id : acted) model_[id].discount.reset();
        const bool fills = e.kind == Ev::Pick || e.kind == Ev::ScanKnown || e.kind == Ev::TypeGoods ||
                           e.kind == Ev::MemberScan || e.kind == Ev::MemberPickTyped;
        for (qint64 id : changed) {
            LineModel& line = model_[id];
            if (e.kind == Ev::MemberPickTyped && acted.contains(id)) line.figureTyped = true;
            if (e.kind == Ev::TypeFigure || e.kind == Ev::TillFigure || e.kind == Ev::EditorButton) {
                line.figureTyped = true;
                if (e.field.compare(f.descriptor().lineRules ? f.descriptor().lineRules->rateField : u"Rate"_s,
                                    Qt::CaseInsensitive) == 0 ||
                    e.field == u"show_rateEdit"_s)
                    line.discount.reset();
            }
            if (!fills || k.member == Member::None) continue;
            const QString goods = after.cells.at(id).value(columnOf(f, f.descriptor().goodsField));
            if (goods.isEmpty()) continue;
            // The member's discount, however the goods came onto the line.
            line.discount = kinds::memberDiscount(ownDiscount(goods), cardOf(f.partnerName()));
        }
    }

    std::optional<double> ownDiscount(const QString& goods) {
        const QVariant v = scalar("select rate_show from wzdm where code=:c", {{"c", goods}});
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    }
    // The member card of the customer of that shown name; none when no customer has it.
    std::optional<double> cardOf(const QString& name) {
        const QVariant v = scalar("select coalesce(card_rate, 0) from xfdm where unitname=:n order by rowid limit 1", {{"n", name}});
        return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
    }

    // ---- The checks after every event ----

    std::string checkAll(DocumentEntryForm& f, const KindCase& k) {
        const Screen s = screen(f);
        if (s.rowids.size() != size_t(grid(f)->model()->rowCount()))
            return "the grid shows " + std::to_string(grid(f)->model()->rowCount()) + " lines of " +
                   std::to_string(s.rowids.size());
        std::vector<double> sums(k.totals.size(), 0.0);
        for (size_t r = 0; r < s.rowids.size(); ++r) {
            const qint64 id = s.rowids[r];
            const QStringList& cells = s.cells.at(id);
            const kinds::LineValues line = shownLine(f, cells);
            // 1. Amounts by the kind's money rule.
            for (const Money& m : k.money) {
                const int c = columnOf(f, m.field);
                if (c < 0) return "no column " + m.field.toStdString();
                const QString shown = cells.value(c);
                const std::optional<double> rule = m.rule(line);
                const bool typedOn = model_.contains(id) && model_.at(id).figureTyped;
                if (shown.isEmpty() && (!rule || (m.kept && !typedOn))) continue;
                bool ok = false;
                const double v = parsed(shown, ok);
                if (!rule || !ok || !sameMoney(v, db::Currency::fromDouble(*rule).toDouble()))
                    return "line " + std::to_string(r) + " shows " + m.field.toStdString() + " " + shown.toStdString() +
                           " where its rule gives " + (rule ? std::to_string(*rule) : std::string("none")) + ": " +
                           cells.join(u'|').toStdString();
            }
            for (size_t t = 0; t < sums.size(); ++t)
                if (const std::optional<double> v = k.totals[t].adds(line)) sums[t] += *v;
            // 5. The member discount of a line filled for a customer.
            if (k.member != Member::None && model_.contains(id) && model_.at(id).discount) {
                const int c = columnOf(f, u"Rate"_s);
                bool ok = false;
                const double shown = parsed(cells.value(c), ok);
                const double wanted = *model_.at(id).discount;
                if (!ok || std::abs(kinds::countedRate(shown) - kinds::countedRate(wanted)) > 1e-9)
                    return "line " + std::to_string(r) + " shows the discount " + cells.value(c).toStdString() +
                           " where the member discount is " + std::to_string(wanted) + ": " + cells.join(u'|').toStdString();
            }
        }
        // The till's line controls show the line the cursor stands on, once an event has put it there or filled
        // it (what the cashier types into them stays as typed until then).
        if (f.findChild<QLineEdit*>(u"wz_numEdit"_s) && f.state() == State::Entry && lineShown_) {
            const int row = f.currentLine();
            if (row >= 0 && row < int(s.rowids.size())) {
                const QStringList& cells = s.cells.at(s.rowids[size_t(row)]);
                const std::pair<const char*, const char*> shown[] = {
                    {"wz_numEdit", "Wz_num"}, {"wz_priceEdit", "Wz_price"}, {"show_rateEdit", "Rate"}, {"moneyEdit", "Wz_money"}};
                for (const auto& [control, field] : shown) {
                    const QString text = findControl<QLineEdit>(&f, QLatin1String(control))->text();
                    const QString cell = cells.value(columnOf(f, QLatin1String(field)));
                    if (std::abs(text.toDouble() - cell.toDouble()) > 1e-9)
                        return std::string(control) + " shows " + text.toStdString() + " beside line " + std::to_string(row) +
                               " where the cursor stands: " + cells.join(u'|').toStdString();
                }
            }
        }
        // 2. The totals.
        for (size_t t = 0; t < sums.size(); ++t) {
            const Total& total = k.totals[t];
            const QString shown = findControl<QLineEdit>(&f, total.control)->text();
            bool ok = false;
            const double v = parsed(shown, ok);
            // A document's total is exactly its sum rounded to the cent; a plain sum is shown to 15 digits.
            const double wanted = total.cents ? roundedHalfEven(sums[t], 2) : sums[t];
            const bool same = total.cents ? v == wanted : std::abs(v - wanted) <= 1e-14 * std::max(1.0, std::abs(wanted));
            if (!ok || !same)
                return "the total " + total.control.toStdString() + " shows " + shown.toStdString() + " where its lines give " +
                       std::to_string(wanted);
        }
        return {};
    }

    // A line as its cells show it: each figure a number, each text a text, an empty cell nothing.
    kinds::LineValues shownLine(DocumentEntryForm& f, const QStringList& cells) {
        QHash<QString, db::Value> values;
        const db::TableDef* def = database().tableDef(f.descriptor().scratchTable);
        const auto& columns = f.descriptor().columns;
        for (size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].calculated) continue;
            const db::FieldDef* field = def ? def->field(columns[c].field) : nullptr;
            const db::FieldType type = field ? field->type : db::FieldType::Text;
            const QString text = cells.value(int(c));
            const bool number = type == db::FieldType::Float || type == db::FieldType::Money;
            if (text.isEmpty()) values.insert(columns[c].field, db::Value::null(type));
            else if (number) values.insert(columns[c].field, db::Value::number(text.toDouble(), type));
            else values.insert(columns[c].field, db::Value::text(text, type));
        }
        return kinds::LineValues(values);
    }

    Screen screen(DocumentEntryForm& f) {
        Screen s;
        s.whole = entryOnScreen(f);
        for (const frames::EntryTotal& t : f.descriptor().totals) s.whole << t.control + u'=' + findControl<QLineEdit>(&f, t.control)->text();
        s.whole << QString::number(int(f.state()));
        db::Query q(database(), u"select rowid, * from %1 order by rowid"_s.arg(f.descriptor().scratchTable));
        EXPECT_TRUE(q.exec());
        const kinds::LineValues::Names names = kinds::LineValues::namesOf(q, 1);
        for (bool on = !q.eof(); on; on = q.next()) {
            s.rowids.push_back(q.value(0).asInteger());
            s.stored[s.rowids.back()] = kinds::LineValues::ofRow(q, names, 1);
            QStringList row;
            for (int i = 1; i < q.fieldCount(); ++i) row << q.value(i).asString();
            s.scratch << row.join(u'|');
        }
        // The grid's rows are the scratch lines in stored order (checkAll checks that it shows them all).
        const QAbstractItemModel* m = grid(f)->model();
        for (size_t r = 0; r < s.rowids.size(); ++r) {
            QStringList cells;
            if (int(r) < m->rowCount())
                for (int c = 0; c < m->columnCount(); ++c) cells << m->index(int(r), c).data().toString();
            s.cells[s.rowids[r]] = cells;
        }
        return s;
    }

    static std::string difference(const Screen& before, const Screen& after) {
        return "before:\n  " + before.whole.join(u"\n  "_s).toStdString() + "\nafter:\n  " + after.whole.join(u"\n  "_s).toStdString();
    }

    // A new document not stored yet, holding a line the clerk entered.
    bool newDraftHoldsEntry(DocumentEntryForm& f) {
        if (f.state() != State::Entry || storedHeaders(f, f.number()) > 0) return false;
        const std::optional<std::vector<kinds::LineValues>> lines = f.lines();
        if (!lines) return true;
        const EntryDescriptor& d = f.descriptor();
        return std::ranges::any_of(*lines, [&](const kinds::LineValues& l) {
            return d.lineTyped ? d.lineTyped(l) : !l.text(d.goodsField).trimmed().isEmpty();
        });
    }

    int storedHeaders(DocumentEntryForm& f, const QString& number) {
        if (number.isEmpty()) return 0;
        return scalar(u"select count(*) from %1 where %2=:c"_s.arg(f.descriptor().headerTable(), f.kind().numberColumn),
                      {{"c", number}}).toInt();
    }

    // 6. The document stored under `number` is the one `shown` before the save; the stock moved by its lines.
    std::string checkStored(DocumentEntryForm& f, const KindCase& k, const QString& number, const Screen& shown,
                            const DocumentKind* posting,
                            const QStringList& stockBefore) {
        const EntryDescriptor& d = f.descriptor();
        // The shown lines the save stores.
        std::vector<kinds::LineValues> lines;
        for (qint64 id : shown.rowids) {
            kinds::LineValues line = shownLine(f, shown.cells.at(id));
            // A field the grid does not show, as the line holds it.
            for (const frames::SavedLineColumn& c : d.savedLineColumns)
                if (!c.scratchField.isEmpty() && columnOf(f, c.scratchField) < 0)
                    line.set(c.scratchField, shown.stored.at(id).value(c.scratchField));
            if (d.lineSaved ? d.lineSaved(line) : !line.text(d.goodsField).trimmed().isEmpty()) lines.push_back(line);
        }
        const auto header = [&](const QString& control) {
            for (const QString& item : shown.whole)
                if (item.startsWith(control + u'=')) return item.mid(control.size() + 1);
            return QString();
        };
        // The header.
        if (!d.headerOnEveryLine) {
            for (const HeaderField& h : d.headerFields) {
                if (h.column.isEmpty()) continue;
                db::Query read(database(), u"select %1 from %2 where %3=:c"_s.arg(h.column, d.headerTable(), f.kind().numberColumn));
                if (!read.bind(u"c"_s, number).exec() || read.eof()) return "the stored header cannot be read";
                const db::Value stored = read.value(0);
                QString wanted;
                switch (h.role) {
                case R::Text: case R::Department: case R::Person: case R::Warehouse: case R::ListPick: case R::Choice:
                case R::Date: case R::Day:
                    wanted = header(h.control);
                    break;
                case R::Partner:
                    wanted = scalar(u"select %1 from %2 where %3=:n order by rowid limit 1"_s.arg(
                                        d.partner.codeField, d.partner.masterTable, d.partner.nameField),
                                    {{"n", header(h.control)}}).toString();
                    break;
                case R::Total: {
                    const QString total = header(d.totals.at(size_t(h.total)).control);
                    if (std::llround(stored.asFloat() * 100) != std::llround(total.toDouble() * 100))
                        return "stored total " + stored.asString().toStdString() + " where " + total.toStdString() + " was shown";
                    continue;
                }
                default: continue;
                }
                if (stored.asString() != wanted)
                    return "stored " + h.column.toStdString() + " \"" + stored.asString().toStdString() + "\" where \"" +
                           wanted.toStdString() + "\" was shown";
            }
        }
        // The lines, in the order shown.
        if (!d.savedLineColumns.empty()) {
            QStringList columns;
            for (const frames::SavedLineColumn& c : d.savedLineColumns)
                if (!c.column.isEmpty()) columns << c.column;
            QString where = u"code=:c"_s;
            if (!k.typeWord.isEmpty()) where += u" and type1=:t"_s;
            db::Query q(database(), u"select %1 from %2 where %3 order by rowid"_s.arg(columns.join(u','), d.linesTable(), where));
            q.bind(u"c"_s, number).bind(u"t"_s, k.typeWord);
            if (!q.exec()) return "the stored lines cannot be read";
            size_t n = 0;
            for (bool on = !q.eof(); on; on = q.next(), ++n) {
                if (n >= lines.size()) return "more lines stored than shown";
                const kinds::LineValues& line = lines[n];
                int i = 0;
                for (const frames::SavedLineColumn& c : d.savedLineColumns) {
                    if (c.column.isEmpty()) continue;
                    const db::Value stored = q.value(i++);
                    using L = frames::SavedLineColumn::Source;
                    std::optional<double> amount;
                    QString text;
                    bool numeric = false;
                    switch (c.source) {
                    case L::Number: text = number; break;
                    case L::Scratch:
                        if (c.amount) {
                            numeric = true;
                            amount = c.amount(line);
                        } else if (line.value(c.scratchField).type() == db::FieldType::Float ||
                                   line.value(c.scratchField).type() == db::FieldType::Money) {
                            numeric = true;
                            amount = line.number(c.scratchField);
                        } else {
                            text = line.text(c.scratchField);
                        }
                        break;
                    case L::Amount: numeric = true; amount = c.amount(line); break;
                    default: continue;
                    }
                    if (numeric) {
                        const bool same = !amount ? stored.isNull() || stored.asFloat() == 0.0
                                                  : !stored.isNull() && sameMoney(stored.asFloat(), db::Currency::fromDouble(*amount).toDouble());
                        if (!same)
                            return "line " + std::to_string(n) + " stored " + c.column.toStdString() + " " + stored.asString().toStdString() +
                                   " where its shown line gives " + (amount ? std::to_string(*amount) : std::string("none"));
                    } else if (stored.asString() != text) {
                        return "line " + std::to_string(n) + " stored " + c.column.toStdString() + " \"" + stored.asString().toStdString() +
                               "\" where \"" + text.toStdString() + "\" was shown";
                    }
                }
            }
            if (n != lines.size()) return std::to_string(n) + " lines stored of " + std::to_string(lines.size()) + " shown";
        }
        // The stock: moved by the signed lines stored, at their warehouses.
        std::map<QString, double> wanted;
        for (const QString& row : stockBefore) wanted[row.section(u'|', 0, 1)] = row.section(u'|', 2).toDouble();
        // The lines a posting reads are the kinds table's business; its sign and type word are the kind's facts.
        if (k.sign != 0) {
            const bool transfer = posting && posting->posting == StockPosting::Transfer;
            QString where = u"code=:c"_s;
            if (!k.typeWord.isEmpty()) where += u" and type1=:t"_s;
            db::Query q(database(), u"select wz_code, %1, wz_num from %2 where %3"_s.arg(
                                        transfer ? u"in_store, out_store"_s : u"store, store"_s, d.linesTable(), where));
            q.bind(u"c"_s, number).bind(u"t"_s, k.typeWord);
            if (!q.exec()) return "the stored lines cannot be read";
            for (bool on = !q.eof(); on; on = q.next()) {
                const QString goods = q.value(0).asString();
                wanted[goods + u'|' + q.value(1).asString()] += k.sign * q.value(3).asFloat();
                if (transfer) wanted[goods + u'|' + q.value(2).asString()] -= k.sign * q.value(3).asFloat();
            }
        }
        std::map<QString, double> stock;
        for (const QString& row : rows(u"kc_name_all"_s, {u"code1"_s, u"store"_s, u"num"_s}))
            stock[row.section(u'|', 0, 1)] = row.section(u'|', 2).toDouble();
        for (const auto& [at, num] : wanted)
            if (std::abs(stock[at] - num) > 1e-6)
                return "the stock of " + at.toStdString() + " is " + std::to_string(stock[at]) + " where the lines give " +
                       std::to_string(num);
        for (const auto& [at, num] : stock)
            if (!wanted.contains(at) && std::abs(num) > 1e-6) return "stock posted at " + at.toStdString();
        return {};
    }

    // ---- The clerk's hands ----

    // The partner chosen by its code: typed into its box, then Enter; where the box takes no typing, picked in
    // its select dialog (an empty code: the dialog cancelled).
    void choosePartner(DocumentEntryForm& f, ClerkDialogs& clerk, const QString& code) {
        const HeaderField* h = partnerField(f);
        if (!h) return;
        auto* edit = findControl<QLineEdit>(&f, h->control);
        if (!edit->isEnabled()) return;
        if (edit->isReadOnly()) {
            auto* select = f.findChild<QPushButton*>(f.descriptor().partner.selectButton);
            if (!select || !select->isEnabled()) return;
            clerk.modal = [code](QDialog& d) {
                auto* list = d.findChild<QTableWidget*>();
                if (code.isEmpty() || !list) {
                    clickButton(&d, u"cancelBitBtn"_s);
                    return d.result();
                }
                for (int r = 0; r < list->rowCount(); ++r)
                    if (list->item(r, 0) && list->item(r, 0)->text() == code) list->setCurrentCell(r, 1);
                clickButton(&d, u"okBitBtn"_s);
                return d.result();
            };
            QTest::mouseClick(select, Qt::LeftButton);
            settle();
            return;
        }
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        typeText(edit, code);
        pressKey(edit, Qt::Key_Return);
        settle();
    }
    // Goods picked in the goods dialog, opened by a double click on the line.
    void pickOnLine(DocumentEntryForm& f, ClerkDialogs& clerk, int row, const QStringList& goods) {
        clerk.modal = [codes = goods](QDialog& d) {
            auto* list = findControl<QTableWidget>(&d, u"wzdmGrid"_s);
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->item(r, 1) && codes.contains(list->item(r, 1)->text())) emit list->cellClicked(r, 2);
            clickButton(&d, u"okBitBtn"_s);
            return d.result();
        };
        QTableView* g = grid(f);
        const QPoint at = cellCentre(g, row, 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
        settle();
        closeStrayEditor(g);
    }
    // The cell's editor opened by a first key and `text` typed into it, left open; false when the cell takes
    // no typing.
    bool openEditorWithText(DocumentEntryForm& f, int row, int column, const QString& text) {
        QTableView* g = grid(f);
        if (column < 0) return false;
        const QModelIndex index = g->model()->index(row, column);
        if (!(g->model()->flags(index) & Qt::ItemIsEditable)) return false;
        g->setFocus();
        if (g->currentIndex() != index) QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, row, column));
        QTest::keyClicks(g, u"0"_s);
        QWidget* editor = g->indexWidget(index);
        if (!editor) editor = QApplication::focusWidget() != g ? QApplication::focusWidget() : nullptr;
        if (!editor) return false;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        typeText(editor, text);
        return true;
    }
    // A button pressed while the editor is open: clicked by the mouse (the focus leaves the editor first), by
    // its key once focused without a click, or by the program, the editor still holding the focus.
    void pressWithEditorOpen(DocumentEntryForm& f, const QString& name, Press press) {
        auto* b = findControl<QPushButton>(&f, name);
        if (!b->isEnabled() || !b->isVisible()) return;
        switch (press) {
        case Press::Mouse: QTest::mouseClick(b, Qt::LeftButton); break;
        case Press::Key:
            b->setFocus(Qt::TabFocusReason);
            QTest::keyClick(b, Qt::Key_Space);
            break;
        case Press::Program: b->click(); break;
        }
        settle();
    }
    // Whether a save wrote a header row (an insert into the header table), watched from watchHeader on.
    struct HeaderWatch {
        QByteArray table;
        bool written = false;
    } headerWatch_;
    void watchHeader() {
        headerWatch_ = {form->descriptor().headerTable().toLower().toUtf8()};
        sqlite3_update_hook(database().handle(), [](void* w, int op, const char*, const char* table, sqlite3_int64) {
            auto* watch = static_cast<HeaderWatch*>(w);
            if (op == SQLITE_INSERT && QByteArray(table).toLower() == watch->table) watch->written = true;
        }, &headerWatch_);
    }
    bool headerWatched() {
        sqlite3_update_hook(database().handle(), nullptr, nullptr);
        return headerWatch_.written;
    }
    // `s` with `text` typed into `field` of line `rowid`, its kept amounts following.
    Screen withFigure(DocumentEntryForm& f, const KindCase& k, const Screen& s, qint64 rowid, const QString& field,
                      const QString& text) {
        Screen out = s;
        if (!out.cells.contains(rowid)) return out;
        QStringList& cells = out.cells[rowid];
        cells[columnOf(f, field)] = text;
        for (const Money& m : k.money)
            if (m.kept)
                if (const std::optional<double> v = m.rule(shownLine(f, cells)))
                    cells[columnOf(f, m.field)] = QString::number(db::Currency::fromDouble(*v).toDouble(), 'g', 15);
        out.stored[rowid].set(field, db::Value::number(text.toDouble(), db::FieldType::Float));
        // The totals over the lines so.
        for (const Total& t : k.totals) {
            double sum = 0;
            for (qint64 id : out.rowids)
                if (const std::optional<double> v = t.adds(shownLine(f, out.cells.at(id)))) sum += *v;
            for (QString& item : out.whole)
                if (item.startsWith(t.control + u'='))
                    item = t.control + u'=' + QString::number(t.cents ? roundedHalfEven(sum, 2) : sum, 'g', 15);
        }
        return out;
    }
    // The file "导出数据" wrote holds `figure` in `field` on the line of `rowid`.
    std::string checkExported(DocumentEntryForm& f, const Screen& s, qint64 rowid, const QString& field, double figure) {
        const auto& columns = f.descriptor().csvColumns;
        const auto column = std::ranges::find_if(columns, [&](const frames::LineCsvColumn& c) {
            return c.field.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (column == columns.end()) return {};  // not exported
        QFile file(QDir::current().absoluteFilePath(u"exported.csv"_s));
        if (!file.open(QIODevice::ReadOnly)) return "\"导出数据\" wrote no file";
        const QString text = QStringDecoder("GBK").decode(file.readAll());
        const QStringList rows = QString(text).remove(u'\r').split(u'\n');
        const size_t line = size_t(std::ranges::find(s.rowids, rowid) - s.rowids.begin());
        const QString row = rows.value(int(line) + 1);
        const QString value = row.split(u',').value(int(column - columns.begin()));
        file.close();
        file.remove();
        if (value.toDouble() != figure)
            return "\"导出数据\" wrote " + value.toStdString() + " for the figure typed " + std::to_string(figure) + ": " +
                   row.toStdString();
        return {};
    }

    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    static QPoint cellCentre(QTableView* g, int row, int column) {
        const QModelIndex i = g->model()->index(row, column);
        g->scrollTo(i);
        return g->visualRect(i).center();
    }
    static void closeStrayEditor(QTableView* g) {
        if (QWidget* editor = QApplication::focusWidget(); editor && editor->parentWidget() == g->viewport())
            QTest::keyClick(editor, Qt::Key_Escape);
    }
    void clickIfEnabled(DocumentEntryForm& f, const QString& name) {
        auto* b = findControl<QPushButton>(&f, name);
        if (b->isEnabled() && b->isVisible()) b->click();
    }
    // A cell clicked (unless the cursor stands on it), a first key opening its editor, the editor's text
    // replaced by `text` key by key, then Enter. Nothing when the cell takes no typing.
    void typeIntoCell(DocumentEntryForm& f, int row, int column, const QString& text) {
        QTableView* g = grid(f);
        if (column < 0) return;
        const QModelIndex index = g->model()->index(row, column);
        if (!(g->model()->flags(index) & Qt::ItemIsEditable)) return;
        g->setFocus();
        if (g->currentIndex() != index) QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, row, column));
        QTest::keyClicks(g, u"0"_s);
        QWidget* editor = g->indexWidget(index);
        if (!editor) editor = QApplication::focusWidget() != g ? QApplication::focusWidget() : nullptr;
        if (!editor) return;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        if (!text.isEmpty()) typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
    // The kind's file of lines: its title line, then one line per goods code with a price, quantity and rates.
    void writeLinesFile(DocumentEntryForm& f, const QString& path, const QStringList& goods) {
        QStringList titles;
        for (const frames::LineCsvColumn& c : f.descriptor().csvColumns) titles << c.title;
        QString text = titles.join(u',') + u"\r\n"_s;
        int n = 0;
        for (const QString& code : goods) {
            QStringList values;
            for (const frames::LineCsvColumn& c : f.descriptor().csvColumns) {
                const QString field = c.field.toLower();
                if (field == f.descriptor().goodsField.toLower()) values << code;
                else if (field == u"wz_num"_s) values << QString::number(++n + 1);
                else if (field == u"wz_price"_s) values << u"12.5"_s;
                else if (field == u"rate"_s) values << u"90"_s;
                else if (field == u"tax_rate"_s) values << u"17"_s;
                else if (c.number) values << QString();
                else values << QString();
            }
            text += values.join(u',') + u"\r\n"_s;
        }
        purchase_test::writeGbkFile(path, text);
    }
};

// The figures of the reference line on every kind, by the shared rule functions the runs check with and by the
// kind's own descriptor and row; and the rounding of a document's total.
TEST_F(EntryKindsRules, EveryKindKeepsItsOwnFiguresSignAndTypeWord) {
    const kinds::LineValues line = referenceLine();
    const auto figure = [](const std::optional<double>& v) { return v ? roundedHalfEven(*v, 4) : -1e300; };
    for (const DocumentKind& row : documentKinds()) {
        // Kept on a form of its own, which is no document entry form.
        if (!enteredElsewhere(row.id)) continue;
        ClerkDialogs clerk;
        const std::unique_ptr<QDialog> own = launchers::makeForm(row.key);
        ASSERT_TRUE(own) << row.key.toStdString();
        EXPECT_FALSE(dynamic_cast<DocumentEntryForm*>(own.get())) << row.key.toStdString() << " is entered as a document";
    }
    for (const KindCase& k : allKinds()) {
        SCOPED_TRACE(k.name);
        if (k.withoutFacts) {
            ADD_FAILURE() << "the kind " << k.row->name.toStdString() << " (" << k.row->key.toStdString() << ", "
                          << k.row->typeWord.toStdString() << ") has no facts written out here";
            continue;
        }
        ClerkDialogs clerk;
        form.reset();
        form = k.make();
        ASSERT_TRUE(form) << "the launcher makes no entry form under " << k.row->key.toStdString();
        if (const int choice = formChoice(*form, k); choice >= 0) form->chooseKind(choice);
        const EntryDescriptor& d = form->descriptor();
        // The line as the kind keeps it: its kept amounts by their rules.
        kinds::LineValues held = line;
        for (const Money& m : k.money) {
            EXPECT_EQ(figure(m.rule(line)), m.reference) << m.field.toStdString();
            EXPECT_GE(columnOf(*form, m.field), 0) << m.field.toStdString();
            if (m.kept) held.set(m.field, db::Value::number(*m.rule(line), db::FieldType::Money));
        }
        ASSERT_EQ(d.totals.size(), k.totals.size());
        for (const Total& t : k.totals) {
            EXPECT_EQ(figure(t.adds(held)), t.reference) << t.control.toStdString();
            const auto shown = std::ranges::find_if(d.totals, [&](const frames::EntryTotal& e) { return e.control == t.control; });
            ASSERT_NE(shown, d.totals.end()) << t.control.toStdString();
            EXPECT_EQ(figure(shown->amount(held)), t.reference) << t.control.toStdString() << " adds another amount";
            EXPECT_EQ(shown->documentTotal, t.cents) << t.control.toStdString();
        }
        for (const Stored& c : k.stored) {
            const auto column = std::ranges::find_if(d.savedLineColumns, [&](const frames::SavedLineColumn& s) {
                return s.column.compare(c.column, Qt::CaseInsensitive) == 0;
            });
            ASSERT_NE(column, d.savedLineColumns.end()) << c.column.toStdString();
            std::optional<double> stored;
            if (column->amount) {
                stored = column->amount(held);
            } else {
                // A kept amount is stored as the line keeps it.
                const auto kept = std::ranges::find_if(k.money, [&](const Money& m) {
                    return m.field.compare(column->scratchField, Qt::CaseInsensitive) == 0;
                });
                ASSERT_NE(kept, k.money.end()) << c.column.toStdString();
                stored = kept->rule(line);
            }
            EXPECT_EQ(figure(stored), c.reference) << c.column.toStdString();
        }
        // The kinds table's row of the kind chosen: a kind that moves no stock posts nothing.
        const DocumentKind* posting = form->posting();
        const DocumentKind& row = posting ? *posting : form->kind();
        EXPECT_EQ(&row, k.row) << "the form stands for the row of " << row.name.toStdString() << " " << row.typeWord.toStdString();
        EXPECT_EQ(row.typeWord, k.typeWord);
        EXPECT_EQ(!posting || posting->posting == StockPosting::None ? 0.0 : posting->sign, k.sign);
    }
    const std::pair<double, double> rounded[] = {{0.125, 0.12}, {0.135, 0.14}, {1.005, 1.0}, {2.675, 2.68},
                                                 {-0.125, -0.12}, {0.29, 0.29}, {63.18, 63.18}, {99.995, 100}};
    for (const auto& [sum, total] : rounded) {
        EXPECT_EQ(roundedHalfEven(sum, 2), total) << sum;
        EXPECT_EQ(kinds::documentTotal(sum), total) << sum;
    }
}

int envNumber(const char* name, int otherwise) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : otherwise;
}

// A kind and a seed of its runs.
struct Run {
    size_t kind;
    unsigned seed;
};

std::vector<Run> allRuns() {
    std::vector<Run> out;
    const std::vector<KindCase> kinds = allKinds();
    for (size_t k = 0; k < kinds.size(); ++k)
        for (const unsigned seed : kinds[k].seeds) out.push_back({k, seed});
    return out;
}

void PrintTo(const Run& run, std::ostream* os) { *os << allKinds().at(run.kind).name << " seed " << run.seed; }

// A run's kind, unless QUORVEL_RULES_KIND names others, and its seed, unless QUORVEL_RULES_SEED sets one.
std::optional<std::pair<KindCase, unsigned>> chosenRun(const Run& run) {
    const KindCase k = allKinds().at(run.kind);
    const QString only = qEnvironmentVariable("QUORVEL_RULES_KIND");
    if (!only.isEmpty() && !QString::fromUtf8(k.name).contains(only)) return std::nullopt;
    const unsigned seed = qEnvironmentVariableIsSet("QUORVEL_RULES_SEED") ? unsigned(envNumber("QUORVEL_RULES_SEED", 0))
                                                                          : run.seed;
    return std::pair{k, seed};
}

class EntryKindsRuns : public EntryKindsRules, public ::testing::WithParamInterface<Run> {};

TEST_P(EntryKindsRuns, KeepTheirRulesUnderSeededRandomEvents) {
    const auto chosen = chosenRun(GetParam());
    if (!chosen) GTEST_SKIP();
    const auto& [k, seed] = *chosen;
    run(k, seed, envNumber("QUORVEL_RULES_STEPS", kDefaultSteps));
}

std::string runName(const ::testing::TestParamInfo<Run>& info) {
    std::string name = allKinds().at(info.param.kind).name;
    std::string out;
    for (const char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    // The Chinese words of a kind chosen per document, as their choice.
    const int choice = allKinds().at(info.param.kind).choice;
    out = out.substr(0, out.find("__"));
    if (choice >= 0) out += "_" + std::to_string(choice);
    return out + "_seed" + std::to_string(info.param.seed);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EntryKindsRuns, ::testing::ValuesIn(allRuns()), runName);

// ---------------------------------------------------------------------------------------------------------
// The same rules on the engine of a draft's lines, driven without the form: its operations called as the form
// calls them, many more of them, checked against the scratch lines themselves.

enum class Op { Pick, TypeGoods, Scan, TypeCell, LineFigures, AddLine, DeleteLine, Clear, Import, TakeOver, Reprice, Partner };

const char* opName(Op o) {
    switch (o) {
    case Op::Pick: return "pick";
    case Op::TypeGoods: return "typeGoods";
    case Op::Scan: return "scan";
    case Op::TypeCell: return "typeCell";
    case Op::LineFigures: return "setLineFigures";
    case Op::AddLine: return "addLine";
    case Op::DeleteLine: return "deleteLine";
    case Op::Clear: return "clear";
    case Op::Import: return "importLines";
    case Op::TakeOver: return "takeOver";
    case Op::Reprice: return "reprice";
    case Op::Partner: return "setHeader";
    }
    return "?";
}

class DraftLinesRules : public EntryKindsRules {
protected:
    // The scratch lines by rowid, as stored.
    struct Lines {
        std::vector<qint64> rowids;
        std::map<qint64, QString> rows;  // every column, as stored
        std::map<qint64, kinds::LineValues> values;
    };
    Lines readLines(const QString& table) {
        Lines out;
        db::Query q(database(), u"select rowid, * from %1 order by rowid"_s.arg(table));
        EXPECT_TRUE(q.exec());
        const kinds::LineValues::Names names = kinds::LineValues::namesOf(q, 1);
        for (bool on = !q.eof(); on; on = q.next()) {
            const qint64 id = q.value(0).asInteger();
            out.rowids.push_back(id);
            out.values[id] = kinds::LineValues::ofRow(q, names, 1);
            QStringList row;
            for (int i = 1; i < q.fieldCount(); ++i) row << q.value(i).asString();
            out.rows[id] = row.join(u'|');
        }
        return out;
    }

    void runEngine(const KindCase& k, unsigned seed, int steps) {
        const bool trace = qEnvironmentVariableIsSet("QUORVEL_RULES_TRACE");
        // Thousands of actions, each a commit: here a commit need not wait for the disk.
        rawSql(u"pragma synchronous=off"_s);
        std::mt19937 random(seed);
        const auto below = [&](int n) { return n <= 0 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
        ClerkDialogs clerk;
        // The form is made for its engine, built from its kind's descriptor; it is never shown.
        form.reset();
        form = k.make();
        ASSERT_TRUE(form) << k.name;
        if (const int choice = formChoice(*form, k); choice >= 0) form->chooseKind(choice);
        DocumentEntryForm& f = *form;
        const EntryDescriptor& d = f.descriptor();
        kinds::DraftLines& lines = f.draftLines();
        const QString number = u"2403150001"_s;
        const QString table = d.scratchTable;
        const QString goodsField = lines.kind().goodsField;
        const bool sells = k.member != Member::None;
        QString partner = sells ? kMember : QString();
        lines.setHeader(number, partner);
        ASSERT_TRUE(lines.clear(true).done());
        QStringList fields = figureFields(f, false);
        std::vector<Op> ops = {Op::Pick, Op::TypeGoods, Op::Scan, Op::AddLine, Op::DeleteLine, Op::Clear, Op::Import};
        if (!fields.isEmpty()) ops.push_back(Op::TypeCell);
        if (k.member != Member::None) ops.push_back(Op::Partner);
        if (f.findChild<QLineEdit*>(u"wz_numEdit"_s)) ops.push_back(Op::LineFigures);
        if (!d.lineSources.empty()) ops.push_back(Op::TakeOver);
        if (columnOf(f, lines.kind().priceField) >= 0) ops.push_back(Op::Reprice);
        const QStringList goods = goodsCodes();
        const QStringList texts = {u"3"_s, u"0"_s, QString(), u"abc"_s, u"1.2345"_s, u"12.5"_s, u"95"_s, u"-2"_s, u"1e309"_s};
        std::vector<std::string> done;
        const auto fail = [&](const std::string& what) {
            std::ostringstream s;
            s << "the engine of the " << k.name << ", seed " << seed << ": " << what << "\nthe operations so far (last 30):\n";
            for (size_t i = done.size() > 30 ? done.size() - 30 : 0; i < done.size(); ++i) s << "  " << i + 1 << ". " << done[i] << "\n";
            ADD_FAILURE() << s.str();
        };
        std::map<qint64, LineModel> model;
        for (int step = 0; step < steps; ++step) {
            const Lines before = readLines(table);
            // Drafts stay short, as a clerk's do.
            Op op = before.rowids.size() > 12 && below(2) ? Op::DeleteLine : ops[size_t(below(int(ops.size())))];
            if ((op == Op::Clear || op == Op::Import || op == Op::TakeOver) && below(4)) op = Op::AddLine;
            const qint64 rowid = before.rowids.empty() ? 0 : before.rowids[size_t(below(int(before.rowids.size())))];
            std::ostringstream what;
            what << opName(op);
            kinds::DraftOutcome out;
            QString field, text;
            // A statement of the operation made to fail, now and then.
            QString fault;
            if (below(8) == 0 && op != Op::Partner) {
                const QString verbs[] = {u"insert"_s, u"update"_s, u"delete"_s};
                fault = verbs[below(3)];
                rawSql(u"create trigger injected_fault before %1 on %2 begin select raise(abort, '%3') where fault_fired(); end"_s.arg(
                    fault, table, kFault));
                what << " [failing: " << fault.toStdString() << "]";
            }
            faultFired = false;
            switch (op) {
            case Op::Pick: {
                QStringList codes;
                for (int n = 1 + (below(3) == 0 ? below(3) : 0); n > 0; --n) codes << goods[below(int(goods.size()))];
                const qint64 on = below(4) ? rowid : 0;
                what << " " << codes.join(u',').toStdString() << " on " << on;
                out = lines.pick(codes, on, below(2) == 0);
                break;
            }
            case Op::TypeGoods:
                text = below(5) ? goods[below(int(goods.size()))] : kGoneGoods;
                what << " \"" << text.toStdString() << "\" on " << rowid;
                out = lines.typeGoods(rowid, text);
                break;
            case Op::Scan:
                text = below(4) ? (below(2) ? kBiscuitBarcode : goods[below(int(goods.size()))]) : kUnknownBarcode;
                what << " \"" << text.toStdString() << "\" at " << rowid;
                out = lines.scan(text, rowid);
                break;
            case Op::TypeCell:
                field = fields[below(int(fields.size()))];
                text = texts[below(int(texts.size()))];
                what << " " << field.toStdString() << " \"" << text.toStdString() << "\" on " << rowid;
                out = lines.typeCell(rowid, field, text);
                break;
            case Op::LineFigures: {
                const double figures[] = {0, 1, 3, 12.5, 95, 100};
                const double q = figures[below(6)], p = figures[below(6)], r = figures[below(6)];
                what << " " << q << " x " << p << " at " << r << " on " << rowid;
                out = lines.setLineFigures(rowid, q, p, r);
                break;
            }
            case Op::AddLine: out = lines.addLine(); break;
            case Op::DeleteLine:
                what << " " << rowid;
                out = lines.deleteLine(rowid);
                break;
            case Op::Clear: out = lines.clear(below(2) == 0); break;
            case Op::Import: {
                // The fields of the kind's file of lines that its scratch table has.
                std::vector<kinds::DraftRow> rows;
                const db::TableDef* def = database().tableDef(table);
                for (int n = 1 + below(3); n > 0; --n) {
                    kinds::DraftRow row = {{goodsField, goods[below(int(goods.size()))]}};
                    if (def->field(lines.kind().quantityField)) row.append({lines.kind().quantityField, double(1 + below(5))});
                    if (def->field(lines.kind().priceField)) row.append({lines.kind().priceField, 12.5});
                    rows.push_back(row);
                }
                what << " " << rows.size() << " rows";
                out = lines.importLines(rows);
                break;
            }
            case Op::TakeOver: {
                const kinds::LineSource& source = d.lineSources.front();
                text = below(3) ? u"2403100001"_s : u"2403109999"_s;
                what << " " << text.toStdString();
                out = lines.takeOver(source, database(), text);
                break;
            }
            case Op::Reprice: {
                text = goods[below(int(goods.size()))];
                what << " " << text.toStdString() << " at 7.25";
                out = lines.reprice({{text, 7.25}});
                break;
            }
            case Op::Partner: {
                const QStringList names = {kMember, kCustomer, kPlainCustomer, QString()};
                partner = names[below(int(names.size()))];
                what << " \"" << partner.toStdString() << "\"";
                lines.setHeader(number, partner);
                break;
            }
            }
            if (!fault.isEmpty()) rawSql(u"drop trigger injected_fault"_s);
            done.push_back(what.str());
            const Lines after = readLines(table);
            if (trace) {
                std::cout << step + 1 << ". " << done.back() << " => " << int(out.result) << " changed";
                for (qint64 id : out.changed) std::cout << " " << id;
                std::cout << (out.linesChanged ? " (lines)" : "") << "\n";
                for (qint64 id : after.rowids) std::cout << "     " << id << ": " << after.rows.at(id).toStdString() << "\n";
            }
            using Result = kinds::DraftOutcome::Result;

            // A statement that failed: Failed, the lines as they were.
            if (faultFired) {
                if (out.result != Result::Failed) return fail("a failed statement came out as done or refused");
                if (after.rows != before.rows) return fail("the lines changed by an operation that failed");
                continue;
            }
            if (out.result == Result::Failed) return fail("failed with no statement made to fail: " + out.failedTable.toStdString());
            // Refused: nothing of it stays.
            if (out.result == Result::Refused) {
                if (after.rows != before.rows) return fail("the lines changed by an operation refused");
                continue;
            }
            // 3. Every line the outcome does not name is as it was; lines come and go only where it says so. (A
            // clearing, an import and a take-over replace every line by their nature.)
            const std::set<qint64> changed(out.changed.begin(), out.changed.end());
            const bool replacesAll = op == Op::Clear || op == Op::Import || op == Op::TakeOver;
            if (replacesAll && !out.linesChanged) return fail("the lines replaced, the outcome naming no change of the lines");
            for (const auto& [id, row] : replacesAll ? std::map<qint64, QString>{} : before.rows) {
                const auto now = after.rows.find(id);
                if (now == after.rows.end()) {
                    if (!out.linesChanged) return fail("line " + std::to_string(id) + " gone, the outcome naming no change of the lines");
                } else if (now->second != row && !changed.contains(id)) {
                    return fail("line " + std::to_string(id) + " changed, not named by the outcome:\n  " + row.toStdString() +
                                "\n  " + now->second.toStdString());
                }
            }
            for (qint64 id : after.rowids)
                if (!before.rows.contains(id) && !out.linesChanged) return fail("line " + std::to_string(id) + " added unnamed");
            // A figure typed is the line's, kept to its places.
            if (op == Op::TypeCell && after.values.contains(rowid)) {
                bool number = false;
                const double typed = text.trimmed().toDouble(&number);
                const std::optional<double> stored = after.values.at(rowid).number(field);
                if (text.trimmed().isEmpty() ? stored.has_value()
                                             : !number || !stored || std::abs(*stored - typed) > 5e-4 * std::max(1.0, std::abs(typed)))
                    return fail("typed \"" + text.toStdString() + "\" into " + field.toStdString() + ", the line holds " +
                                after.values.at(rowid).value(field).asString().toStdString());
            }

            // The model of the lines: the member discount a filled line carries, a figure typed on it.
            for (auto it = model.begin(); it != model.end();) it = after.rows.contains(it->first) ? std::next(it) : model.erase(it);
            if (replacesAll) model.clear();
            const bool fills = op == Op::Pick || op == Op::Scan || op == Op::TypeGoods;
            for (qint64 id : out.changed) {
                if (!after.values.contains(id)) continue;
                LineModel& line = model[id];
                if (op == Op::TypeCell || op == Op::LineFigures || op == Op::Reprice) {
                    line.figureTyped = true;
                    if (op == Op::LineFigures || field.compare(lines.kind().rules.rateField, Qt::CaseInsensitive) == 0)
                        line.discount.reset();
                }
                if (!fills || !sells || (op == Op::TypeGoods && id != rowid)) continue;
                const QString code = after.values.at(id).text(goodsField);
                if (code.isEmpty() || !scalar("select count(*) from wzdm where code=:c", {{"c", code}}).toInt()) continue;
                line.discount = kinds::memberDiscount(ownDiscount(code), cardOf(partner));
            }

            // 1 and 5 on every line.
            for (qint64 id : after.rowids) {
                const kinds::LineValues& line = after.values.at(id);
                const bool typedOn = model.contains(id) && model.at(id).figureTyped;
                for (const Money& m : k.money) {
                    if (!m.kept) continue;
                    const std::optional<double> stored = line.number(m.field);
                    const std::optional<double> rule = m.rule(line);
                    if (!stored && (!rule || !typedOn)) continue;
                    if (!stored || !rule || !sameMoney(*stored, db::Currency::fromDouble(*rule).toDouble()))
                        return fail("line " + std::to_string(id) + " keeps " + m.field.toStdString() + " " +
                                    line.value(m.field).asString().toStdString() + " where its rule gives " +
                                    (rule ? std::to_string(*rule) : std::string("none")));
                }
                if (sells && model.contains(id) && model.at(id).discount) {
                    const double wanted = *model.at(id).discount;
                    if (std::abs(kinds::countedRate(line.number(lines.kind().rules.rateField)) - kinds::countedRate(wanted)) > 1e-9)
                        return fail("line " + std::to_string(id) + " carries the discount " +
                                    line.value(lines.kind().rules.rateField).asString().toStdString() +
                                    " where the member discount is " + std::to_string(wanted));
                }
            }
        }
    }
};

class DraftLinesRuns : public DraftLinesRules, public ::testing::WithParamInterface<Run> {};

// Every kind whose lines are goods, 1,000 operations a seed by default (25 for each event of a run of the form).
TEST_P(DraftLinesRuns, KeepTheirRulesUnderSeededRandomOperations) {
    const auto chosen = chosenRun(GetParam());
    if (!chosen) GTEST_SKIP();
    const auto& [k, seed] = *chosen;
    runEngine(k, seed, 25 * envNumber("QUORVEL_RULES_STEPS", kDefaultSteps));
}

// The engine's runs: every kind whose lines name goods, three seeds each.
std::vector<Run> engineRuns() {
    std::vector<Run> out;
    const std::vector<KindCase> kinds = allKinds();
    for (size_t k = 0; k < kinds.size(); ++k)
        // A kind whose lines are goods shows a total over them; a settlement's lines are its partner's documents.
        if (!kinds[k].totals.empty())
            for (const unsigned seed : {1u, 2u, 3u}) out.push_back({k, seed});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DraftLinesRuns, ::testing::ValuesIn(engineRuns()), runName);

}  // namespace
