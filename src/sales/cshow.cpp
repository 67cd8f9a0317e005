#include "sales/cshow.h"

#include "core/datamodel1/datamodel1.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "masters/twzdmselform3.h"
#include "platform/db/currency.h"
#include "platform/db/engine.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"
#include "sales/customers.h"
#include "kinds/sales_money.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;
using frames::EntryCheck;
using frames::EntryDescriptor;
using frames::HeaderField;
using frames::LineValues;
using frames::StoredLineColumn;

namespace {

const QString kScratch = u"show1"_s;
const QString kPrice = u"Wz_price"_s;

db::Database* vaxol() { return db::Engine::instance().database(u"vaxol"_s); }

TshowForm& slip(frames::DocumentEntryForm& form) { return static_cast<TshowForm&>(form); }

}  // namespace

EntryDescriptor TshowForm::entryDescriptor() {
    EntryDescriptor s;
    s.instanceName = u"showForm"_s;
    s.caption = u"销售单"_s;
    s.kind = &documentKind(DocumentKindId::Show);
    s.scratchTable = kScratch;
    // The day's numbers are shared with the counter till and the cash sales slip; a till's "ls001-..."
    // numbers are of another shape and never continue a slip's.
    s.numbering.ownShapeOnly = true;
    if (dm1) {
        s.headerTableObject = &dm1->show_nameTable;
        s.linesTableObject = &dm1->show_allTable;
        s.sharedTables = {&dm1->nameTable, &dm1->baseTable, &dm1->xfdmTable, &dm1->sfkTable,
                          &dm1->userunitTable, &dm1->temp1Table};
    }

    s.partner = customerPartner();
    // A customer is known by its name as typed: a name with lower-case Latin letters can be sold to.
    s.partner.unknownMatch = frames::PartnerDescriptor::Match::Exact;
    using R = HeaderField::Role;
    s.headerFields = {
        {u"code"_s, u"CodeEdit"_s, u"销售单号"_s, R::Number},
        {u"date1"_s, u"DateTimePicker1"_s, u"销售日期"_s, R::Date},
        {u"input_date"_s, u"inputDateTimePicker"_s, u"录入日期"_s, R::InputDate},
        {u"department"_s, u"departmentBox"_s, u"销售部门"_s, R::Department},
        {u"name1"_s, u"name1Box"_s, u"业务员"_s, R::Person},
        {u"store"_s, u"storeBox"_s, u"出仓仓库"_s, R::Warehouse},
        {u"xfdm"_s, s.partner.control, s.partner.label, R::Partner},
        {u"sfk"_s, u"sfkBox"_s, u"收款方式"_s, R::ListPick, {}, 0, {u"sfk"_s, u"sfk_name"_s}},
        {u"check_code"_s, u"checkcodeEdit"_s, u"支票号"_s, R::Text},
        {u"sk_name"_s, u"sk_nameBox"_s, u"收款人"_s, R::ListPick, {}, 0, {u"name"_s, u"name"_s}},
        {u"explain"_s, u"ExplainEdit"_s, u"备注"_s, R::Text},
        {u"input_name"_s, {}, {}, R::EntryPerson},
        {u"wz_money"_s, {}, {}, R::Total, {}, 0},
        {u"type1"_s, {}, {}, R::TypeWord},
    };

    s.columns = {
        {u"Wz_code"_s, u"商品代码"_s, 14},  {u"Wz_name"_s, u"商品名称"_s, 16},
        {u"Wz_type"_s, u"商品规格"_s, 12},  {u"Wz_unit"_s, u"单位"_s, 6},
        {u"Wz_num"_s, u"数量"_s, 8},        {u"Wz_price"_s, u"单价"_s, 9},
        {u"Rate"_s, u"折扣（%）"_s, 8},
        // Typed over, it stays until "算折扣" or a recomputation.
        {u"Wz_money"_s, u"折扣后金额"_s, 11},
        {u"All_money"_s, u"折扣前金额"_s, 11, salesBeforeDiscount},
        {u"Remark"_s, u"备注"_s, 16},
    };
    s.blankLine = {{u"Rate"_s, 100.0}};
    s.perGoodsFields = {kPrice, u"Rate"_s};
    s.fillGoods = [](const QString& table, const QString& field, const db::RowidSet& lines) {
        return grobalsForm->fillGoodsLines(table, field, lines, TgrobalsForm::GoodsProposal::SalesPrices,
                                           TgrobalsForm::GoodsReach::EveryLineOfTheirGoods);
    };
    s.afterCellChange = [](frames::DocumentEntryForm& form, qint64 rowid, const QString& field) {
        slip(form).lineChanged(rowid, field);
    };
    s.goodsDialog = [] { return static_cast<QDialog*>(wzdmselForm3); };

    using L = StoredLineColumn::Source;
    s.storedLineColumns = {
        {u"code"_s, L::Number},
        {u"date1"_s, L::Date},
        {u"wz_code"_s, L::Scratch, u"Wz_code"_s},
        {u"wz_num"_s, L::Scratch, u"Wz_num"_s},
        {u"wz_price"_s, L::Scratch, u"Wz_price"_s},
        // Never stored as 0: a discount of 0 means none.
        {u"rate"_s, L::Scratch, u"Rate"_s, [](const LineValues& line) { return std::optional<double>(salesRate(line)); }},
        // Stored as computed, so a stored slip's amount reads back as the line's rule gives it.
        {u"wz_money"_s, L::Scratch, u"Wz_money"_s, salesLineMoney},
        {QString(), L::Loaded, u"All_money"_s, {}, u"l.wz_num*l.wz_price"_s},
        {u"remark"_s, L::Scratch, u"Remark"_s},
        {u"store"_s, L::Store},
        {u"type1"_s, L::TypeWord},
    };

    s.totals = {{u"All_MoneyEdit"_s, u"折扣后金额合计"_s, salesAfterDiscount},
                {u"all_money1Edit"_s, u"折扣前金额合计"_s, salesBeforeDiscount}};

    s.storedNumberMatch = EntryDescriptor::NumberMatch::EqualIgnoringCase;
    s.minNumberBytes = 5;
    s.maxNumberBytes = 0;
    using T = EntryCheck::Test;
    s.headerChecks = {
        {T::NumberEmpty, u"销售单号不能为空"_s},
        {T::NumberStored, u"此销售单号已经存在，不能存盘"_s},
        {T::DepartmentEmpty, u"销售部门不能为空"_s},
        {T::PersonEmpty, u"业务员不能为空"_s},
        {T::StoreEmpty, u"出仓仓库不能为空"_s},
        {T::PartnerEmpty, u"客户不能为空"_s},
        {T::NoLines, u"没有数据，不能存盘"_s},
    };
    s.furtherChecks = {
        {T::NumberLength, u"销售单号长度必须大于4位"_s},
        {T::NumberLastFourDigits, u"销售单号最后4位必须为数字"_s},
        {T::PartnerUnknown, u"不能存盘，请先在客户资料里面输入该客户的资料"_s},
    };
    s.blankHeaderAfterSave = false;
    s.newDocumentBlanksPartner = true;

    s.deleteMode = EntryDescriptor::DeleteMode::DeleteStored;
    s.queryFormKey = u"show_cx"_s;
    s.printButtons = {
        {u"printBitBtn"_s, u"打印"_s, kPrintForm, 0},
        // Laid out for 210 x 140 mm; the printer's paper is left as it is.
        {u"print3BitBtn"_s, u"打印(22X14)"_s, kPrint3Form, 0},
        {u"print_eBitBtn"_s, u"打印(英文)"_s, kPrintEForm, 0, true, u"not data，Can not Print"_s},
    };
    s.csvColumns = frames::goodsCsvColumns({frames::discountCsvColumn(u"折扣(％)"_s)});

    s.buttons = frames::standardEntryButtons(s);

    s.texts.noDocuments = u"没有销售单"_s;
    s.texts.emptyNumber = u"销售单号不能为空"_s;
    s.texts.notFound = u"没有你要查找的销售单"_s;
    return s;
}

void TshowForm::registerLauncher() {
    launchers::registerFormClass<TshowForm>(documentKind(DocumentKindId::Show).key);
}

TshowForm::TshowForm(QWidget* parent) : frames::DocumentEntryForm(entryDescriptor(), parent) {
    reshow_codeBox = addHeaderPickBox(u"reshow_codeBox"_s, u"由销售订单号导入"_s);
    connect(reshow_codeBox, &QComboBox::editTextChanged, this, [this] { reshow_codeBoxChange(); });

    const std::pair<const char*, const char*> buttons[] = {
        {"cacu_rateBitBtn", "算折扣"}, {"show_skBitBtn", "销售收款"}, {"kc_numBitBtn", "库存数量"}};
    void (TshowForm::*handlers[])() = {&TshowForm::cacu_rateBitBtnClick, &TshowForm::show_skBitBtnClick,
                                       &TshowForm::kc_numBitBtnClick};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        QPushButton* b = addButton(QString::fromUtf8(buttons[i].first), QString::fromUtf8(buttons[i].second));
        connect(b, &QPushButton::clicked, this, handlers[i]);
    }
}

TshowForm::~TshowForm() = default;

void TshowForm::stateChanged() {
    reshow_codeBox->setEnabled(linesEditable());
    if (QPushButton* b = button(u"cacu_rateBitBtn"_s)) b->setEnabled(linesEditable());
}

bool TshowForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == reshow_codeBox && event->type() == QEvent::FocusIn) reshow_codeBoxEnter();
    return frames::DocumentEntryForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------
// Line money

bool TshowForm::recomputeMoney(const QString& where, const QVariant& value) {
    db::Database* temp = scratchDatabase();
    if (!temp) return false;
    db::Query read(*temp, u"select rowid, Wz_num, Wz_price, Rate from show1%1 order by rowid"_s.arg(
                              where.isEmpty() ? QString() : u" where "_s + where));
    if (!where.isEmpty()) read.bind(u"id1"_s, value);
    if (!read.exec()) {
        grobalsForm->error_db(u"show1.db"_s);
        return false;
    }
    struct Amounts {
        qint64 rowid;
        QVariant before;
        QVariant after;
    };
    std::vector<Amounts> amounts;
    for (bool onRow = !read.eof(); onRow; onRow = read.next()) {
        LineValues line;
        line.set(u"Wz_num"_s, read.value(1));
        line.set(u"Wz_price"_s, read.value(2));
        line.set(u"Rate"_s, read.value(3));
        const std::optional<double> before = salesBeforeDiscount(line);
        const std::optional<double> after = salesLineMoney(line);
        // An amount out of money's range stays empty; the grid and the save refuse such a line.
        auto money = [](const std::optional<double>& v) {
            const std::optional<db::Currency> c = v ? frames::moneyOf(*v) : std::nullopt;
            return c ? QVariant::fromValue(*c) : QVariant();
        };
        amounts.push_back({read.value(0).asInteger(), money(before), money(after)});
    }
    if (read.failed()) {
        grobalsForm->error_db(u"show1.db"_s);
        return false;
    }
    read.close();
    db::Query write(*temp, u"update show1 set All_money=:id1, Wz_money=:id2 where rowid=:id3"_s);
    for (const Amounts& a : amounts) {
        write.bind(u"id1"_s, a.before).bind(u"id2"_s, a.after).bind(u"id3"_s, a.rowid);
        if (!write.exec()) {
            grobalsForm->error_db(u"show1.db"_s);
            return false;
        }
    }
    return true;
}

void TshowForm::lineChanged(qint64 rowid, const QString& field) {
    const auto is = [&](const char* name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("Wz_money") || is("Remark")) return;  // a typed amount stays
    if (is("Wz_price") || is("Rate")) {
        // Every line of the goods item takes the edited line's quantity, price and discount.
        db::Query same(*scratchDatabase(),
                       u"update show1 set Wz_num=(select Wz_num from show1 where rowid=:id1), "
                       u"Wz_price=(select Wz_price from show1 where rowid=:id1), "
                       u"Rate=(select Rate from show1 where rowid=:id1) "
                       u"where Wz_code=(select Wz_code from show1 where rowid=:id1)"_s);
        if (!same.bind(u"id1"_s, rowid).exec()) {
            grobalsForm->error_db(u"show1.db"_s);
            return;
        }
        db::Query code(*scratchDatabase(), u"select Wz_code from show1 where rowid=:id1"_s);
        if (code.bind(u"id1"_s, rowid).exec() && !code.eof() && !code.value(0).asString().isEmpty()) {
            (void)recomputeMoney(u"Wz_code=:id1"_s, code.value(0).variant());
            return;
        }
    }
    (void)recomputeMoney(u"rowid=:id1"_s, rowid);
}

void TshowForm::linesImported() { (void)recomputeMoney(); }

void TshowForm::lineScanned(qint64 rowid) { (void)recomputeMoney(u"rowid=:id1"_s, rowid); }

bool TshowForm::goodsPicked(const db::RowidSet& lines) {
    db::Database* temp = scratchDatabase();
    db::Database* database = vaxol();
    if (!temp || !database) return false;
    // Every line of the picked goods items: the fill gave them all the goods' own discount.
    const QString ofPicked = u"Wz_code in (select Wz_code from show1 where %1)"_s.arg(db::RowidSet::rowidIn(u"id1"_s));
    if (partnerName().isEmpty()) {
        for (qsizetype i = 0; i < lines.size(); ++i) ui::Dialogs::current().inform(u"请输入客户"_s);
        return recomputeMoney(ofPicked, lines.json());
    }
    db::Query customer(*database, u"select card_rate from xfdm where unitname=:id1 order by rowid limit 1"_s);
    customer.bind(u"id1"_s, database->storedText(u"xfdm"_s, u"unitname"_s, partnerName()));
    if (!customer.exec()) {
        grobalsForm->error_db(u"xfdm"_s);
        return false;
    }
    if (!customer.eof()) {
        // The member discount scales the goods' own: Round(rate_show x card_rate) / 100, a card rate of 0
        // counting as none.
        const double card = customer.value(0).asFloat();
        db::Query scaled(*temp, u"update show1 set Rate=round_half_even(coalesce(Rate,0)*:card,0)/100 where %1"_s.arg(ofPicked));
        if (!scaled.bind(u"card"_s, card == 0 ? 100.0 : card).bind(u"id1"_s, lines.json()).exec()) {
            grobalsForm->error_db(u"show1.db"_s);
            return false;
        }
    }
    return recomputeMoney(ofPicked, lines.json());
}

void TshowForm::cacu_rateBitBtnClick() {
    if (!linesEditable()) return;
    db::Database* temp = scratchDatabase();
    if (!temp) return;
    // A line without quantity or price has no discount to give; nothing changes then.
    db::Query zero(*temp, u"select count(*) from show1 where coalesce(Wz_num,0)=0 or coalesce(Wz_price,0)=0"_s);
    if (!zero.exec()) {
        grobalsForm->error_db(u"show1.db"_s);
        return;
    }
    if (zero.value(0).asInteger() > 0) {
        ui::Dialogs::current().inform(kRateRefused);
        return;
    }
    zero.close();
    const frames::OneAction action(temp);
    db::Query rate(*temp, u"update show1 SET rate=(100*wz_money)/(wz_num*wz_price)"_s);
    if (!rate.exec()) {
        grobalsForm->error_db(u"show1.db"_s);
        return;
    }
    refreshLinesAndTotals();
}

// ---------------------------------------------------------------------------------------------------------
// Sales-order take-over

void TshowForm::reshow_codeBoxEnter() {
    listOpenOrders(reshow_codeBox, documentKind(DocumentKindId::Reshow), u"xfdm"_s, u"已完成"_s);
}

void TshowForm::reshow_codeBoxChange() {
    // The order's prices stand for the slips of this form from now on.
    takeOverOrder(reshow_codeBox->currentText(), [this](const QString& order) { return reshow_alltoshow(order); });
}

bool TshowForm::reshow_alltoshow(const QString& order) {
    db::Database* database = vaxol();
    db::Database* temp = scratchDatabase();
    if (!database || !temp) return false;
    db::Selection lines;
    lines.columns = {u":n"_s, u"wz_code"_s, u"wz_num"_s, u"wz_price"_s, u"rate"_s, u"remark"_s};
    lines.rest = u"from reshow_all where code=:id1 order by rowid"_s;
    lines.bound = {{u"n"_s, number()}, {u"id1"_s, order}};
    if (db::insertSelected(*temp, kScratch, {u"Code"_s, u"Wz_code"_s, u"Wz_num"_s, u"Wz_price"_s, u"Rate"_s, u"Remark"_s},
                           *database, lines) < 0)
        return false;
    return recomputeMoney();
}

// ---------------------------------------------------------------------------------------------------------
// Hand-off and stock

bool TshowForm::showtoshow_sk() {
    const os::Status written = os::writeSideFile(
        QLatin1String(os::kCodeFile), {kHandOffTitle, partnerName(), department(), fieldText(u"sk_nameBox"_s),
                                       fieldText(u"sfkBox"_s), fieldText(u"checkcodeEdit"_s)});
    if (!written) ui::Dialogs::current().inform(written.error);
    return bool(written);
}

void TshowForm::show_skBitBtnClick() {
    // The receipt form is opened as its launcher opens it: for an operator with a right on it.
    launchers::Command receipt;
    receipt.rule = launchers::Rule::Key;
    receipt.key = documentKind(DocumentKindId::ShowSk).key;
    receipt.formKey = receipt.key;
    receipt.refusal = u"对不起,你无权使用"_s;
    if (!launchers::holdsRight(launchers::currentOperator(), receipt.key)) {
        ui::Dialogs::current().inform(receipt.refusal);
        return;
    }
    if (!showtoshow_sk()) return;
    launchers::run(receipt, this);
}

void TshowForm::kc_numBitBtnClick() {
    if (!grobalsForm->seek3(entryPerson(), u"kc_name"_s, u"查询"_s)) {
        ui::Dialogs::current().inform(u"对不起,你无权使用"_s);
        return;
    }
    launchers::Command stock;
    stock.rule = launchers::Rule::Open;
    stock.formKey = u"kc_name"_s;
    launchers::run(stock, this);
}
