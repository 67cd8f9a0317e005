#include "frames/document_entry.h"

#include "core/grobals/quantity.h"
#include "core/grobals/tgrobals.h"
#include "frames/document_entry_grid.h"
#include "frames/document_entry_shared.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace frames {

using namespace entry_shared;

namespace {

// Whether the goods master holds `code`, whole (a code wider than its column is none). A look-up that
// fails is told, and holds nothing.
bool goodsStored(const QString& code) {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database || !database->fitsColumn(u"wzdm"_s, u"code"_s, code)) return false;
    db::Query q(*database, u"select 1 from wzdm where code=:id1 limit 1"_s);
    q.bind(u"id1"_s, code);
    if (!q.exec()) {
        grobalsForm->error_db(u"wzdm"_s);
        return false;
    }
    return !q.eof();
}

const QString kUnknownGoods = u"在商品资料里没有"_s;

// The import's report, each line of unknown goods named after it with its code: the clerk puts the goods in
// and imports again, or corrects the file, code by code.
QString reportOfImport(const csv::ImportResult& result, const QString& before) {
    QString said = csv::importReport(result, before);
    for (const csv::LineNote& n : result.passedOver)
        if (n.reason == kUnknownGoods) said += u"\n第%1行的%2%3%4"_s.arg(n.line).arg(n.column, n.value, n.reason);
    return said;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// File columns

std::vector<LineCsvColumn> goodsCsvColumns(std::vector<LineCsvColumn> own) {
    std::vector<LineCsvColumn> columns{
        {u"商品代码"_s, u"Wz_code"_s},
        {u"商品名称"_s, u"Wz_name"_s},
        {u"商品规格"_s, u"Wz_type"_s},
        {u"计量单位"_s, u"Wz_unit"_s},
        {u"单价"_s, u"Wz_price"_s, true, 0.0},
        {u"数量"_s, u"Wz_num"_s, true, 0.0},
    };
    columns.insert(columns.end(), own.begin(), own.end());
    columns.push_back({u"备注"_s, u"Remark"_s});
    return columns;
}

LineCsvColumn taxRateCsvColumn() { return {u"税率(％)"_s, u"Tax_rate"_s, true, 0.0}; }

LineCsvColumn discountCsvColumn(const QString& title) { return {title, u"Rate"_s, true, 100.0}; }

// ---------------------------------------------------------------------------------------------------------
// Export and import

void DocumentEntryForm::out_dataBitBtnClick() {
    DBGrid1->commitEditing();
    const std::optional<std::vector<kinds::LineValues>> shown = lines();
    if (!shown) return;  // told
    if (std::ranges::all_of(*shown, [this](const kinds::LineValues& line) { return line.text(desc_.goodsField).isEmpty(); })) {
        ui::Dialogs::current().inform(desc_.texts.nothingToExport);
        return;
    }
    csv::Format format;
    format.keyTitle = desc_.csvKeyTitle;
    for (const LineCsvColumn& c : desc_.csvColumns) format.columns.push_back({c.title, c.field});
    QList<QStringList> rows;
    for (const kinds::LineValues& line : *shown) {
        QStringList values;
        for (const LineCsvColumn& c : desc_.csvColumns) values << csv::valueText(line.value(c.field));
        rows << values;
    }
    // A cancelled dialog says nothing, a file not written says why: done only once the file is written.
    if (csv::exportRows(format, rows).written() && !desc_.texts.exportDone.isEmpty())
        ui::Dialogs::current().inform(desc_.texts.exportDone);
}

void DocumentEntryForm::in_dataBitBtnClick() {
    if (!linesEditable()) return;
    // The kind's own words end every import; after one that read its file they begin its report.
    auto done = qScopeGuard([this] {
        if (!desc_.texts.importDone.isEmpty()) ui::Dialogs::current().inform(desc_.texts.importDone);
    });
    csv::Format format;
    format.keyTitle = desc_.csvKeyTitle;
    for (const LineCsvColumn& c : desc_.csvColumns) format.columns.push_back({c.title, c.field});
    std::vector<kinds::DraftRow> imported;
    QSet<QString> goodsCame;
    const csv::ImportResult result = csv::importFile(format, [&](const QStringList& values) -> csv::RowVerdict {
        kinds::DraftRow row;
        for (size_t i = 0; i < desc_.csvColumns.size(); ++i) {
            const LineCsvColumn& c = desc_.csvColumns[i];
            const QString text = values.value(int(i));
            if (c.field.compare(desc_.goodsField, Qt::CaseInsensitive) == 0) {
                if (text.isEmpty()) return {csv::RowOutcome::PassedOver, int(i), u"为空"_s};
                if (desc_.csvGoodsOnce && goodsCame.contains(text))
                    return {csv::RowOutcome::PassedOver, int(i), u"在前面的行里已经有了"_s};
                // A line is a line of goods the goods master holds: stock is never posted for others.
                if (!goodsStored(text)) return {csv::RowOutcome::PassedOver, int(i), kUnknownGoods};
                goodsCame.insert(text);
            }
            QVariant v = text;
            if (c.number) {
                if (text.trimmed().isEmpty()) v = c.whenEmpty;
                else if (TgrobalsForm::isfloat(text)) v = text.trimmed().toDouble();
                else return {csv::RowOutcome::Failed, int(i), u"不是数字"_s};
                if (c.field.compare(desc_.quantityField, Qt::CaseInsensitive) == 0) v = quantity::rounded(v.toDouble());
            }
            row << qMakePair(c.field, v);
        }
        imported.push_back(std::move(row));
        return csv::RowOutcome::Saved;
    });
    // A cancelled dialog, a refused or unreadable file: the lines shown stay.
    if (!result.completed()) return;
    // An import that fails midway leaves the lines as they were before it.
    kinds::OneAction action(scratch_.database());
    const kinds::DraftOutcome outcome = draftLines().importLines(imported);
    bool ok = outcome.done();
    if (ok) linesImported();
    ok = endAction(action, ok);
    scratch_.close();  // opened again on the lines as they are now
    openTold(scratch_);
    tell(outcome);
    if (ok) {
        done.dismiss();
        ui::Dialogs::current().inform(reportOfImport(result, desc_.texts.importDone));
    }
}

}  // namespace frames
