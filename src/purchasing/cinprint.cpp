#include "purchasing/cinprint.h"

#include "core/grobals/tgrobals.h"
#include "frames/document_entry.h"
#include "platform/db/currency.h"
#include "purchasing/cinprint1.h"
#include "purchasing/cinprint3.h"
#include "purchasing/cinstore.h"

using namespace Qt::StringLiterals;

namespace {

// The line's discount rate as printed: a stored 0 (or nothing) is shown as 100, as the note form shows it.
QString rateOf(bool storedLines) {
    return storedLines ? u"(case when coalesce(l.Rate, 0)=0 then 100 else l.Rate end)"_s : u"l.Rate"_s;
}

QString goodsLookUp(const QString& field) {
    return u"(select w.%1 from wzdm w where w.code=l.Wz_code order by w.rowid limit 1)"_s.arg(field);
}

bool readLines(db::Database& database, const InboundPrintValues& values, report::MemoryDataSource& rows) {
    QString statement = u"select l.Code as Code, l.Wz_code as Wz_code, l.Wz_num as WZ_NUM, l.Wz_price as WZ_PRICE, "
                        u"l.Tax_rate as Tax_rate, %1 as Rate, l.Remark as Remark, %2 as wz_name1, %3 as wz_type1, "
                        u"%4 as wz_unit from %5 l"_s.arg(rateOf(values.storedLines), goodsLookUp(u"name"_s),
                                                         goodsLookUp(u"shape"_s), goodsLookUp(u"units"_s),
                                                         db::canonicalTableName(values.linesTable));
    if (values.storedLines) {
        statement += u" where l.code=:id1"_s;
    }
    statement += u" order by l.rowid"_s;
    db::Query query(database, statement);
    if (values.storedLines) {
        query.bind(u"id1"_s, values.code);
    }
    report::MemoryDataSource read;
    if (!query.exec() || !frames::readRows(query, read)) {
        return false;
    }
    QStringList fields = read.fields();
    fields << u"Wz_Money"_s << u"all_money"_s;
    rows = report::MemoryDataSource(fields);
    for (int row = 0; row < read.rowCount(); ++row) {
        QVariantList values;
        for (const QString& field : read.fields()) {
            values << read.value(row, field);
        }
        const double num = read.value(row, u"WZ_NUM"_s).toDouble();
        const double price = read.value(row, u"WZ_PRICE"_s).toDouble();
        const double tax = read.value(row, u"Tax_rate"_s).toDouble();
        const double rate = read.value(row, u"Rate"_s).toDouble();
        const double before = num * price * (1 + tax / 100);
        // Printed to the four decimals of a money amount, as the stored lines keep them.
        values << db::roundHalfEven(before, 4) << db::roundHalfEven(before * rate / 100, 4);
        rows.addRow(values);
    }
    return true;
}

}  // namespace

InboundNoteData InboundNoteData::read(const InboundPrintValues& values) {
    InboundNoteData note;
    note.lines = std::make_unique<report::MemoryDataSource>();
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    db::Database* scratch = grobalsForm ? grobalsForm->vaxolTemp() : nullptr;
    if (!database || !scratch) {
        note.ok = false;
        return note;
    }

    db::Query header(*database, u"select h.code, h.store, h.input_name, h.name1, h.\"explain\", "
                                u"(select g.unitname from gfdm g where g.code=h.gfdm order by g.rowid limit 1) "
                                u"as supplier from in_name h where h.code=:id1 order by h.rowid limit 1"_s);
    header.bind(u"id1"_s, values.code);
    if (!header.exec()) {
        grobalsForm->error_db(u"in_name.db"_s);
        note.ok = false;
        return note;
    }
    if (!header.eof()) {
        note.stored = true;
        note.code = header.value(0).asString();
        note.store = header.value(1).asString();
        note.inputName = header.value(2).asString();
        note.name1 = header.value(3).asString();
        note.explain = header.value(4).asString();
        note.supplierName = header.value(5).asString();
    }
    header.close();

    db::Query company(*database, u"select address, email, tel, fax from mycompany order by rowid limit 1"_s);
    if (!company.exec()) {
        grobalsForm->error_db(u"mycompany"_s);
        note.ok = false;
        return note;
    }
    if (!company.eof()) {
        note.companyAddress = company.value(0).asString();
        note.companyEmail = company.value(1).asString();
        note.companyTel = company.value(2).asString();
        note.companyFax = company.value(3).asString();
    }
    company.close();

    if (!readLines(values.storedLines ? *database : *scratch, values, *note.lines)) {
        grobalsForm->error_db(values.linesTable);
        note.ok = false;
    }
    return note;
}

InboundPrintValues storedInboundNote(const QString& code) {
    InboundPrintValues values;
    values.code = code;
    values.linesTable = u"in_all"_s;
    values.storedLines = true;
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    if (!database) {
        return values;
    }
    db::Query header(*database, u"select h.department, h.date1, "
                                u"(select g.unitname from gfdm g where g.code=h.gfdm order by g.rowid limit 1) "
                                u"from in_name h where h.code=:id1 order by h.rowid limit 1"_s);
    header.bind(u"id1"_s, code);
    if (header.exec() && !header.eof()) {
        values.departmentText = header.value(0).asString();
        values.date1 = header.value(1).asDate();
        values.supplierText = header.value(2).asString();
    }
    header.close();
    // The totals as the note form makes them: over the line values, each total rounded once.
    db::Query totals(*database, u"select sum(l.wz_num*l.wz_price*(1+coalesce(l.tax_rate, 0)/100.0)), "
                                u"sum(l.wz_num*l.wz_price*(1+coalesce(l.tax_rate, 0)/100.0)*%1/100.0) "
                                u"from in_all l "
                                u"where l.code=:id1"_s.arg(rateOf(true)));
    totals.bind(u"id1"_s, code);
    if (totals.exec() && !totals.eof()) {
        values.totalBefore = db::roundHalfEven(totals.value(0).asFloat(), 2);
        values.totalAfter = db::roundHalfEven(totals.value(1).asFloat(), 2);
    }
    return values;
}

void InboundPrintout::make(const QString& objectName, const InboundPrintValues& values,
                           frames::PrintLayout (*layout)(const InboundNoteData&, const InboundPrintValues&)) {
    InboundNoteData note = InboundNoteData::read(values);
    ok_ = note.ok;
    frames::PrintLayout built = layout(note, values);
    printout_ = std::make_unique<frames::DocumentPrintout>(objectName, std::move(built), std::move(note.lines));
}

TinprintForm::TinprintForm(const InboundPrintValues& values) { make(u"inprintForm"_s, values, layout); }

frames::PrintLayout TinprintForm::layout(const InboundNoteData& note, const InboundPrintValues& values) {
    frames::PrintLayout layout;
    layout.caption = u"进仓单打印"_s;
    layout.title = frames::printTitle(u"进仓单"_s);
    layout.paper = report::Paper::a4Portrait();
    layout.header = {
        {{u"本单位地址："_s, note.companyAddress, 120}, {u"e-mail："_s, note.companyEmail}},
        {{u"本单位电话："_s, note.companyTel, 120}, {u"传真："_s, note.companyFax}},
        {{u"进仓单号"_s, note.code, 70}, {u"进仓仓库："_s, note.store, 50}, {u"进货单位"_s, note.supplierName}},
    };
    layout.columns = {
        {u"商品名称"_s, u"wz_name1"_s, 30},
        {u"商品规格"_s, u"wz_type1"_s, 22},
        {u"单位"_s, u"wz_unit"_s, 12},
        {u"数量"_s, u"WZ_NUM"_s, 15, Qt::AlignRight},
        {u"单价"_s, u"WZ_PRICE"_s, 17, Qt::AlignRight},
        {u"税率(%)"_s, u"Tax_rate"_s, 15, Qt::AlignRight},
        {u"折扣前金额"_s, u"Wz_Money"_s, 22, Qt::AlignRight},
        {u"折扣(%)"_s, u"Rate"_s, 15, Qt::AlignRight},
        {u"折扣后金额"_s, u"all_money"_s, 22, Qt::AlignRight},
        {u"备注"_s, u"Remark"_s, 20},
    };
    layout.totals = {
        {{u"折扣前金额合计："_s, frames::moneyText(values.totalBefore), 75},
         {u"折扣前金额合计(大写)："_s, GrobalsEnvironment::SmallTOBig(values.totalBefore)}},
        {{u"折扣后金额合计："_s, frames::moneyText(values.totalAfter), 75},
         {u"折扣后金额合计(大写)："_s, GrobalsEnvironment::SmallTOBig(values.totalAfter)}},
        {{u"开单人："_s, note.inputName, 60}, {u"经手人："_s, note.name1, 60}, {u"备注："_s, note.explain}},
    };
    layout.signer = GrobalsEnvironment::get_print_label1();
    layout.footer = GrobalsEnvironment::get_print_label();
    return layout;
}

bool printInboundNote(InboundLayout layout, const InboundPrintValues& values, QWidget* parent) {
    std::unique_ptr<InboundPrintout> printout;
    switch (layout) {
        case InboundLayout::A4:
            printout = std::make_unique<TinprintForm>(values);
            break;
        case InboundLayout::Small:
            GrobalsEnvironment::SetPaperHeight(140);
            printout = std::make_unique<Tinprint1Form>(values);
            break;
        case InboundLayout::SmallUse:
            GrobalsEnvironment::SetPaperHeight(140);
            printout = std::make_unique<Tinprint3Form>(values);
            break;
    }
    if (!printout->ok()) {
        return false;
    }
    printout->preview(parent);
    return true;
}

bool printStoredInboundNote(InboundLayout layout, const QString& code, QWidget* parent) {
    return printInboundNote(layout, storedInboundNote(code), parent);
}

InboundPrintValues inboundPrintValues(frames::DocumentEntryForm& form) {
    InboundPrintValues values;
    values.code = form.number();
    values.linesTable = form.scratch().tableName();
    values.totalBefore = form.total(0);
    values.totalAfter = form.total(1);
    values.supplierText = form.partnerName();
    values.departmentText = form.department();
    values.date1 = form.documentDate();
    return values;
}

void registerInboundPrintRoutines() {
    const std::pair<QString, InboundLayout> routines[] = {
        {TinForm::kPrintForm, InboundLayout::A4},
        {TinForm::kPrint22x14Form, InboundLayout::Small},
        {TinForm::kPrint3Form, InboundLayout::SmallUse},
    };
    for (const auto& [printForm, layout] : routines) {
        frames::registerPrintRoutine(printForm, [layout](frames::DocumentEntryForm& form) {
            printInboundNote(layout, inboundPrintValues(form), &form);
        });
    }
}
