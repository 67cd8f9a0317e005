#include "frames/journal_report.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/query.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace frames {

namespace {

// The alias a field's value has inside the journal's statement.
QString aliasOf(const QString& field) { return field.toLower(); }

}  // namespace

ReportDescriptor journalReport(const JournalDescriptor& journal) {
    ReportDescriptor d;
    QueryDescriptor& q = d.query;
    q.objectName = journal.objectName;
    q.caption = journal.caption;
    q.kind = journal.kind;
    q.resultTable = journal.resultTable;
    q.errorTable = journal.sources.front().lines + u".db"_s;  // the journal reads the lines
    q.partner = journal.partner;
    q.filters = {partnerFilter(journal.partner, journal.partnerCaption)};
    if (journal.warehouseFilter) q.filters.push_back(warehouseFilter());
    q.columns = journal.columns;
    q.showsToday = true;
    q.print = journal.print;

    // By date and goods code whichever sort is chosen; within them a sale (1) before a return (-1), then
    // by remark when that sort is chosen, else as the documents and their lines were saved.
    d.sort = ReportSort{u"sortBox"_s, u"排序方式"_s, {{u"商品代码"_s, QString()}, {u"备注"_s, u"s.remark"_s}}};
    d.order = {u"s.date1"_s, u"s.wz_code"_s, u"s.side desc"_s, u"s.header_row"_s, u"s.line_row"_s};
    d.sortPosition = 3;
    // A line stays when its code, name or specification holds the text.
    d.keyword = ReportKeyword{journal.keywordControl, u"查询商品"_s,
                              {u"l.wz_code"_s, goodsOfLine(u"name"_s), goodsOfLine(u"shape"_s)}, false,
                              journal.keywordInputMethodOff};
    d.totals = {{u"All_MoneyEdit"_s, u"合计金额"_s, journal.moneyField, 2}, {u"all_numEdit"_s, u"合计数量"_s, u"Wz_num"_s, -1, ReportTotal::Aggregate::QuantitySum}};
    d.progress = ReportProgress{journal.progressLabel};
    d.fileColumns = journal.fileColumns;
    d.sources = journal.sources;
    return d;
}

JournalForm::JournalForm(JournalDescriptor journal, QWidget* parent)
    : ReportForm(journalReport(journal), parent), journal_(std::move(journal)) {
    if (!journal_.note.isEmpty()) {
        auto* note = new QLabel(journal_.note, this);
        note->setObjectName(u"noteLabel"_s);
        // Under the filters, above the buttons.
        if (auto* top = qobject_cast<QVBoxLayout*>(layout())) top->insertWidget(1, note);
    }
}

int JournalForm::fill(const QuerySelection& selection) {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return -1;
    step();
    std::vector<SourceColumn> columns;
    QStringList fields;
    db::Selection lines;
    for (const JournalField& f : journal_.fields) {
        fields << f.field;
        switch (f.from) {
        case JournalField::From::Line:
            columns.push_back({f.expression, aliasOf(f.field), f.signedValue});
            lines.columns << u"s."_s + aliasOf(f.field);
            break;
        case JournalField::From::Goods: lines.columns << u"w."_s + f.expression; break;
        case JournalField::From::Partner: lines.columns << u"p."_s + f.expression; break;
        }
    }
    // What finds the goods and the partner, and orders the list without being listed: which side a line is
    // on, and the order it was saved in.
    const PartnerDescriptor& partner = journal_.partner;
    columns.push_back({u"l.wz_code"_s, u"goods_code"_s});
    columns.push_back({u"h."_s + partner.headerField, u"partner_code"_s});
    columns.push_back({u"1"_s, u"side"_s, true});
    columns.push_back({u"h.rowid"_s, u"header_row"_s});
    columns.push_back({u"l.rowid"_s, u"line_row"_s});
    // One statement: the lines of every source under the filters and the keyword, each joined once to the
    // first goods row and the first partner row of its codes, in the journal's order.
    lines.rest = u"from (%1) s %2 %3 order by %4"_s.arg(
        sourceLines(selection, columns, lines.bound), firstRowJoin(u"wzdm"_s, u"w"_s, u"code"_s, u"s.goods_code"_s),
        firstRowJoin(partner.masterTable, u"p"_s, partner.codeField, u"s.partner_code"_s), orderTerms());
    const int copied = db::insertSelected(*database, journal_.resultTable, fields, *database, lines);
    if (copied < 0) {
        // The statement names every table it reads.
        for (const ReportSource& source : journal_.sources) {
            grobalsForm->error_db(source.headers + u".db"_s);
            grobalsForm->error_db(source.lines + u".db"_s);
        }
    }
    return copied;
}

JournalPrintForm::Labels JournalPrintForm::labelsOf(const JournalDescriptor& journal, DocumentQueryForm& form) {
    return queryListValues(form, journal.moneyField);
}

PrintLayout JournalPrintForm::layout(const JournalDescriptor& journal, const Labels& labels) {
    PrintLayout layout = queryListLayout(journal.caption, journal.caption, labels, {});
    // One header line: the boxes follow the range.
    layout.header = {queryRangeLine(labels)};
    layout.header.front().push_back({journal.printPartnerCaption, labels.partner, journal.warehouseFilter ? 50.0 : 0.0});
    if (journal.warehouseFilter) layout.header.front().push_back({u"仓库："_s, labels.warehouse});
    layout.columns = journal.printColumns;
    layout.totals = moneyTotalLines(journal.totalLabel, journal.totalInWordsLabel, labels.total.toDouble());
    layout.totals.push_back(printDateLine(labels));
    return layout;
}

JournalPrintForm::JournalPrintForm(const JournalDescriptor& journal, const Labels& labels) {
    QStringList fields;
    for (const PrintColumn& column : journal.printColumns) fields << column.field;
    // The form's name with "print" before "Form": "show_lszprintForm".
    makeList(journal.objectName.chopped(4) + u"printForm"_s, journal.resultTable, fields, layout(journal, labels));
}

}  // namespace frames
