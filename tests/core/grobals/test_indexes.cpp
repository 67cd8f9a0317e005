// The look-ups that run per line or per save search an index: every statement they run is planned by SQLite
// without a full scan of any table, on the delivered schema.
#include "core/grobals/tgrobals.h"
#include "support/app_fixture.h"

#include <sqlite3.h>
#include <functional>

namespace {

// Shows that the look-ups use indexes by reading SQLite's query plans, so the result depends
// neither on timing nor on the amount of data. plansOf records the SQL that a look-up really
// sends, through the connection's trace hook, and then has each recorded statement explained. The
// test runs a table of labelled look-ups through it and checks the plan steps as text. The hook
// writes into a list local to plansOf, so it must be off before that function returns.
class IndexTest : public AppFixture {
protected:
    // The statements `action` runs on the connection, each with SQLite's plan for it, one line per step.
    QStringList plansOf(const std::function<void()>& action) {
        QStringList statements;
        // SQLite takes a plain function pointer, so the lambda captures nothing and gets the list
        // through its context argument. sqlite3_sql returns the text with its placeholders, which
        // can be prepared again without values.
        auto trace = [](unsigned, void* context, void* statement, void*) {
            static_cast<QStringList*>(context)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
            return 0;
        };
        sqlite3* h = database().handle();
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, trace, &statements);
        action();
        // Turned off before the statements are explained. Otherwise the EXPLAIN statements would
        // be recorded too, adding to the list while the loop below walks through it.
        sqlite3_trace_v2(h, 0, nullptr, nullptr);

        QStringList plans;
        for (const QString& sql : statements) {
            const bool dml = sql.startsWith("select", Qt::CaseInsensitive) || sql.startsWith("insert", Qt::CaseInsensitive) ||
                             sql.startsWith("update", Qt::CaseInsensitive);
            if (!dml || sql.contains("pragma_table_info"))
                continue;  // savepoints, and the layer reading a table's columns once
            sqlite3_stmt* st = nullptr;
            const QByteArray explain = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
            EXPECT_EQ(sqlite3_prepare_v2(h, explain.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
            QStringList steps;
            // After a failed prepare st is still null: the loop is skipped, and sqlite3_finalize
            // accepts null.
            while (st && sqlite3_step(st) == SQLITE_ROW)
                steps << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            sqlite3_finalize(st);
            // Each step gets an indented line of its own, so the test can recognise a step that
            // begins with SCAN and not be misled by the SQL text above it.
            plans << sql + "\n    " + steps.join("\n    ");
        }
        return plans;
    }
};

TEST_F(IndexTest, LookUpsSearchAnIndex) {
    // One note line for the stock posting to work on. The other look-ups need no matching rows,
    // since a statement is planned whether or not it finds anything.
    sql("insert into in_all(code,wz_code,wz_num,store) values('2601150001','A',1,'一号仓')");
    // Only the plans of the look-ups are checked here, not their answers.
    const struct {
        const char* label;
        std::function<void()> lookUp;
    } cases[] = {
        {"supplier by full name", [&] { (void)grobalsForm->seek11("gfdm", "unitname", "华东电器"); }},
        {"supplier full name upper-cased", [&] { (void)grobalsForm->seek_upper21("gfdm", "unitname", "华东电器"); }},
        {"customer by full name", [&] { (void)grobalsForm->seek11("xfdm", "unitname", "华东电器"); }},
        {"customer full name upper-cased", [&] { (void)grobalsForm->seek_upper21("xfdm", "unitname", "华东电器"); }},
        {"goods by barcode", [&] { (void)grobalsForm->seek11("wzdm", "txm_code", "6901234567890"); }},
        {"goods barcode upper-cased", [&] { (void)grobalsForm->seek_upper21("wzdm", "txm_code", "6901234567890"); }},
        {"goods code upper-cased", [&] { (void)grobalsForm->seek_upper21("wzdm", "code", "LS-00001"); }},
        {"goods by code", [&] { (void)grobalsForm->seek11("wzdm", "code", "螺丝-00001"); }},
        {"rights of an operator", [&] { (void)grobalsForm->seek3("张三", "in", "录入"); }},
        {"stock of an item in a warehouse", [&] { (void)grobalsForm->seek22("kc_name_all", "code1", "A", "store", "一号仓"); }},
        {"stock of a warehouse", [&] { (void)grobalsForm->seek11("kc_name_all", "store", "一号仓"); }},
        {"stock posting", [&] {
             db::Query query(database());
             EXPECT_TRUE(grobalsForm->kc_post(query, documentKind(DocumentKindId::In), "2601150001", "一号仓"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QStringList plans = plansOf(c.lookUp);
        // A look-up that sent no statement would leave the loop below with nothing to check and
        // pass.
        ASSERT_FALSE(plans.isEmpty());
        for (const QString& plan : plans) {
            // Both checks are needed: a plan of several steps can search an index in one and scan
            // a table in another. Reading a whole index also counts as a scan, because SQLite
            // writes that step as SCAN with USING COVERING INDEX after it.
            EXPECT_TRUE(plan.contains("USING INDEX") || plan.contains("USING COVERING INDEX")) << plan.toStdString();
            EXPECT_FALSE(plan.contains("\n    SCAN ")) << plan.toStdString();
        }
    }
}

}  // namespace
