/*
 * Reads the goods and the print title from the database and lays them out as a paged list. open()
 * fills the row store and the title and then calls build(), and the text export, page count and
 * preview all work on the one report that build() leaves behind. That report points at the row
 * store instead of holding the rows, so both must stay in the same object. The constructor already
 * builds a layout, with no rows and an empty title, so there is a report even before open() has
 * succeeded.
 */
#include "twzdmprintform.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_print.h"
#include "frames/report_preview.h"
#include "platform/db/currency.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/report/render.h"
#include "platform/report/textexport.h"
#include "platform/ui/dialogs.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr double kTitleHeightMm = 14.0;
constexpr double kGridTitleHeightMm = 8.0;
constexpr double kRowHeightMm = 7.0;
constexpr double kFooterHeightMm = 9.0;
constexpr double kDateWidthMm = 40.0;

const report::FontDescriptor kTitleFont = report::FontDescriptor::of(16, true);
const report::FontDescriptor kGridFont = report::FontDescriptor::of(9);
const report::FontDescriptor kBodyFont = report::FontDescriptor::of(10);

const QString kListName = u"商品资料"_s;

// Prices as money: two decimals; nothing stays empty.
QString moneyCell(const QVariant& value) {
    // A null price is told apart from zero: null gives an empty cell, 0 gives "0.00" and 12.5
    // gives "12.50".
    if (!value.isValid() || value.isNull()) return QString();
    return QString::number(db::roundHalfEven(value.toDouble(), 2), 'f', 2);
}

db::Database* printDatabase() { return TgrobalsForm::vaxolTemp(); }

}  // namespace

TwzdmprintForm::TwzdmprintForm() { build(); }

bool TwzdmprintForm::open() {
    db::Database* database = printDatabase();
    if (!database) {
        ui::Dialogs::current().inform(u"数据库出错,恢复原来数据库"_s);
        return false;
    }
    db::Query goods(*database, u"select code, name, type, short, shape, units, area, ck_inprice, jj_inprice, "
                               u"ck_show from wzdm order by rowid"_s);
    // A failed query and a failed read of its rows both end here, before the title or the layout
    // has been touched.
    if (!goods.exec() || !frames::readRows(goods, rows_)) {
        ui::Dialogs::current().inform(goods.errorText());
        return false;
    }
    db::Query title(*database, u"select userunit from userunit order by rowid limit 1"_s);
    if (!title.exec()) {
        ui::Dialogs::current().inform(title.errorText());
        return false;
    }
    // An empty `userunit` table is no error; the title is then the list name alone.
    titlename_ = (title.eof() ? QString() : title.value(0).asString()) + kListName;
    // The layout made by the constructor carries the empty title, so it is built again now that
    // the title is known.
    build();
    return true;
}

void TwzdmprintForm::build() {
    report::Report& r = report_;
    // The bands are filled by adding items, so each build starts from a fresh report; otherwise a
    // second build would add every item again.
    r = report::Report{};
    r.name = kListName;
    r.paper = report::Paper::a4Landscape();
    r.data = &rows_;
    const double width = r.paper.widthMm - r.margins.leftMm - r.margins.rightMm;

    r.title.heightMm = kTitleHeightMm;
    // The date's 40 mm is left free on both sides, not just on the right, which keeps the title
    // centred on the printable width.
    r.title.add(report::Item::label(QRectF(kDateWidthMm, 0, width - 2 * kDateWidthMm, kTitleHeightMm), titlename_))
        .align(Qt::AlignHCenter)
        .withFont(kTitleFont);
    r.title.add(report::Item::label(QRectF(width - kDateWidthMm, 0, kDateWidthMm, kTitleHeightMm),
                                    os::Clock::today().toString(u"yyyy-MM-dd"_s)))
        .align(Qt::AlignRight | Qt::AlignBottom)
        .withFont(kBodyFont);

    // The widths add up to 277, which on the 297 mm of A4 landscape leaves 20 for the two side
    // margins; widening one column means narrowing another. "进仓均价" has no moneyCell, so it is not
    // cut to two decimals like the other two prices.
    const std::vector<report::GridColumn> columns = {
        {u"商品代码"_s, 34, u"code"_s},
        {u"商品名称"_s, 44, u"name"_s},
        {u"商品类别"_s, 28, u"type"_s},
        {u"商品简称"_s, 24, u"short"_s},
        {u"商品规格"_s, 28, u"shape"_s},
        {u"单位"_s, 14, u"units"_s},
        {u"产地"_s, 30, u"area"_s},
        {u"进仓价格 "_s, 25, u"ck_inprice"_s, Qt::AlignRight, moneyCell},
        {u"进仓均价"_s, 25, u"jj_inprice"_s, Qt::AlignRight},
        {u"建议售价"_s, 25, u"ck_show"_s, Qt::AlignRight, moneyCell},
    };
    report::addGrid(r.columnHeader, 0, kGridTitleHeightMm, r.detail, 0, kRowHeightMm, 0, columns, kGridFont);
    r.columnHeader.heightMm = kGridTitleHeightMm;
    r.detail.heightMm = kRowHeightMm;

    r.pageFooter.heightMm = kFooterHeightMm;
    r.pageFooter.add(report::Item::line(0, 1, width));
    r.pageFooter.add(report::Item::label(QRectF(0, 2, width / 2, kFooterHeightMm - 2),
                                         TgrobalsForm::get_print_label1()))
        .withFont(kBodyFont);
    // The page number differs from page to page, so it is an expression worked out from the
    // context, not a fixed label.
    r.pageFooter
        .add(report::Item::expressionOf(QRectF(width / 2, 2, width / 2, kFooterHeightMm - 2),
                                        [](const report::Context& c) { return u"第%1页"_s.arg(c.pageNumber()); }))
        .align(Qt::AlignRight)
        .withFont(kBodyFont);
}

QString TwzdmprintForm::text() const { return report::exportText(report_); }

int TwzdmprintForm::pageCount() const { return report::pageCount(report_); }

void TwzdmprintForm::preview(QWidget* parent) { frames::previewReport(report_, kObjectName, kListName, parent); }

bool TwzdmprintForm::exportTextAsked() { return frames::exportReportTextAsked(report_); }
