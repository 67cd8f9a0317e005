#pragma once
// A large, plausible history of inbound notes for the benchmarks: goods, suppliers, warehouses, buyers,
// tens of thousands of stored notes with their lines spread over several years, and the running stock that
// those lines add up to. Everything is made by set-based statements inside one transaction, so 50,000 notes
// and a million lines take seconds.
//
// The history is deterministic: the same shape always gives the same rows, and the helpers below name the
// rows the statements made (goods n, supplier n, the k-th note of a day), so a benchmark can aim at them.
#include <QDate>
#include <QString>

namespace db {
class Database;
}

namespace history {

struct Shape {
    int notes = 50000;
    int minLines = 10;  // lines of a note, spread evenly between these: 20 on average
    int maxLines = 30;
    QDate firstDay = QDate(2021, 1, 1);
    int days = 1826;  // 2021 to 2025; the notes are spread evenly over them
    int goods = 5000;
    int suppliers = 300;
    int stores = 6;
    int buyers = 12;  // in three departments
};

struct Made {
    qint64 notes = 0;
    qint64 lines = 0;
    qint64 stockRows = 0;
    double seconds = 0;
};

// Fills a delivered database that holds no history yet. False, with nothing kept and `error` set, when a
// statement fails.
bool generate(db::Database& database, const Shape& shape, Made* made, QString* error);

// Adds a history of sales slips to a database `generate` filled: `shape.suppliers` customers, then
// `shape.notes` slips (type1 "销售") spread over the shape's days, with their lines and the stock they take
// out. The day helpers below serve the slips as they serve the notes (same spreading).
bool generateSales(db::Database& database, const Shape& shape, Made* made, QString* error);
// Adds purchase returns to a database `generate` filled: every seventh inbound note gives back a quarter of
// each of its first three lines (at the line's price, tax and discount) three days after the note, from the
// note's warehouse, with the stock they take out. `made` counts the returns and their lines.
bool generatePurchaseReturns(db::Database& database, Made* made, QString* error);
QString customerCode(int n);  // xfdm.code
QString customerName(int n);  // xfdm.unitname

// Names of the generated rows, 1-based, exactly as the statements write them.
QString goodsCode(int n);      // wzdm.code
QString supplierCode(int n);   // gfdm.code
QString supplierName(int n);   // gfdm.unitname
QString storeName(int n);      // ck.storename
QString buyerName(int n);      // name.name
QString departmentOfBuyer(int n);
// The day of note `index` (0-based, in stored order) and the number of notes stored on `day`.
QDate dayOfNote(const Shape& shape, int index);
int notesOnDay(const Shape& shape, const QDate& day);
// The number of the `k`-th note (1-based) of a day: yyMMdd and four digits.
QString noteNumber(const QDate& day, int k);

}  // namespace history
