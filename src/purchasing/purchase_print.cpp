/*
 * Gathers what a purchase document or a query list prints and wraps it in a document printout. For
 * a document, the entry form's values are copied first, then the header and company record are
 * read from the main database and the lines from the temporary one, and only then is the layout
 * made. A list needs just its result table and the labels taken from the query form. Read failures
 * end in an ok flag, which callers ask before they preview.
 */
#include "purchasing/purchase_print.h"

#include "core/grobals/tgrobals.h"
#include "platform/db/currency.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace {

// Gives a subquery for one field of the goods master, to be set into the select of the lines. As a
// subquery limited to one row it neither drops a line whose goods code is unknown (the field is
// then null) nor doubles a line whose code occurs twice: the lowest rowid wins. The field name
// goes into the SQL as text, so pass fixed column names only.
QString goodsLookUp(const QString& field) {
    return u"(select w.%1 from wzdm w where w.code=l.Wz_code order by w.rowid limit 1)"_s.arg(field);
}

// The scratch lines with their goods data and amounts; false when the table could not be read.
bool readLines(db::Database& scratch, const PurchasePrintValues& values, report::MemoryDataSource& rows) {
    db::Query query(scratch, u"select l.*, %1 as wz_name1, %2 as wz_type1, %3 as wz_unit from %4 l order by l.rowid"_s.arg(
                                 goodsLookUp(u"name"_s), goodsLookUp(u"shape"_s), goodsLookUp(u"units"_s),
                                 db::canonicalTableName(values.scratchTable)));
    if (!query.exec()) return false;
    QStringList fields;
    for (int i = 0; i < query.fieldCount(); ++i) fields << query.fieldName(i);
    // Counted before the amount fields are appended, because only these first columns exist in the
    // query; the rest are computed for each row.
    const int stored = int(fields.size());
    for (const PrintedAmount& a : values.amounts) fields << a.field;
    rows = report::MemoryDataSource(fields);
    for (; !query.eof(); query.next()) {
        QHash<QString, db::Value> byField;
        QVariantList row;
        for (int i = 0; i < stored; ++i) {
            const db::Value value = query.value(i);
            // Keyed in lower case, so Wz_num is found as wz_num by the amount rules.
            byField.insert(fields[i].toLower(), value);
            // Null stays an empty cell and does not become 0. Money is passed on as a plain
            // double.
            if (value.isNull()) row << QVariant();
            else if (value.type() == db::FieldType::Money) row << value.asFloat();
            else row << value.variant();
        }
        const frames::LineValues line(byField);
        for (const PrintedAmount& a : values.amounts) {
            // A line without an amount, or an amount without a function, prints an empty cell.
            // Others are rounded with ties to the even digit: 0.03125 gives 0.0312 and 0.09375
            // gives 0.0938.
            const std::optional<double> amount = a.amount ? a.amount(line) : std::nullopt;
            // Printed to the four decimals of a money amount, as a stored line keeps it.
            row << (amount ? QVariant(db::roundHalfEven(*amount, 4)) : QVariant());
        }
        rows.addRow(row);
    }
    // The loop also ends when fetching fails, so the error text is checked here; otherwise a list
    // cut short would pass as complete.
    return query.errorText().isEmpty();
}

}  // namespace

PurchasePrintValues purchasePrintValues(frames::DocumentEntryForm& form, std::vector<PrintedAmount> amounts) {
    PurchasePrintValues values;
    values.number = form.number();
    values.headerTable = form.descriptor().headerTable;
    values.scratchTable = form.scratch().tableName();
    values.amounts = std::move(amounts);
    // One total for each total in the form's descriptor, in that order, since layouts pick them by
    // position.
    for (size_t i = 0; i < form.descriptor().totals.size(); ++i) values.totals.push_back(form.total(int(i)));
    values.partnerText = form.partnerName();
    return values;
}

PurchasePrintData PurchasePrintData::read(const PurchasePrintValues& values) {
    PurchasePrintData data;
    // Created before anything can fail, so that lines is never null in the result, even when ok is
    // false.
    data.lines = std::make_unique<report::MemoryDataSource>();
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    db::Database* scratch = grobalsForm ? grobalsForm->vaxolTemp() : nullptr;
    if (!database || !scratch) {
        data.ok = false;
        return data;
    }
    // Shows the error for the table and moves data out, so a caller must return the result at once
    // and not touch data again.
    auto failed = [&](const QString& table) {
        grobalsForm->error_db(table);
        data.ok = false;
        return std::move(data);
    };

    // The column explain is quoted because EXPLAIN is an SQL keyword. The table name is set in as
    // text, while the number is bound.
    db::Query header(*database, u"select input_name, name1, \"explain\" from %1 where code=:id1 order by rowid limit 1"_s.arg(
                                    values.headerTable));
    header.bind(u"id1"_s, values.number);
    if (!header.exec()) return failed(values.headerTable + u".db"_s);
    // No stored row is not an error: a document not saved yet prints with these fields empty.
    if (!header.eof()) {
        data.inputName = header.value(0).asString();
        data.name1 = header.value(1).asString();
        data.explain = header.value(2).asString();
    }
    header.close();

    db::Query company(*database, u"select address, email, tel, fax from mycompany order by rowid limit 1"_s);
    if (!company.exec()) return failed(u"mycompany"_s);
    if (!company.eof()) {
        data.companyAddress = company.value(0).asString();
        data.companyEmail = company.value(1).asString();
        data.companyTel = company.value(2).asString();
        data.companyFax = company.value(3).asString();
    }
    company.close();

    if (!readLines(*scratch, values, *data.lines)) return failed(values.scratchTable + u".db"_s);
    return data;
}

PurchasePrintout::PurchasePrintout(const QString& objectName, const PurchasePrintValues& values, Layout layout) {
    PurchasePrintData data = PurchasePrintData::read(values);
    ok_ = data.ok;
    // The layout is made even when reading failed, from whatever was read, so printout_ is always
    // set and ok_ alone tells whether it is worth showing. It must come before the next line,
    // which moves the lines out of data.
    frames::PrintLayout built = layout(data, values);
    printout_ = std::make_unique<frames::DocumentPrintout>(objectName, std::move(built), std::move(data.lines));
}

std::vector<frames::PrintLine> PurchasePrintout::companyLines(const PurchasePrintData& data) {
    return {
        {{u"本单位地址："_s, data.companyAddress, 120}, {u"e-mail："_s, data.companyEmail}},
        {{u"本单位电话："_s, data.companyTel, 120}, {u"传真："_s, data.companyFax}},
    };
}

// Returns a row source in every case, empty if there is no database, so the caller can build its
// printout without a null check. Table and field names go into the SQL as text and must be fixed
// names. A null ok is allowed.
std::unique_ptr<report::MemoryDataSource> resultListRows(const QString& table, const QStringList& fields, bool* ok) {
    auto rows = std::make_unique<report::MemoryDataSource>();
    db::Database* database = grobalsForm ? grobalsForm->vaxolTemp() : nullptr;
    bool read = false;
    if (database) {
        db::Query query(*database, u"select %1 from %2 order by rowid"_s.arg(fields.join(u", "_s), table));
        read = query.exec() && frames::readRows(query, *rows);
    }
    if (!read && grobalsForm) grobalsForm->error_db(table);
    if (ok) *ok = read;
    return rows;
}

ListLabels ListLabels::of(frames::DocumentQueryForm& form) {
    ListLabels labels;
    labels.firstDay = form.firstDay();
    labels.lastDay = form.lastDay();
    labels.warehouse = form.warehouseText();
    labels.supplier = form.partnerText();
    labels.person = form.personText();
    labels.printDate = os::Clock::today();
    return labels;
}

frames::PrintField listRangeFrom(const ListLabels& labels) {
    return {u"查询日期： 从"_s, labels.firstDay.toString(u"yyyy-MM-dd"_s), 60};
}

frames::PrintField listRangeTo(const ListLabels& labels) {
    return {u"到"_s, labels.lastDay.toString(u"yyyy-MM-dd"_s), 40};
}

frames::PrintLayout documentListLayout(const QString& caption, const QString& title, const ListLabels& labels,
                                       std::vector<frames::PrintField> filters) {
    frames::PrintLayout layout;
    layout.caption = caption;
    layout.title = frames::printTitle(title);
    layout.paper = report::Paper::a4Portrait();
    // The range takes the first header line and the caller's filters share the second.
    layout.header = {{listRangeFrom(labels), listRangeTo(labels)}, std::move(filters)};
    layout.columns = {
        {u"日期"_s, u"Date1"_s, 26},
        {u"单据号"_s, u"Code"_s, 34},
        {u"仓库"_s, u"Store"_s, 30},
        {u"进货单位"_s, u"Gfmc"_s, 66},
        {u"经手人"_s, u"Name1"_s, 30},
    };
    layout.totals = {{{u"打印日期："_s, labels.printDate.toString(u"yyyy-MM-dd"_s)}}};
    layout.signer = GrobalsEnvironment::get_print_label1();
    layout.footer = GrobalsEnvironment::get_print_label();
    return layout;
}

DocumentListPrintout::DocumentListPrintout(const QString& objectName, const QString& table, frames::PrintLayout layout) {
    // These five names must cover the fields of the columns in documentListLayout, which are
    // looked up in these rows. The call sets ok_.
    auto rows = resultListRows(table, {u"Date1"_s, u"Code"_s, u"Store"_s, u"Gfmc"_s, u"Name1"_s}, &ok_);
    printout_ = std::make_unique<frames::DocumentPrintout>(objectName, std::move(layout), std::move(rows));
}
