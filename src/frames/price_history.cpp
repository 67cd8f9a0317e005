/*
 * Lists unit prices in two insert-select steps: saved lines joined to their headers and goods go
 * into a work table, then the price after discount is computed from those rows into the price
 * table the grid shows. priceHistoryReport() turns the descriptor into the report the base form
 * runs, and the constructor adds the goods box whose code narrows the first step. The base form
 * reaches fill() through its search() and takes the highest, lowest and average from the finished
 * price table.
 */
#include "frames/price_history.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"
#include "platform/ui/input_methods.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace frames {

ReportDescriptor priceHistoryReport(const PriceHistoryDescriptor& history) {
    using T = ReportTotal;
    ReportDescriptor d;
    QueryDescriptor& q = d.query;
    q.objectName = history.objectName;
    q.caption = history.caption;
    q.kind = history.kind;
    q.resultTable = history.pricesTable;
    q.partner = history.partner;
    q.filters = history.filters;
    q.columns = history.columns;
    q.showsToday = true;
    // The -1 is not consulted for these aggregates: their text comes from the price services, run
    // over the result table.
    d.totals = {{u"max_priceEdit"_s, u"最高价"_s, u"Wz_price"_s, -1, T::Aggregate::Highest},
                {u"min_priceEdit"_s, u"最低价"_s, u"Wz_price"_s, -1, T::Aggregate::Lowest},
                {u"average_priceEdit"_s, u"平均价"_s, u"Wz_price"_s, -1, T::Aggregate::Average}};
    // The rowid settles ties within one document, so its lines keep their stored order.
    d.order = {u"l.date1"_s, u"l.code"_s, u"l.rowid"_s};
    // With a single source, sourceSelection() selects straight from `l` and `h`, which is why the
    // order terms may name `l`. A second source would wrap the lines as `s`, and those terms would
    // no longer resolve.
    d.sources = {{history.kind->linesTable, history.kind->headerTable}};
    return d;
}

// The base is initialised first, so the report is built from `history` before the move into
// history_ empties it.
PriceHistoryForm::PriceHistoryForm(PriceHistoryDescriptor history, QWidget* parent)
    : ReportForm(priceHistoryReport(history), parent), history_(std::move(history)) {
    wzdmCheckBox = new QCheckBox(u"商品代码"_s, this);
    wzdmCheckBox->setObjectName(u"wzdmCheckBox"_s);
    auto* goods = new QWidget(this);
    auto* row = new QHBoxLayout(goods);
    row->setContentsMargins(0, 0, 0, 0);
    wzmcEdit = new QLineEdit(goods);
    wzmcEdit->setObjectName(u"wzmcEdit"_s);
    ui::InputMethods::switchOff(wzmcEdit);
    selewzdmBitBtn = new QPushButton(u"选择"_s, goods);
    selewzdmBitBtn->setObjectName(u"selewzdmBitBtn"_s);
    selewzdmBitBtn->setAutoDefault(false);
    row->addWidget(wzmcEdit, 1);
    row->addWidget(selewzdmBitBtn);
    addFilterControl(wzdmCheckBox, goods);
    connect(selewzdmBitBtn, &QPushButton::clicked, this, &PriceHistoryForm::selewzdmBitBtnClick);
    printBitBtn->hide();  // the history prints nothing
}

void PriceHistoryForm::activation() {
    ReportForm::activation();
    if (!grobalsForm) return;
    db::Table work;
    work.setDatabase(TgrobalsForm::vaxolTemp());
    (void)grobalsForm->db_clear(work, history_.workTable);  // a table that cannot be emptied is told
}

void PriceHistoryForm::selewzdmBitBtnClick() {
    SelectDialog* dialog = history_.goodsDialog ? history_.goodsDialog() : nullptr;
    if (!dialog) return;
    const QStringList codes = dialog->pick();
    if (codes.isEmpty()) return;  // no pick: the box stays as it was
    wzmcEdit->setText(codes.first());
    wzmcEdit->setReadOnly(true);
}

// Returns the number of price rows, or -1 after a failure, which the base form treats as a stopped
// run.
int PriceHistoryForm::fill(const QuerySelection& selection) {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return -1;
    db::Table work;
    work.setDatabase(TgrobalsForm::vaxolTemp());
    if (!grobalsForm->db_clear(work, history_.workTable)) return -1;

    // The lines of the range with their document's partner, department and person and their goods' data, in
    // the order of date, document and line. The goods item narrows the selection itself, so that one item's
    // history reads only its own lines; the goods row is found once per line for its three fields.
    BoundClause goodsItem;
    // A ticked box without a code does not narrow: all goods are listed.
    if (wzdmCheckBox->isChecked() && !wzmcEdit->text().isEmpty())
        goodsItem = {u"(l.wz_code=:goods)"_s, {{u"goods"_s, wzmcEdit->text()}}};
    std::vector<SourceColumn> columns = {
        {u"l.date1"_s, u"date1"_s},         {u"l.wz_code"_s, u"wz_code"_s},
        {u"l.wz_price"_s, u"wz_price"_s},   {u"h.%1"_s.arg(history_.partner.headerField), u"partner"_s},
        {u"h.name1"_s, u"name1"_s},         {u"h.department"_s, u"department"_s},
        {u"l.code"_s, u"code"_s},           {u"l.rate"_s, u"rate"_s},
        {u"g.name"_s, u"name"_s},           {u"g.shape"_s, u"shape"_s},
        {u"g.units"_s, u"units"_s}};
    // Fields pair with `columns` by position, so a change to one list needs the same change at the
    // same place in the other.
    QStringList fields = {u"Date1"_s, u"Wz_code"_s, u"Wz_price"_s,  history_.partnerField, u"Name1"_s, u"Department"_s,
                          u"Code"_s,  u"Rate"_s,    u"Wz_name"_s, u"Wz_type"_s,        u"Wz_unit"_s};
    // Each extra is appended to both lists in one pass, which keeps them paired. The pair holds
    // the field first, while a SourceColumn takes the expression first.
    for (const auto& [field, expression] : history_.workExtras) {
        columns.push_back({expression, field.toLower()});
        fields << field;
    }
    // The goods join is a left join, so a line whose code has no wzdm row is kept, with null name,
    // type and unit.
    if (db::insertSelected(*database, history_.workTable, fields, *database,
                           sourceSelection(selection, columns, goodsItem,
                                           firstRowJoin(u"wzdm"_s, u"g"_s, u"code"_s, u"l.wz_code"_s))) < 0) {
        grobalsForm->error_db(history_.kind->headerTable + u".db"_s);
        grobalsForm->error_db(history_.kind->linesTable + u".db"_s);
        return -1;
    }

    // The price of one unit after discount, and the partner's full name.
    db::Selection prices;
    // A null unit price is listed as 0: work rows priced 12.5 and null become 12.5 and 0. A
    // partner code without a master row gives a null name, but the row stays.
    prices.columns = {u"p.Date1"_s, u"p.Wz_name"_s, u"p.Wz_type"_s, u"p.Wz_unit"_s,
                      u"coalesce(%1,0)"_s.arg(history_.unitPrice),
                      partnerNameOf(history_.partner, u"p."_s + history_.partnerField), u"p.Name1"_s,
                      u"p.Department"_s};
    // Rows went into the emptied work table in report order, so its rowid repeats the order of
    // date, document and line without sorting on those fields again.
    prices.rest = u"from %1 p order by p.rowid"_s.arg(history_.workTable);
    const int copied = db::insertSelected(*database, history_.pricesTable,
                                          {u"Date1"_s, u"Wz_name"_s, u"Wz_type"_s, u"Wz_unit"_s, u"Wz_price"_s,
                                           history_.partnerField, u"Name1"_s, u"Department"_s},
                                          *database, prices);
    if (copied < 0) grobalsForm->error_db(history_.workTable + u".db"_s);
    return copied;
}

}  // namespace frames
