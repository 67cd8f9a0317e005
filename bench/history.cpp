#include "history.h"

#include "platform/db/database.h"

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <sqlite3.h>
#include <variant>
#include <vector>

namespace history {

namespace {

// The patterns both the statements (through printf) and the helpers use, so the two never disagree.
constexpr const char* GoodsPattern = "螺丝-%05d";
constexpr const char* GoodsNamePattern = "螺丝钉%05d";
constexpr const char* SupplierCodePattern = "C%05d";
constexpr const char* SupplierNamePattern = "供应商%04d有限公司";
constexpr const char* CustomerCodePattern = "K%05d";
constexpr const char* CustomerNamePattern = "客户%04d有限公司";
constexpr const char* StorePattern = "仓库%02d";
constexpr const char* BuyerPattern = "采购员%02d";
const char* const Departments[] = {"采购一部", "采购二部", "采购三部"};
constexpr const char* Category = "螺丝";
constexpr const char* Unit = "只";
constexpr const char* EntryPerson = "超级用户";

using BindValue = std::variant<qint64, double, QByteArray>;
struct Bind {
    const char* name;
    BindValue value;
};

class Runner {
public:
    explicit Runner(sqlite3* h) : h_(h) {}
    const QString& error() const { return error_; }

    bool run(const char* sql, std::initializer_list<Bind> binds = {}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h_, sql, -1, &st, nullptr) != SQLITE_OK) return fail(sql);
        for (const Bind& b : binds) {
            const int at = sqlite3_bind_parameter_index(st, b.name);
            if (at == 0) continue;  // a shape value the statement does not use
            if (const auto* i = std::get_if<qint64>(&b.value)) sqlite3_bind_int64(st, at, *i);
            else if (const auto* d = std::get_if<double>(&b.value)) sqlite3_bind_double(st, at, *d);
            else {
                const QByteArray& text = std::get<QByteArray>(b.value);
                sqlite3_bind_text(st, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE || fail(sql);
    }

    QList<QPair<QByteArray, QByteArray>> pairs(const char* sql) {
        QList<QPair<QByteArray, QByteArray>> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h_, sql, -1, &st, nullptr) != SQLITE_OK) {
            fail(sql);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            out.append({QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                        QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))});
        sqlite3_finalize(st);
        return out;
    }

    qint64 count(const char* sql) {
        sqlite3_stmt* st = nullptr;
        qint64 n = -1;
        if (sqlite3_prepare_v2(h_, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return n;
    }

private:
    bool fail(const char* sql) {
        error_ = QStringLiteral("%1: %2").arg(QString::fromUtf8(sqlite3_errmsg(h_)), QString::fromUtf8(sql));
        return false;
    }
    sqlite3* h_;
    QString error_;
};

QByteArray utf8(const char* s) { return QByteArray(s); }

// The generator's database open; false, with `error` set, when it cannot be.
bool opened(db::Database& database, QString* error) {
    if (database.ensureOpen()) return true;
    if (error) *error = database.lastError();
    return false;
}

// Ends a generator's one transaction: committed when every statement ran, else rolled back with `error` set
// to the first failure.
bool commitOrRollBack(Runner& r, bool ok, QString* error) {
    if (ok) ok = r.run("COMMIT");
    if (!ok) {
        const QString failed = r.error();
        r.run("ROLLBACK");
        if (error) *error = failed;
    }
    return ok;
}

// What a generator made: the documents in `headers`, their lines in `lines`, the stock rows, the time.
void countMade(Runner& r, const char* headers, const char* lines, const QElapsedTimer& clock, Made* made) {
    if (!made) return;
    made->notes = r.count((QByteArray("SELECT count(*) FROM ") + headers).constData());
    made->lines = r.count((QByteArray("SELECT count(*) FROM ") + lines).constData());
    made->stockRows = r.count("SELECT count(*) FROM kc_name_all");
    made->seconds = clock.elapsed() / 1000.0;
}

// Note i (0-based, stored order) falls on day i * days / notes; the first note of day d is the smallest i
// with i * days / notes >= d, which gives the note's place in its day without a window function.
constexpr const char* NotesSql = R"(
WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < :notes - 1),
d(i, dn) AS (SELECT i, (i * :days) / :notes FROM s),
n(i, day, seq) AS (
    SELECT i, date(:firstDay, '+' || dn || ' days'), i - (dn * :notes + :days - 1) / :days + 1 FROM d)
INSERT INTO in_name(code, date1, input_date, name1, input_name, store, gfdm, department, all_money)
SELECT substr(strftime('%Y%m%d', day), 3) || printf('%04d', seq), day, day,
       printf(:buyer, 1 + (i * 7) % :buyers), :entryPerson, printf(:store, 1 + i % :stores),
       printf(:supplier, 1 + (i * 37) % :suppliers),
       CASE (i * 7) % :buyers % 3 WHEN 0 THEN :dept1 WHEN 1 THEN :dept2 ELSE :dept3 END, 0
FROM n ORDER BY i)";

// Line k of the note stored at rowid r: goods 1 + (131 r + 977 k) mod goods (distinct within a note, as
// 977 is prime to the goods count), priced from the goods row, every tenth line at a 95 % discount.
constexpr const char* LinesSql = R"(
WITH RECURSIVE k(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM k WHERE k < :maxLines - 1),
l AS (SELECT h.rowid AS r, h.code, h.date1, h.store, k.k AS k,
             1 + ((h.rowid * 131 + k.k * 977) % :goods) AS g
      FROM in_name h CROSS JOIN k
      WHERE k.k < :minLines + ((h.rowid - 1) * 7919) % (:maxLines - :minLines + 1)),
p AS (SELECT l.*, 1 + (r + k) % 50 AS num, 0.5 + (g % 400) * 0.25 AS price,
             CASE WHEN g % 3 = 0 THEN 0 ELSE 13 END AS tax,
             CASE WHEN (r + k) % 10 = 0 THEN 95 ELSE 100 END AS rate
      FROM l)
INSERT INTO in_all(code, date1, wz_code, wz_num, wz_price, rate, tax_rate, store, wz_money, all_money)
SELECT code, date1, printf(:goodsCode, g), num, price, rate, tax, store,
       round(num * price * (1 + tax / 100.0), 4), round(num * price * (1 + tax / 100.0) * rate / 100.0, 4)
FROM p)";

// The slips as the notes: slip i on day i * days / slips, numbered within its day.
constexpr const char* SlipsSql = R"(
WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < :notes - 1),
d(i, dn) AS (SELECT i, (i * :days) / :notes FROM s),
n(i, day, seq) AS (
    SELECT i, date(:firstDay, '+' || dn || ' days'), i - (dn * :notes + :days - 1) / :days + 1 FROM d)
INSERT INTO show_name(code, date1, input_date, name1, input_name, store, xfdm, department, sfk, wz_money, type1)
SELECT substr(strftime('%Y%m%d', day), 3) || printf('%04d', seq), day, day,
       printf(:buyer, 1 + (i * 7) % :buyers), :entryPerson, printf(:store, 1 + i % :stores),
       printf(:customer, 1 + (i * 37) % :suppliers),
       CASE (i * 7) % :buyers % 3 WHEN 0 THEN :dept1 WHEN 1 THEN :dept2 ELSE :dept3 END, '现金', 0, '销售'
FROM n ORDER BY i)";

// Line k of the slip stored at rowid r, as the note lines go: sales price, every tenth line at 95 %.
constexpr const char* SlipLinesSql = R"(
WITH RECURSIVE k(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM k WHERE k < :maxLines - 1),
l AS (SELECT h.rowid AS r, h.code, h.date1, h.store, k.k AS k,
             1 + ((h.rowid * 131 + k.k * 977) % :goods) AS g
      FROM show_name h CROSS JOIN k
      WHERE k.k < :minLines + ((h.rowid - 1) * 7919) % (:maxLines - :minLines + 1)),
p AS (SELECT l.*, 1 + (r + k) % 50 AS num, 0.75 + (g % 400) * 0.3 AS price,
             CASE WHEN (r + k) % 10 = 0 THEN 95 ELSE 100 END AS rate
      FROM l)
INSERT INTO show_all(code, date1, wz_code, wz_num, wz_price, rate, wz_money, store, type1)
SELECT code, date1, printf(:goodsCode, g), num, price, rate, round(num * price * rate / 100.0, 2), store, '销售'
FROM p)";

// A return is numbered after its note ("T" and the note's number) and dated three days after it, so a note
// of the year's last days is returned in the next year.
constexpr const char* PurchaseReturnsSql = R"(
INSERT INTO togf_name(code, date1, input_date, name1, input_name, store, gfdm, in_code, department, all_money)
SELECT 'T' || code, date(date1, '+3 days'), date(date1, '+3 days'), name1, input_name, store, gfdm, code, department, 0
FROM in_name WHERE rowid % 7 = 0 ORDER BY rowid)";

constexpr const char* PurchaseReturnLinesSql = R"(
INSERT INTO togf_all(CODE, date1, Wz_code, WZ_NUM, wz_price, rate, tax_rate, store, wz_money, all_money)
SELECT 'T' || code, date(date1, '+3 days'), wz_code, q, wz_price, rate, tax_rate, store,
       round(q * wz_price * (1 + tax_rate / 100.0), 4), round(q * wz_price * (1 + tax_rate / 100.0) * rate / 100.0, 4)
FROM (SELECT l.*, round(l.wz_num / 4.0, 3) AS q, row_number() OVER (PARTITION BY l.code ORDER BY l.rowid) AS k
      FROM in_name h JOIN in_all l ON l.code = h.code WHERE h.rowid % 7 = 0)
WHERE k <= 3 ORDER BY code, k)";

}  // namespace

bool generatePurchaseReturns(db::Database& database, Made* made, QString* error) {
    QElapsedTimer clock;
    clock.start();
    if (!opened(database, error)) return false;
    Runner r(database.handle());
    bool ok = r.run("BEGIN") && r.run(PurchaseReturnsSql) && r.run(PurchaseReturnLinesSql) &&
              r.run("UPDATE togf_name SET all_money = (SELECT round(sum(l.all_money), 2) FROM togf_all l "
                    "WHERE l.CODE = togf_name.code)") &&
              r.run(R"(INSERT INTO kc_name_all(code1, store, num)
                       SELECT Wz_code, store, -round(sum(WZ_NUM), 3) FROM togf_all WHERE 1 GROUP BY Wz_code, store
                       ORDER BY Wz_code, store
                       ON CONFLICT(code1, store) DO UPDATE SET num = round(num + excluded.num, 3))");
    if (!commitOrRollBack(r, ok, error)) return false;
    countMade(r, "togf_name", "togf_all", clock, made);
    return true;
}

QString customerCode(int n) { return QString::asprintf(CustomerCodePattern, n); }
QString customerName(int n) { return QString::asprintf(CustomerNamePattern, n); }

bool generateSales(db::Database& database, const Shape& shape, Made* made, QString* error) {
    QElapsedTimer clock;
    clock.start();
    if (!opened(database, error)) return false;
    Runner r(database.handle());
    r.run("PRAGMA cache_size=-262144");
    const std::initializer_list<Bind> binds = {
        {":notes", qint64(shape.notes)},     {":days", qint64(shape.days)},
        {":firstDay", shape.firstDay.toString(Qt::ISODate).toUtf8()},
        {":minLines", qint64(shape.minLines)}, {":maxLines", qint64(shape.maxLines)},
        {":goods", qint64(shape.goods)},     {":suppliers", qint64(shape.suppliers)},
        {":stores", qint64(shape.stores)},   {":buyers", qint64(shape.buyers)},
        {":goodsCode", utf8(GoodsPattern)},  {":customer", utf8(CustomerCodePattern)},
        {":customerName", utf8(CustomerNamePattern)}, {":store", utf8(StorePattern)},
        {":buyer", utf8(BuyerPattern)},      {":dept1", utf8(Departments[0])},
        {":dept2", utf8(Departments[1])},    {":dept3", utf8(Departments[2])},
        {":entryPerson", utf8(EntryPerson)},
    };
    bool ok = r.run("PRAGMA journal_mode=DELETE") && r.run("PRAGMA synchronous=OFF") && r.run("BEGIN");
    ok = ok && r.run(R"(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < :suppliers)
                        INSERT INTO xfdm(code, unitname, card_rate)
                        SELECT printf(:customer, n), printf(:customerName, n), 0 FROM s)",
                     binds);
    const QList<QPair<QByteArray, QByteArray>> indexes =
        r.pairs("SELECT name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL "
                "AND tbl_name IN ('show_name', 'show_all') ORDER BY name");
    ok = ok && r.error().isEmpty();
    for (const auto& index : indexes) ok = ok && r.run(QByteArray("DROP INDEX \"" + index.first + "\"").constData());
    ok = ok && r.run(SlipsSql, binds) && r.run(SlipLinesSql, binds);
    for (const auto& index : indexes) ok = ok && r.run(index.second.constData());
    ok = ok && r.run("UPDATE show_name SET wz_money = (SELECT round(sum(l.wz_money), 2) FROM show_all l "
                     "WHERE l.code = show_name.code)");
    ok = ok && r.run(R"(INSERT INTO kc_name_all(code1, store, num)
                        SELECT wz_code, store, -round(sum(wz_num), 3) FROM show_all NOT INDEXED WHERE 1
                        GROUP BY wz_code, store ORDER BY wz_code, store
                        ON CONFLICT(code1, store) DO UPDATE SET num = round(num + excluded.num, 3))");
    ok = commitOrRollBack(r, ok, error);
    r.run("PRAGMA synchronous=FULL");
    r.run("PRAGMA journal_mode=WAL");
    r.run("PRAGMA cache_size=-2000");
    if (!ok) return false;
    countMade(r, "show_name", "show_all", clock, made);
    return true;
}

QString goodsCode(int n) { return QString::asprintf(GoodsPattern, n); }
QString supplierCode(int n) { return QString::asprintf(SupplierCodePattern, n); }
QString supplierName(int n) { return QString::asprintf(SupplierNamePattern, n); }
QString storeName(int n) { return QString::asprintf(StorePattern, n); }
QString buyerName(int n) { return QString::asprintf(BuyerPattern, n); }
QString departmentOfBuyer(int n) { return QString::fromUtf8(Departments[(n - 1) % 3]); }

QDate dayOfNote(const Shape& shape, int index) {
    return shape.firstDay.addDays(qint64(index) * shape.days / shape.notes);
}

int notesOnDay(const Shape& shape, const QDate& day) {
    const qint64 d = shape.firstDay.daysTo(day);
    if (d < 0 || d >= shape.days) return 0;
    auto firstOf = [&](qint64 dn) { return (dn * shape.notes + shape.days - 1) / shape.days; };
    return int(std::min<qint64>(firstOf(d + 1), shape.notes) - firstOf(d));
}

QString noteNumber(const QDate& day, int k) {
    return day.toString(QStringLiteral("yyMMdd")) + QString::number(k).rightJustified(4, QLatin1Char('0'));
}

bool generate(db::Database& database, const Shape& shape, Made* made, QString* error) {
    QElapsedTimer clock;
    clock.start();
    if (!opened(database, error)) return false;
    sqlite3* h = database.handle();
    Runner r(h);
    // A large page cache while the million lines go into their three indexes; the default comes back after.
    r.run("PRAGMA cache_size=-262144");

    const std::initializer_list<Bind> binds = {
        {":notes", qint64(shape.notes)},
        {":days", qint64(shape.days)},
        {":firstDay", shape.firstDay.toString(Qt::ISODate).toUtf8()},
        {":minLines", qint64(shape.minLines)},
        {":maxLines", qint64(shape.maxLines)},
        {":goods", qint64(shape.goods)},
        {":suppliers", qint64(shape.suppliers)},
        {":stores", qint64(shape.stores)},
        {":buyers", qint64(shape.buyers)},
        {":goodsCode", utf8(GoodsPattern)},
        {":goodsName", utf8(GoodsNamePattern)},
        {":supplier", utf8(SupplierCodePattern)},
        {":supplierName", utf8(SupplierNamePattern)},
        {":store", utf8(StorePattern)},
        {":buyer", utf8(BuyerPattern)},
        {":dept1", utf8(Departments[0])},
        {":dept2", utf8(Departments[1])},
        {":dept3", utf8(Departments[2])},
        {":category", utf8(Category)},
        {":unit", utf8(Unit)},
        {":entryPerson", utf8(EntryPerson)},
    };
    const std::vector<const char*> masters = {
        // The own company, logged in as the super user, who holds every right.
        "INSERT INTO userunit(userunit, username, superuser) VALUES('本公司', :entryPerson, :entryPerson)",
        "INSERT INTO wzdml(code, name, unit) VALUES('1', :category, :unit)",
        R"(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < :goods)
           INSERT INTO wzdm(code, name, type, shape, units, ck_inprice, ck_show, rate_show, rate_in, txm_code)
           SELECT printf(:goodsCode, n), printf(:goodsName, n), :category, printf('M%d', 2 + n % 40), :unit,
                  0.5 + (n % 400) * 0.25, 0.75 + (n % 400) * 0.3, 100, CASE WHEN n % 3 = 0 THEN 0 ELSE 13 END,
                  printf('69%011d', n)
           FROM s)",
        R"(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < :suppliers)
           INSERT INTO gfdm(code, unitname) SELECT printf(:supplier, n), printf(:supplierName, n) FROM s)",
        R"(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < :stores)
           INSERT INTO ck(storename) SELECT printf(:store, n) FROM s)",
        "INSERT INTO department(department) VALUES(:dept1), (:dept2), (:dept3)",
        R"(WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < :buyers)
           INSERT INTO name(name, department)
           SELECT printf(:buyer, n), CASE (n - 1) % 3 WHEN 0 THEN :dept1 WHEN 1 THEN :dept2 ELSE :dept3 END
           FROM s)",
    };
    const std::vector<const char*> totals = {
        // A header keeps its lines' total after discount, to the cent.
        R"(UPDATE in_name SET all_money = (SELECT round(sum(l.all_money), 2) FROM in_all l WHERE l.code = in_name.code))",
        // The running stock the lines add up to, one row per goods item and warehouse; a sort of the lines
        // is quicker here than a million look-ups through the goods index.
        R"(INSERT INTO kc_name_all(code1, store, num)
           SELECT wz_code, store, round(sum(wz_num), 3) FROM in_all NOT INDEXED GROUP BY wz_code, store
           ORDER BY wz_code, store)",
    };

    // A fresh file takes the rows straight, without a second copy in the write-ahead log, and without a
    // sync on the way: a failure rolls back, and a crash leaves only a scratch folder behind.
    bool ok = r.run("PRAGMA journal_mode=DELETE") && r.run("PRAGMA synchronous=OFF") && r.run("BEGIN");
    for (const char* sql : masters) ok = ok && r.run(sql, binds);
    // The document tables' indexes are taken off while the rows go in and built again from their own
    // definitions after, so the schema stays the one place where they are written.
    const QList<QPair<QByteArray, QByteArray>> indexes =
        r.pairs("SELECT name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL "
                "AND tbl_name IN ('in_name', 'in_all') ORDER BY name");
    ok = ok && r.error().isEmpty();
    for (const auto& index : indexes) ok = ok && r.run(QByteArray("DROP INDEX \"" + index.first + "\"").constData());
    ok = ok && r.run(NotesSql, binds) && r.run(LinesSql, binds);
    for (const auto& index : indexes) ok = ok && r.run(index.second.constData());
    for (const char* sql : totals) ok = ok && r.run(sql, binds);
    ok = commitOrRollBack(r, ok, error);
    r.run("PRAGMA synchronous=FULL");
    r.run("PRAGMA journal_mode=WAL");
    r.run("PRAGMA cache_size=-2000");
    if (!ok) return false;
    countMade(r, "in_name", "in_all", clock, made);
    return true;
}

}  // namespace history
