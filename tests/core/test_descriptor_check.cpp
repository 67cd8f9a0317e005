// Every registered document form and query form against the delivered tables: what its descriptor stores, loads
// or searches is a column of its table, every control a check or a stored column names is on the form, and every
// total a header field stores is one the form keeps.
#include "app/makers.h"
#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "frames/document_entry.h"
#include "frames/document_query.h"
#include "support/app_fixture.h"

#include <QDialog>
#include <QSet>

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
    for (const launchers::Command& command : launchers::table().commands) {
        if (command.formKey.isEmpty() || !launchers::hasForm(command.formKey)) continue;
        const std::unique_ptr<QDialog> form = launchers::makeForm(command.formKey);
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(command.formKey.toStdString());
        if (auto* entry = dynamic_cast<frames::DocumentEntryForm*>(form.get())) {
            checkEntry(*entry);
            entries << command.formKey;
        } else if (auto* query = dynamic_cast<frames::DocumentQueryForm*>(form.get())) {
            checkQuery(*query);
            queries << command.formKey;
        }
    }
    // The walk reached the forms it is about.
    for (const char* key : {"in", "togf", "buy1", "show", "out", "in_fk", "show_sk"})
        EXPECT_TRUE(entries.contains(QString::fromLatin1(key))) << key;
    for (const char* key : {"in_cx", "togf_cx", "buy1_cx", "show_cx"})
        EXPECT_TRUE(queries.contains(QString::fromLatin1(key))) << key;
}

}  // namespace
