/*
 * Reads a document or a query result out of the database, lays it out as a banded report, and
 * previews, prints or exports that report. Rows are first copied into a memory source, by
 * readForPrint for one document and by readResultRows for a list. DocumentPrintout then takes the
 * source with a PrintLayout and fills the report's bands once, in its constructor; text, page
 * count, PDF and preview all work from that finished report. The report holds a bare pointer to
 * rows the printout owns, so the rows must last as long as the report does.
 */
#include "frames/document_print.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_query.h"
#include "frames/report_preview.h"
#include "platform/os/clock.h"
#include "platform/db/currency.h"
#include "platform/db/gbk.h"
#include "platform/report/render.h"
#include "platform/report/textexport.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/progress.h"

#include <QPrintPreviewDialog>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace frames {

namespace {

// The heights of a printout's bands and lines.
struct Spacing {
    // Millimetres, as are the others; this one is the whole page header band, which holds the
    // title alone.
    double title;
    // One line of captioned fields, and also the signature line under the totals.
    double line;
    double gridTitle;
    double row;
    double pageFooter;
};
constexpr Spacing kFullSheet{12.0, 7.0, 8.0, 7.0, 8.0};
// A half sheet (22 x 14 and the like) is set closer, so that a document of five lines takes one sheet with its
// totals and signatures.
constexpr Spacing kHalfSheet{9.0, 5.5, 6.0, 6.0, 6.0};
// Inclusive, and compared with the height alone: a sheet 140 mm high is set closer, one of 297 mm
// is not, whatever their widths.
constexpr double kHalfSheetMaxHeightMm = 150.0;

const Spacing& spacingFor(const report::Paper& paper) {
    return paper.heightMm <= kHalfSheetMaxHeightMm ? kHalfSheet : kFullSheet;
}
// A caption takes as much room as the text export gives it (one column of 2 mm per GBK byte), and at least
// its printed width, so a caption never runs into its value on paper.
constexpr double kMmPerByte = 2.0;
// What keeps a field's text clear of the caption after it.
constexpr double kFieldGapMm = 3.0;

// Captions and values are both measured and drawn in this font. Drawing them in another one would
// make the widths worked out in addLine wrong.
const report::FontDescriptor kBodyFont = report::FontDescriptor::of(10);
const report::FontDescriptor kGridFont = report::FontDescriptor::of(9);
const report::FontDescriptor kTitleFont = report::FontDescriptor::of(16, true);

// Never negative, even when the margins together exceed the paper.
double contentWidth(const PrintLayout& layout) {
    return std::max(0.0, layout.paper.widthMm - layout.margins.leftMm - layout.margins.rightMm);
}

// Lays one line of captioned fields across the width from height y and answers the height it took. Each
// field takes the width it is given unless its caption and text need more: no text of a field reaches into
// the next caption, whatever the values printed. What such a field needs beyond its width is taken from the
// room the other fields of the line leave unused, so the line keeps within the width; a field that still
// would run past it goes on to a line of its own below.
double addLine(report::Band& band, double y, double width, double lineHeight, const PrintLine& line) {
    // Fields with a width of zero or less divide equally what the fixed ones leave. On a width of
    // 190, fields of 60, 40 and 0 give the last one 90; if the fixed ones already fill the line
    // the share is 0, and such a field gets just its need.
    double fixed = 0.0;
    int shared = 0;
    for (const PrintField& field : line) {
        if (field.widthMm > 0.0) {
            fixed += field.widthMm;
        } else {
            ++shared;
        }
    }
    const double share = shared > 0 ? std::max(0.0, width - fixed) / shared : 0.0;

    struct Placing {
        double caption;  // the caption's box
        double text;     // the value's printed width
        double need;     // caption and text, and the gap before the next field
        double width;
    };
    std::vector<Placing> placing;
    double wanted = 0.0;
    double spare = 0.0;
    for (size_t i = 0; i < line.size(); ++i) {
        const PrintField& field = line[i];
        Placing p;
        // A caption of five Chinese characters is ten GBK bytes, so its box is 20 mm unless the
        // printed text is wider. A field without a caption starts with its value at once.
        p.caption = field.caption.isEmpty() ? 0.0
                                            : std::max(db::gbkWidth(field.caption) * kMmPerByte,
                                                       report::textWidthMm(field.caption, kBodyFont));
        p.text = report::textWidthMm(field.value, kBodyFont);
        // The gap counts only between a printed value and a following field; an empty value or the
        // last field of the line needs none.
        p.need = p.caption + p.text + (p.text > 0.0 && i + 1 < line.size() ? kFieldGapMm : 0.0);
        p.width = std::max(field.widthMm > 0.0 ? field.widthMm : share, p.need);
        wanted += p.width;
        spare += p.width - p.need;
        placing.push_back(p);
    }
    // Room unused by one field makes room for another's long text.
    if (wanted > width && spare > 0.0) {
        // The share of the spare room to give up, the same for each field, so none falls below its
        // need. On a width of 100, a field of 60 needing 30 and one of 60 needing 60 want 120 with
        // 30 spare: two thirds of the spare is taken, leaving 40 and 60.
        const double taken = std::min(wanted - width, spare) / spare;
        for (Placing& p : placing) p.width -= (p.width - p.need) * taken;
    }

    const double top = y;
    double x = 0.0;
    for (size_t i = 0; i < line.size(); ++i) {
        const PrintField& field = line[i];
        const Placing& p = placing[i];
        // The first field on a line never wraps, since a new line would give it no more room. The
        // gap is left out of the test because it may hang over the edge harmlessly, and the tiny
        // allowance keeps rounding in the narrowing above from forcing a wrap. Fields after a
        // wrapped one follow it on the new line.
        if (x > 0.0 && x + p.caption + p.text > width + 1e-9) {
            x = 0.0;
            y += lineHeight;
        }
        if (p.caption > 0.0) {
            band.add(report::Item::label(QRectF(x, y, p.caption, lineHeight), field.caption)).withFont(kBodyFont);
        }
        const double valueWidth = p.width - p.caption;
        if (valueWidth > 0.0) {
            band.add(report::Item::label(QRectF(x + p.caption, y, valueWidth, lineHeight), field.value))
                .withFont(kBodyFont);
        }
        x += p.width;
    }
    // Includes the lines added by wrapping, so the caller can stack the next line below. A line
    // without fields still takes one line's height.
    return y - top + lineHeight;
}

}  // namespace

// The first userunit row goes before the document's name. Without a database, on a failed query or
// with an empty table the name stands alone, so a title never stops a printout.
QString printTitle(const QString& documentName) {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) {
        return documentName;
    }
    db::Query query(*database, u"select userunit from userunit order by rowid limit 1"_s);
    if (!query.exec() || query.eof()) {
        return documentName;
    }
    return query.value(0).asString() + documentName;
}

QString printText(const QVariant& value) { return report::plainText(value); }

// Rounded to two decimals as a number first, then made into text the same way as other printed
// values.
QString moneyText(double amount) { return report::plainText(db::roundHalfEven(amount, 2)); }

// The query must have been executed already. The former contents of rows are replaced even on
// failure: it then has the query's fields and whatever rows were read before the error.
bool readRows(db::Query& query, report::MemoryDataSource& rows) {
    QStringList fields;
    for (int i = 0; i < query.fieldCount(); ++i) {
        fields << query.fieldName(i);
    }
    rows = report::MemoryDataSource(fields);
    if (!query.errorText().isEmpty()) {
        return false;
    }
    // A list of thousands of rows takes a while to read; its count is not known beforehand.
    ui::ProgressTask progress(u"正在准备打印，请稍候…"_s);
    // An executed query stands on its first row already, so the row is used before next is called;
    // calling next first would lose it.
    for (bool onRow = !query.eof(); onRow; onRow = query.next()) {
        progress.step();
        QVariantList values;
        values.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            const db::Value value = query.value(i);
            if (value.isNull()) {
                // An empty place is still added, since values are matched to fields by position.
                values << QVariant();
            } else if (value.type() == db::FieldType::Money) {
                // Money is handed on as a plain double, so the report and the line amounts can
                // calculate with it.
                values << value.asFloat();
            } else {
                values << value.variant();
            }
        }
        rows.addRow(values);
    }
    // The loop ends alike at the last row and at a read error; only the error text tells them
    // apart.
    return query.errorText().isEmpty();
}

namespace {

// A subquery on the outer line's alias l, not a join: a code entered twice in wzdm would double
// the printed line in a join, and an unknown one would drop it. Here the first match is taken, and
// no match gives null.
QString goodsLookUp(const QString& field) {
    return u"(select w.%1 from wzdm w where w.code=l.Wz_code order by w.rowid limit 1)"_s.arg(field);
}

// Reads into a source of its own and fills rows only when the whole read succeeded, so on failure
// the caller's rows stay as they were.
bool readLines(db::Database& database, const PrintReading& reading, const PrintedLines& source,
               report::MemoryDataSource& rows) {
    QStringList columns;
    // Stored lines may keep a value under another column than unstored ones. Either way it is
    // given the name f.name, so layouts and amounts need not know which table was read.
    for (const PrintReading::Field& f : reading.lineFields)
        columns << u"%1 as %2"_s.arg(source.stored && !f.storedAs.isEmpty() ? f.storedAs : f.expression, f.name);
    columns << goodsLookUp(u"name"_s) + u" as wz_name1"_s << goodsLookUp(u"shape"_s) + u" as wz_type1"_s
            << goodsLookUp(u"units"_s) + u" as wz_unit"_s;
    // Both texts go in with one arg call, so a percent sign inside the column list is not taken
    // for a place to fill.
    QString statement = u"select %1 from %2 l"_s.arg(columns.join(u", "_s), db::canonicalTableName(source.linesTable));
    // The stored table holds the lines of many documents and is narrowed by number; an unstored
    // document's table is read whole.
    if (source.stored) statement += u" where l.code=:id1"_s;
    db::Query query(database, statement + u" order by l.rowid"_s);
    if (source.stored) query.bind(u"id1"_s, source.number);
    report::MemoryDataSource read;
    if (!query.exec() || !readRows(query, read)) return false;
    // Calculated amounts come after the fields read, in the order of reading.amounts; the values
    // below are appended in that same order.
    QStringList fields = read.fields();
    for (const auto& amount : reading.amounts) fields << amount.first;
    rows = report::MemoryDataSource(fields);
    for (int row = 0; row < read.rowCount(); ++row) {
        QVariantList values;
        kinds::LineValues line;
        for (const QString& field : read.fields()) {
            const QVariant v = read.value(row, field);
            values << v;
            // All fields of the row are set before the first amount is calculated. The amounts
            // themselves are not set, so one cannot build on another.
            line.set(field, db::Value(v, db::FieldType::Other));
        }
        // Printed to the four decimals of a money amount, as the stored lines keep them.
        for (const auto& amount : reading.amounts) {
            // An amount with no function, or one that answers nothing for this line, is left null
            // and not zero.
            const std::optional<double> a = amount.second ? amount.second(line) : std::nullopt;
            values << (a ? QVariant(db::roundHalfEven(*a, 4)) : QVariant());
        }
        rows.addRow(values);
    }
    return true;
}

}  // namespace

// Reads header, partner name, company and lines, in that order, and stops at the first failure
// before the lines. lines is allocated at the start, so it can be used even when ok is false. A
// header that is not found is no error: stored is simply not set.
PrintedDocument readForPrint(const PrintReading& reading, const PrintedLines& source) {
    PrintedDocument doc;
    doc.lines = std::make_unique<report::MemoryDataSource>();
    db::Database* database = TgrobalsForm::vaxol();
    db::Database* scratch = TgrobalsForm::vaxolTemp();
    // Both connections are demanded up front, though the lines come from just one of them.
    if (!database || !scratch) {
        doc.ok = false;
        return doc;
    }

    QStringList columns;
    for (const QString& c : reading.headerColumns) columns << u"h."_s + db::quotedName(c);
    // Added last, so its place in the result equals the number of header columns; the read below
    // relies on that. As a subquery it leaves the header row in place when the partner is unknown.
    if (reading.partner)
        columns << u"(select p.%1 from %2 p where p.%3=h.%4 order by p.rowid limit 1)"_s.arg(
            db::quotedName(reading.partner->nameField), db::quotedName(reading.partner->masterTable),
            db::quotedName(reading.partner->codeField), db::quotedName(reading.partner->headerField));
    // With neither header columns nor a partner there is nothing to select, and the statement
    // would not be valid.
    if (!columns.isEmpty()) {
        db::Query header(*database, u"select %1 from %2 h where h.code=:id1 order by h.rowid limit 1"_s.arg(
                                        columns.join(u','), db::quotedName(reading.headerTable)));
        header.bind(u"id1"_s, source.number);
        if (!header.exec()) {
            grobalsForm->error_db(reading.headerTable + u".db"_s);
            doc.ok = false;
            return doc;
        }
        if (!header.eof()) {
            doc.stored = true;
            for (int i = 0; i < reading.headerColumns.size(); ++i)
                doc.header.insert(reading.headerColumns[i], header.value(i).asString());
            if (reading.partner) doc.header.insert(u"partner"_s, header.value(int(reading.headerColumns.size())).asString());
        }
    }

    if (!readCompany(*database, doc.company)) {
        doc.ok = false;
        return doc;
    }

    if (!readLines(source.stored ? *database : *scratch, reading, source, *doc.lines)) {
        grobalsForm->error_db(source.linesTable);
        doc.ok = false;
    }
    return doc;
}

// False only when the query fails. An empty table counts as success and leaves company without
// these entries.
bool readCompany(db::Database& database, QHash<QString, QString>& company) {
    db::Query q(database, u"select address, email, tel, fax from mycompany order by rowid limit 1"_s);
    if (!q.exec()) {
        grobalsForm->error_db(u"mycompany"_s);
        return false;
    }
    if (!q.eof()) {
        // Same order as the select above, since values are fetched by position.
        const char* fields[] = {"address", "email", "tel", "fax"};
        for (int i = 0; i < 4; ++i) company.insert(QLatin1String(fields[i]), q.value(i).asString());
    }
    return true;
}

// Calculates each line's amount afresh and sums it without rounding; documentTotal is applied
// once, to the sum. Lines without an amount add nothing. The function is called untested, so it
// must be set.
double printedTotal(const report::MemoryDataSource& lines, const kinds::LineAmount& amount) {
    double sum = 0;
    for (int row = 0; row < lines.rowCount(); ++row) {
        kinds::LineValues line;
        for (const QString& field : lines.fields()) line.set(field, db::Value(lines.value(row, field), db::FieldType::Other));
        if (const std::optional<double> a = amount(line)) sum += *a;
    }
    return kinds::documentTotal(sum);
}

// The total is asked of the form only when a field is named; otherwise values.total keeps its
// initial value.
QueryListValues queryListValues(DocumentQueryForm& form, const QString& totalField) {
    QueryListValues values;
    values.firstDay = form.firstDay();
    values.lastDay = form.lastDay();
    values.warehouse = form.warehouseText();
    values.partner = form.partnerText();
    values.person = form.personText();
    values.printDate = os::Clock::today();
    if (!totalField.isEmpty()) values.total = form.resultSum(totalField);
    return values;
}

// Reads a query's result table from the scratch database, in the order its rows were inserted. Any
// failure, a missing database included, is reported here, so callers need only pass the result on.
bool readResultRows(const QString& resultTable, const QStringList& fields, report::MemoryDataSource& rows) {
    db::Database* database = TgrobalsForm::vaxolTemp();
    bool ok = false;
    if (database) {
        db::Query query(*database, u"select %1 from %2 order by rowid"_s.arg(fields.join(u", "_s), resultTable));
        ok = query.exec() && readRows(query, rows);
    }
    if (!ok && grobalsForm) grobalsForm->error_db(resultTable);
    return ok;
}

DocumentPrintout::DocumentPrintout(QString objectName, PrintLayout layout,
                                   std::unique_ptr<report::DataSource> lines)
    : objectName_(std::move(objectName)), layout_(std::move(layout)), lines_(std::move(lines)) {
    // A printout without rows gets an empty source, so that the report always has data to point
    // at.
    if (!lines_) {
        lines_ = std::make_unique<report::MemoryDataSource>();
    }
    build();
}

// Called once, from the constructor, after lines_ is set. Each step adds items to the bands, so a
// second call would print everything twice.
void DocumentPrintout::build() {
    report::Report& r = report_;
    r.name = layout_.caption;
    r.paper = layout_.paper;
    r.margins = layout_.margins;
    r.data = lines_.get();
    const double width = contentWidth(layout_);
    const Spacing& space = spacingFor(layout_.paper);

    r.pageHeader.heightMm = space.title;
    r.pageHeader.add(report::Item::label(QRectF(0, 0, width, space.title), layout_.title))
        .align(Qt::AlignHCenter)
        .withFont(kTitleFont);

    // Runs down the band: each header line starts where the last one ended, wrapped lines
    // included, and the grid's titles come beneath them.
    double y = 0.0;
    for (const PrintLine& line : layout_.header) {
        y += addLine(r.columnHeader, y, width, space.line, line);
    }
    if (!layout_.columns.empty()) {
        double total = 0.0;
        for (const PrintColumn& column : layout_.columns) {
            total += column.widthMm;
        }
        // Columns wider than the paper are narrowed alike, so the grid never runs off the page.
        const double scale = total > width && total > 0.0 ? width / total : 1.0;
        // Only ever narrowed: columns totalling 380 mm on a width of 190 are halved, so one of 60
        // becomes 30, while a narrow grid keeps its widths.
        std::vector<report::GridColumn> grid;
        for (const PrintColumn& column : layout_.columns) {
            grid.emplace_back(column.title, column.widthMm * scale, column.field, column.alignment);
        }
        // Titles go into the column header at y and cells into the detail band at its top, from
        // one list of columns, which keeps them aligned.
        report::addGrid(r.columnHeader, y, space.gridTitle, r.detail, 0, space.row, 0, grid, kGridFont);
        y += space.gridTitle;
        r.detail.heightMm = space.row;
    }
    r.columnHeader.heightMm = y;

    y = 0.0;
    for (const PrintLine& line : layout_.totals) {
        y += addLine(r.summary, y, width, space.line, line);
    }
    // Signer and footer share one line, half the width each. If both are empty, no room is kept
    // for them.
    if (!layout_.signer.isEmpty() || !layout_.footer.isEmpty()) {
        r.summary.add(report::Item::label(QRectF(0, y, width / 2, space.line), layout_.signer))
            .withFont(kBodyFont);
        r.summary.add(report::Item::label(QRectF(width / 2, y, width / 2, space.line), layout_.footer))
            .align(Qt::AlignRight)
            .withFont(kBodyFont);
        y += space.line;
    }
    r.summary.heightMm = y;

    r.pageFooter.heightMm = space.pageFooter;
    // Starts 1 mm down and is 1 mm shorter, so it stays within the band.
    r.pageFooter.add(report::Item::pageNumber(QRectF(0, 1, width, space.pageFooter - 1), layout_.pageNumberPrefix))
        .align(Qt::AlignHCenter)
        .withFont(kBodyFont);
}

QString DocumentPrintout::text() const { return report::exportText(report_); }

int DocumentPrintout::pageCount() const { return report::pageCount(report_); }

bool DocumentPrintout::exportPdf(const QString& path) const { return report::exportPdf(report_, path); }

void DocumentPrintout::preview(QWidget* parent) { previewReport(report_, objectName_, layout_.caption, parent); }

bool DocumentPrintout::exportTextAsked() { return exportReportTextAsked(report_); }

void previewReport(const report::Report& report, const QString& objectName, const QString& title, QWidget* parent) {
    report::PreviewHooks hooks;
    hooks.showModal = [](QDialog& dialog) { return ui::Dialogs::current().execModal(dialog); };
    hooks.tell = [](const QString& text) { ui::Dialogs::current().inform(text); };
    // Holds the report by reference. That is sound because the dialog keeping the hook is shown
    // modally and destroyed before this function returns.
    hooks.exportText = [&report] { exportReportTextAsked(report); };
    // The pages of a long list take a while to draw, for the preview and again for the print.
    hooks.drawing = [](report::Drawing what, int pages, const report::DrawPages& draw) {
        ui::ProgressTask progress(what == report::Drawing::Print ? u"正在打印，请稍候…"_s : u"正在生成预览，请稍候…"_s, pages);
        // The progress lives until draw returns, and is told after drawing how many pages are done
        // out of the count given above.
        draw([&progress](int drawn) { progress.advance(drawn); });
    };
    // Owned here although it has a parent, so each preview is freed on return instead of piling up
    // under the parent; Qt takes a deleted child off its parent's list.
    std::unique_ptr<QPrintPreviewDialog> dialog(report::makePreviewDialog(report, parent, std::move(hooks)));
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    ui::Dialogs::current().execModal(*dialog);
}

// False both when the user cancels and when writing fails; only the failure is told, as the cancel
// was the user's own choice.
bool exportReportTextAsked(const report::Report& report) {
    ui::FileRequest request;
    request.filter = u"文本文件|*.txt"_s;
    request.defaultSuffix = u"txt"_s;
    const std::optional<QString> path = ui::Dialogs::current().saveFileName(request);
    if (!path) {
        return false;
    }
    if (!report::exportTextFile(report, *path)) {
        ui::Dialogs::current().inform(u"不能写入文件 "_s + *path);
        return false;
    }
    return true;
}

// Replaces any earlier printout. One is built even when ok is false, so the caller has to look at
// ok_ to know whether the rows are complete.
void PrintForm::make(const QString& objectName, PrintLayout layout, std::unique_ptr<report::DataSource> rows, bool ok) {
    ok_ = ok;
    printout_ = std::make_unique<DocumentPrintout>(objectName, std::move(layout), std::move(rows));
}

void PrintForm::makeList(const QString& objectName, const QString& resultTable, const QStringList& fields,
                         PrintLayout layout) {
    auto rows = std::make_unique<report::MemoryDataSource>();
    // Must come before the rows are moved into make.
    const bool read = readResultRows(resultTable, fields, *rows);
    make(objectName, std::move(layout), std::move(rows), read);
}

// The first caption is 13 GBK bytes, so it takes at least 26 of its 60 mm and leaves up to 34 for
// the day.
PrintLine queryRangeLine(const QueryListValues& labels) {
    return {{u"查询日期： 从"_s, labels.firstDay.toString(u"yyyy-MM-dd"_s), 60},
            {u"到"_s, labels.lastDay.toString(u"yyyy-MM-dd"_s), 40}};
}

// No width is given, so the field takes the whole line.
PrintLine printDateLine(const QueryListValues& labels) {
    return {{u"打印日期："_s, labels.printDate.toString(u"yyyy-MM-dd"_s)}};
}

// Two lines of one field each, figures above words. Only the figures are rounded here; the words
// are made from total as passed.
std::vector<PrintLine> moneyTotalLines(const QString& label, const QString& inWordsLabel, double total) {
    return {{{label, u"￥"_s + moneyText(total) + u"元"_s}}, {{inWordsLabel, TgrobalsForm::SmallTOBig(total)}}};
}

// Columns and totals are left empty for the caller to add before the layout goes to a printout,
// which reads it once. The title is looked up here, so the database should be open by then if the
// unit's name is to appear.
PrintLayout queryListLayout(const QString& caption, const QString& title, const QueryListValues& labels,
                            PrintLine filters) {
    PrintLayout layout;
    layout.caption = caption;
    layout.title = printTitle(title);
    layout.paper = report::Paper::a4Portrait();
    layout.header = {queryRangeLine(labels), std::move(filters)};
    layout.signer = TgrobalsForm::get_print_label1();
    layout.footer = TgrobalsForm::get_print_label();
    return layout;
}

}  // namespace frames
