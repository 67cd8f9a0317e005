// Every registered document form and query form against the delivered tables: what its descriptor stores, loads
// or searches is a column of its table, every control a check or a stored column names is on the form, every
// total a header field stores is one the form keeps, and every line amount it declares is one figure in C++
// and in SQL.
#include "app/makers.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "frames/document_entry.h"
#include "frames/document_query.h"
#include "kinds/document_total.h"
#include "platform/db/query.h"
#include "support/app_fixture.h"

#include <QDialog>
#include <QSet>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <string>

using namespace Qt::StringLiterals;

namespace {

class DescriptorCheck : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        registerAllLaunchers();
    }
    static bool hasColumn(db::Database* database, const QString& table, const QString& column) {
        const db::TableDef* def = database ? database->tableDef(table) : nullptr;
        return def && def->indexOf(column) >= 0;
    }
    void checkEntry(frames::DocumentEntryForm& form) {
        const frames::EntryDescriptor& d = form.descriptor();
        db::Database* temp = TgrobalsForm::vaxolTemp();
        using R = frames::HeaderField::Role;
        for (const frames::HeaderField& f : d.headerFields) {
            if (!f.column.isEmpty()) {
                EXPECT_TRUE(hasColumn(&database(), d.headerTable(), f.column)) << f.column.toStdString();
            }
            if (!f.control.isEmpty()) {
                EXPECT_NE(form.control(f.control), nullptr) << f.control.toStdString();
            }
            if (f.role == R::Total) {
                EXPECT_LT(size_t(f.total), d.totals.size()) << f.column.toStdString();
            }
        }
        for (const frames::KindChoice& c : d.kindChoices) {
            EXPECT_EQ(c.kind->headerTable, d.kind->headerTable) << c.caption.toStdString();
            EXPECT_NE(form.control(c.control), nullptr) << c.control.toStdString();
        }
        for (const frames::LineColumn& c : d.columns)
            if (!c.calculated) {
                EXPECT_TRUE(hasColumn(temp, d.scratchTable, c.field)) << c.field.toStdString();
            }
        using L = frames::SavedLineColumn::Source;
        for (const frames::SavedLineColumn& c : d.savedLineColumns) {
            SCOPED_TRACE(c.column.toStdString());
            if (c.source != L::Loaded) {
                EXPECT_TRUE(hasColumn(&database(), d.linesTable(), c.column));
            }
            if (c.source == L::Header) {
                EXPECT_NE(form.control(c.scratchField), nullptr);
            }
            if ((c.source == L::Scratch && !c.amount) || c.source == L::Loaded) {
                EXPECT_TRUE(hasColumn(temp, d.scratchTable, c.scratchField)) << c.scratchField.toStdString();
            }
        }
        for (const kinds::CheckGroup& group : d.checkGroups())
            for (const kinds::Check& c : group.checks)
                if (!c.control.isEmpty()) {
                    EXPECT_NE(form.control(c.control), nullptr) << c.message.toStdString();
                }
        for (const frames::EntryTotal& t : d.totals) EXPECT_NE(form.control(t.control), nullptr) << t.control.toStdString();
    }
    // Each registered entry form, made and given to `check` under its launcher key; a query form to `query`.
    void forEachForm(const std::function<void(const QString&, frames::DocumentEntryForm&)>& check,
                     const std::function<void(const QString&, frames::DocumentQueryForm&)>& query = {}) {
        for (const launchers::Command& command : launchers::table().commands) {
            if (command.formKey.isEmpty() || !launchers::hasForm(command.formKey)) continue;
            const std::unique_ptr<QDialog> form = launchers::makeForm(command.formKey);
            ASSERT_NE(form, nullptr);
            SCOPED_TRACE(command.formKey.toStdString());
            if (auto* entry = dynamic_cast<frames::DocumentEntryForm*>(form.get())) check(command.formKey, *entry);
            else if (auto* q = dynamic_cast<frames::DocumentQueryForm*>(form.get()); q && query) query(command.formKey, *q);
        }
    }
    void checkQuery(frames::DocumentQueryForm& form) {
        const frames::QueryDescriptor& q = form.descriptor();
        db::Database* temp = TgrobalsForm::vaxolTemp();
        for (const frames::QueryFilter& f : q.filters) {
            SCOPED_TRACE(f.caption.toStdString());
            EXPECT_TRUE(hasColumn(&database(), q.headerTable(), f.column)) << f.column.toStdString();
            if (!f.controlName.isEmpty()) {
                EXPECT_NE(form.findChild<QWidget*>(f.controlName), nullptr);
            }
            if (!f.checkBox.isEmpty()) {
                EXPECT_NE(form.findChild<QWidget*>(f.checkBox), nullptr);
            }
        }
        for (const frames::QueryColumn& c : q.columns) {
            SCOPED_TRACE(c.field.toStdString());
            EXPECT_TRUE(hasColumn(temp, q.resultTable, c.field));
            // A report that fills its result table itself (a price history) names no header field.
            if (c.source == frames::QueryColumn::Source::Header && !c.headerField.isEmpty()) {
                EXPECT_TRUE(hasColumn(&database(), q.headerTable(), c.headerField)) << c.headerField.toStdString();
            }
        }
    }
};

TEST_F(DescriptorCheck, EveryRegisteredKindAndQueryNamesWhatExists) {
    QSet<QString> entries, queries;
    forEachForm(
        [&](const QString& key, frames::DocumentEntryForm& entry) {
            checkEntry(entry);
            entries << key;
        },
        [&](const QString& key, frames::DocumentQueryForm& query) {
            checkQuery(query);
            queries << key;
        });
    // The walk reached the forms it is about.
    for (const char* key : {"in", "togf", "buy1", "show", "out", "in_fk", "show_sk"})
        EXPECT_TRUE(entries.contains(QString::fromLatin1(key))) << key;
    for (const char* key : {"in_cx", "togf_cx", "buy1_cx", "show_cx"})
        EXPECT_TRUE(queries.contains(QString::fromLatin1(key))) << key;
}

// A line amount is declared once, with its rule and its SQL: on lines with a tax, a discount of 0 or none, a
// negative quantity, a figure at a rounding edge and an empty operand, both give the same figure over a line
// alias and over the bare columns, and nothing together. A field a stored document is loaded into by SQL holds
// the amount the form computes and keeps for it, and a settled kind stores as its total the amount every
// statement that values its documents sums.
TEST_F(DescriptorCheck, EveryLineAmountIsOneFigureInTheProgramAndInItsSql) {
    std::map<std::string, kinds::Amount> amounts;  // by name: one declaration under each
    const auto declared = [&](const kinds::Amount& a, const QString& where) {
        if (!a) return;
        SCOPED_TRACE(where.toStdString());
        ASSERT_NE(a.name, nullptr);
        ASSERT_NE(a.sql, nullptr);
        const auto [it, added] = amounts.emplace(a.name, a);
        EXPECT_TRUE(added || it->second == a) << a.name << " names two declarations";
    };
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    QSet<QString> loaded, settled;
    forEachForm([&](const QString& key, frames::DocumentEntryForm& form) {
        const frames::EntryDescriptor& d = form.descriptor();
        for (const frames::LineColumn& c : d.columns) declared(c.calculated, key + u" column "_s + c.field);
        for (const frames::SavedLineColumn& c : d.savedLineColumns) declared(c.amount, key + u" saved "_s + c.column);
        for (const frames::EntryTotal& t : d.totals) declared(t.amount, key + u" total "_s + t.control);
        if (d.lineRules)
            for (const kinds::LineRules::KeptAmount& k : d.lineRules->kept) declared(k.amount, key + u" kept "_s + k.field);

        for (const frames::SavedLineColumn& c : d.savedLineColumns) {
            if (c.source != frames::SavedLineColumn::Source::Loaded) continue;
            SCOPED_TRACE(c.scratchField.toStdString());
            ASSERT_TRUE(c.amount);
            loaded << key;
            for (const frames::LineColumn& shown : d.columns)
                if (shown.calculated && same(shown.field, c.scratchField)) {
                    EXPECT_TRUE(shown.calculated == c.amount) << shown.calculated.name << " shown, " << c.amount.name << " loaded";
                }
            bool kept = false;
            if (d.lineRules)
                for (const kinds::LineRules::KeptAmount& k : d.lineRules->kept)
                    if (same(k.field, c.scratchField)) {
                        kept = true;
                        EXPECT_TRUE(k.amount == c.amount) << k.amount.name << " kept, " << c.amount.name << " loaded";
                    }
            EXPECT_TRUE(kept) << "a loaded field no rule keeps";
        }
        if (const kinds::Amount total = kinds::totalLineAmount(*d.kind)) {
            for (const frames::HeaderField& f : d.headerFields) {
                if (f.role != frames::HeaderField::Role::Total || size_t(f.total) >= d.totals.size()) continue;
                settled << key;
                EXPECT_TRUE(d.totals[size_t(f.total)].amount == total)
                    << f.column.toStdString() << " stores " << d.totals[size_t(f.total)].amount.name << ", not "
                    << total.name;
            }
        }
    });
    for (const DocumentKind& kind : documentKinds()) declared(kinds::totalLineAmount(kind), kind.key);
    EXPECT_TRUE(loaded.contains(u"show"_s));
    for (const char* key : {"in", "togf", "show", "toxf"}) EXPECT_TRUE(settled.contains(QString::fromLatin1(key))) << key;
    for (const char* name : {"inboundAfterDiscount", "salesLineMoney", "orderTax", "issueLineMoney", "quantityOrZero"})
        EXPECT_TRUE(amounts.contains(name)) << name;

    // quantity, price, tax rate, discount, kept amount; NaN: empty.
    const double e = std::numeric_limits<double>::quiet_NaN();
    const struct Sample {
        double num, price, tax, rate, kept;
    } samples[] = {
        {10, 10, 17, 90, 90},         // taxed, discounted
        {3, 2.5, e, e, e},            // no tax, no discount, nothing kept
        {3, 2.5, 0, 0, 7.5},          // a discount of 0 is none
        {-2, 7.35, 13, 85, -12.5},    // a returned quantity
        {0.125, 1, 0, 100, 0.12},     // half a cent: to the even cent
        {1.005, 0.3333, 6, 95.5, 0},  // places beyond money's
        {e, 5, 17, 90, e},            // no quantity
        {4, e, 17, 90, e},            // no price
    };
    db::Database& database = *TgrobalsForm::vaxolTemp();
    ASSERT_TRUE(db::Query(database, u"create temp table amount_lines (wz_num DOUBLE, wz_price MONEY, tax_rate DOUBLE, "
                                    u"rate DOUBLE, wz_money MONEY)"_s)
                    .exec());
    for (const Sample& s : samples) {
        db::Query insert(database, u"insert into amount_lines values (:n,:p,:t,:r,:k)"_s);
        const std::pair<QString, double> values[] = {
            {u"n"_s, s.num}, {u"p"_s, s.price}, {u"t"_s, s.tax}, {u"r"_s, s.rate}, {u"k"_s, s.kept}};
        for (const auto& [name, v] : values)
            insert.bind(name, std::isnan(v) ? QVariant() : QVariant(v));
        ASSERT_TRUE(insert.exec());
    }
    for (const auto& [name, amount] : amounts) {
        SCOPED_TRACE(name);
        for (const QString& alias : {u"l"_s, QString()}) {
            const QString table = alias.isEmpty() ? u"amount_lines"_s : u"amount_lines "_s + alias;
            db::Query q(database, u"select %1, wz_num as Wz_num, wz_price as Wz_price, tax_rate as Tax_rate, rate as Rate, "
                                  u"wz_money as Wz_money from %2 order by rowid"_s.arg(amount.over(alias), table));
            ASSERT_TRUE(q.exec()) << amount.over(alias).toStdString();
            const kinds::LineValues::Names names = kinds::LineValues::namesOf(q, 1);
            size_t row = 0;
            for (; !q.eof(); ++row) {
                SCOPED_TRACE(row);
                const std::optional<double> rule = amount(kinds::LineValues::ofRow(q, names, 1));
                const db::Value sql = q.value(0);
                ASSERT_EQ(rule.has_value(), !sql.isNull()) << amount.over(alias).toStdString();
                if (rule) {
                    EXPECT_DOUBLE_EQ(*rule, sql.asFloat());
                }
                if (!q.next()) {
                    ASSERT_TRUE(q.eof()) << q.errorText().toStdString();
                }
            }
            EXPECT_EQ(row, std::size(samples));
        }
    }
}

}  // namespace
