#pragma once
// `TgrobalsForm`: the one object through which every form does its routine table work. Never shown; made
// once at start-up and kept until the program ends. Its topics are defined in their own files
// (grobals_statements.cpp, grobals_lookups.cpp, grobals_numbers.cpp, grobals_lines.cpp, grobals_stock.cpp,
// grobals_sums.cpp, grobals_environment.cpp); it needs no widget library.
#include "kind_rows/document_kinds.h"

#include "platform/db/currency.h"
#include "platform/db/engine.h"
#include "platform/db/query.h"
#include "platform/db/rowid_set.h"
#include "platform/db/table.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <source_location>
#include <utility>
#include <vector>

// The built-in operator who holds every right.
inline const QString kSuperUserName = QStringLiteral("超级用户");

class TgrobalsForm : public QObject {
public:
    // -- Datasets, the error step, emptying and closing tables, the generic statements (grobals_statements.cpp).
    // Table and field names are put into statement text and come from the program, never from the operator;
    // every value is bound as a parameter (:id1, :id2, ...). Each operation answers true when all its statements
    // ran; on a failure it shows its boxes, skips its remaining statements and answers false, so a caller that saves
    // under a db::Transaction can roll back.

    explicit TgrobalsForm(QObject* parent = nullptr);
    ~TgrobalsForm() override;

    // The two aliases' databases (one folder, one connection): the one way every layer from here up reaches
    // them. Null when the alias is missing or its database cannot be opened, with why in `error` when given.
    // Static: a form reaches them before and without the shared services object.
    static db::Database* vaxol(QString* error = nullptr);
    static db::Database* vaxolTemp(QString* error = nullptr);

    // The look-ups leave this query open on the first row they found; the caller reads the fields it
    // needs before its next call of this object.
    db::Query& Query1();

    // The error step: shows "恢复原来数据库" and returns. Nothing is restored; the box does not name the
    // table. The log (category "quorvel.database", standard error) gets the step that failed (the caller),
    // the table and the database's own error text, so that what the operator saw can be traced.
    void error_db(const QString& table, std::source_location step = std::source_location::current());
    // The same for the statement `failed`: its own error text and its statement reach the log.
    void error_db(const QString& table, const db::Query& failed,
                  std::source_location step = std::source_location::current());

    // Empties `name` by statement and leaves `table` pointed at it and closed. A failure shows
    // "恢复原来数据库" once and leaves the rows as they were.
    [[nodiscard]] bool db_clear(db::Table& table, const QString& name);
    // Closes every table object, statement and the connection, wherever they are held, so that a copy of
    // the database folder is whole. The next use opens the database again.
    [[nodiscard]] bool close_db_all();

    // update {table} SET {field}=:id1, on every row.
    [[nodiscard]] bool update1(const QString& table, const QString& field, const QString& value);
    // update {table} SET {field}=:id1 where {keyField}=:id2.
    [[nodiscard]] bool update2(const QString& table, const QString& field, const QString& value,
                               const QString& keyField, const QString& key);
    // insert into {table}({field}) values(:id1). `tableObject` is not used.
    [[nodiscard]] bool inserttocode(db::Table& tableObject, const QString& table, const QString& field,
                                    const QString& value);
    // delete from {table} where {field}=:id1: exactly the rows whose field equals the value.
    [[nodiscard]] bool deletefromtable3(const QString& table, const QString& field, const QString& value);

    // -- Look-ups, pick lists and the rights check (grobals_lookups.cpp).
    // A look-up answers yes or no and leaves Query1() open on the first row it found (in the engine's order),
    // so the caller reads the found row's fields from there before its next call of this object. Comparisons are
    // exact and case-sensitive unless the look-up says otherwise. A failed query shows its message and the error
    // step, and answers no.

    // select * from {table} where {field}=:id1; yes when at least one row.
    [[nodiscard]] bool seek11(const QString& table, const QString& field, const QString& value);
    // The same statement; yes only when exactly one row holds the value.
    [[nodiscard]] bool seek21(const QString& table, const QString& field, const QString& value);
    // Both fields equal their values; yes when at least one row.
    [[nodiscard]] bool seek22(const QString& table, const QString& field1, const QString& value1,
                              const QString& field2, const QString& value2);
    // Some row's field contains `text`, letter case (a to z) ignored. The text matches literally: "%" and
    // "_" in it are no wildcards.
    [[nodiscard]] bool seek1(const QString& table, const QString& field, const QString& text);
    // Some row's upper-cased field equals `value`. The value is not upper-cased here: callers pass it so.
    [[nodiscard]] bool seek_upper21(const QString& table, const QString& field, const QString& value);
    // The rights check: `operatorName` (the logged-in operator, from the caller) holds right `kind`
    // ("录入" or "查询") on command key `key` when exactly one `empowers` row says so; two identical rows
    // withdraw it. The super user holds every right without a look-up.
    [[nodiscard]] bool seek3(const QString& operatorName, const QString& key, const QString& kind);

    // A pick list's items from `field` of every row of `table`, in table order, duplicates kept: the values
    // containing `boxText` (letter case significant) when the box holds a text, else every non-empty value.
    // Opens the table when it is closed; false (and no items) when it cannot be opened.
    [[nodiscard]] bool select11(db::Table& table, const QString& field, const QString& boxText, QStringList& items);

    // A whole number within the signed 32-bit range: leading blanks, an optional sign, decimal digits.
    [[nodiscard]] static bool isint(const QString& text);
    // A number: leading blanks, an optional sign, digits with an optional decimal point, an optional
    // exponent.
    [[nodiscard]] static bool isfloat(const QString& text);

    // Upper-cases the letters a to z only; every other character, Chinese ones included, stays.
    static QString toUpperAscii(const QString& text);
    // The text of a LIKE pattern that matches `text` literally, with '\' as the escape character.
    static QString likeLiteral(const QString& text);

    // -- Document numbers and master codes (grobals_numbers.cpp).
    // A number or code made here is only a proposal for the form's code field; the form's own checks decide
    // at saving.

    // Highest sequence number a goods code can carry ("-99999"), and likewise a supplier or customer code.
    static constexpr int MaxMasterNumber = 99999;

    // The first document number of `day`: YYMMDD followed by "0001" ("1012150001" for 15 December 2010).
    // False, leaving `code` as it was, for an invalid day.
    [[nodiscard]] bool cac_codefirst(const QDate& day, QString& code) const;
    // The same for today, as os::Clock tells it.
    [[nodiscard]] bool cac_codefirst(QString& code) const;

    // The number after `code`: its last four characters, read as a number, plus one, padded to four digits
    // (five and more digits stay unpadded: D9999 -> D10000). An empty code gives an empty `next`.
    // False, leaving `next` as it was, when the last four characters are not decimal digits.
    [[nodiscard]] bool codenext(const QString& code, QString& next) const;

    // The number after the highest `code` (in code order) of the rows of `table` dated `day`; with no row of
    // that day `code` is left as it came. False, leaving `code` as it came, when the table cannot be read
    // (after the error step) or its highest number cannot be continued.
    [[nodiscard]] bool codenext_table(const QString& table, QString& code, const QDate& day);

    // The next free supplier or customer code ("C" and five digits) of `tableName` ("gfdm" or "xfdm"): "C00001"
    // while that is free, else the first free code after the last well-formed code in stored order. A code
    // counts as taken whatever its letter case, as the editors' duplicate test sees it. Past C99999 the
    // lowest free code is proposed; when every code is taken `code` becomes empty. A table object in the
    // browse state is left on the row where the walk stopped (opened first when closed); one being edited
    // is not touched. False, leaving `code` as it was, when the table cannot be read.
    [[nodiscard]] bool codenext_gxfdm(db::Table& table, const QString& tableName, QString& code);

    // The next goods code of `category` in `tableName` ("wzdm"): the category name unchanged followed by
    // "-00001" while no goods code of the category exists, else the upper-cased category name, "-" and the
    // highest five-digit number of the category plus one. Empty when the number would pass 99999 or the
    // code would not fit the code column. "%" and "_" in the name are plain characters. False, leaving
    // `code` as it was, when the table cannot be read.
    [[nodiscard]] bool codenext_wzdm(const QString& tableName, const QString& category, QString& code);

    // -- Goods data into document lines (grobals_lines.cpp).

    // What a line receives from its goods item in wzdm besides name, specification and unit:
    //   PurchasePrices  purchase side: wz_price := ck_inprice, tax_rate := rate_in, rate := 100
    //   OrderPrice      purchase order: wz_price := ck_inprice, tax_rate := 0
    //   SalesPrices     sales side: wz_price := ck_show, rate := rate_show
    //   PurchasePrice   issue and material return lines picked: wz_price := ck_inprice
    // A code wzdm does not hold fills empty texts and zero values.
    enum class GoodsProposal { None, PurchasePrices, OrderPrice, SalesPrices, PurchasePrice };
    // Lines picked, typed or scanned (`lines`, rowids of `table`, whose `keyField` names the goods) filled
    // from wzdm with the proposal, in one statement; no other line is touched. False when it failed (the
    // operator has seen the error step).
    [[nodiscard]] bool fillGoodsLines(const QString& table, const QString& keyField, const db::RowidSet& lines,
                                      GoodsProposal proposal);

    // The goods' shown fields of a line and the wzdm fields they are filled from.
    struct ShownGoodsField {
        QString lineField;
        QString goodsField;
    };
    static const QList<ShownGoodsField>& shownGoodsFields();

    // -- Stock posting and stock arithmetic (grobals_stock.cpp).
    // kc_name_all holds one row per (code1, store), which its UNIQUE index enforces: the posting upserts, adding
    // to the row of a pair or making it. num may go negative: no posting checks availability.

    // A posting is part of its document's save: every line of the document (read back from its lines table)
    // changes kc_name_all.num of its goods by sign x wz_num, the row being added with that amount when missing;
    // the amount and the new num are kept to a quantity's places (quantity.h). It is one statement, so all or
    // nothing: when it fails the operator sees the error step, nothing of it stays, and the answer is false, so
    // that the caller rolls the whole save back (the caller wraps header, lines and posting in one
    // db::Transaction). `query` is the caller's dataset, left closed.
    //   cacu_kc_name_all1     every line of the number, at `store`
    //   cacu_kc_name_all2     the lines of the number whose type1 equals `type1`, at `store`
    //   cacu_kc_name_all_chg  every transfer line of the number: +delta at in_store, then -delta at out_store
    [[nodiscard]] bool cacu_kc_name_all1(db::Query& query, const QString& linesTable, const QString& code,
                                         const QString& store, double sign);
    [[nodiscard]] bool cacu_kc_name_all2(db::Query& query, const QString& linesTable, const QString& code,
                                         const QString& store, double sign, const QString& type1);
    [[nodiscard]] bool cacu_kc_name_all_chg(db::Query& query, const QString& code, double sign);

    // Posts a saved document of `kind` (Save), or takes it back out with the opposite sign (Reverse), by the
    // kind's lines table, type word and sign. `store` is the document's warehouse; a transfer's lines carry
    // their own.
    enum class PostingDirection { Save, Reverse };
    [[nodiscard]] bool kc_post(db::Query& query, const DocumentKind& kind, const QString& code, const QString& store,
                               PostingDirection direction = PostingDirection::Save);

    // Whether the scrap lines in `lines` fit the stock of `store`: the quantities of all lines of one goods
    // item are added up and compared with its stock (0 without a row), to 0.001. At the first item that
    // does not fit shows "代码" + code + "数量超出库存,不能存盘" and answers false; a failed stock look-up
    // answers false too. No lines: true.
    [[nodiscard]] bool check_num(const std::vector<std::pair<QString, double>>& lines, const QString& store);

    // -- Sums, counts, prices and averages (grobals_sums.cpp).
    // Each returns false when its statement failed (after what the operator is shown), with the result set
    // as noted.

    // Sum of a field; 0 over no rows and on failure (error step).
    [[nodiscard]] bool All_num2(const QString& table, const QString& field, double& sum);
    // Money sum of a field, four decimals; 0 over no rows and on failure (error step).
    [[nodiscard]] bool All_money1(const QString& table, const QString& field, db::Currency& sum);
    // Rows whose `code` is not empty; 0 on failure ("恢复原来数据库").
    [[nodiscard]] bool all_num(const QString& table, int& count);

    // Highest, lowest and mean value of a field in its shortest decimal form, empty over no rows. The mean
    // is of prices, which are money: the values added as four-decimal amounts and divided once, so a mean
    // exact in decimals shows exactly ("20.1225") and a repeating one unrounded.
    // A failure shows nothing and leaves `text` as it came.
    [[nodiscard]] bool max_price(const QString& table, const QString& field, QString& text);
    [[nodiscard]] bool min_price(const QString& table, const QString& field, QString& text);
    [[nodiscard]] bool average_price(const QString& table, const QString& field, QString& text);

    // Average purchase price of each goods item over every inbound line (`jj_price`): the money summed in
    // stored order and rounded to 0.01 after each addition, divided by the summed quantity, rounded to 0.001;
    // 0 when the item was never bought or its quantities sum to 0. The lines are read in one statement and
    // every code asked for gets a price; on failure no price (error step).
    [[nodiscard]] bool jj_prices(const QStringList& goodsCodes, QHash<QString, double>& prices);

    // -- Amounts in capitals, side files, paper and the exit backup (grobals_environment.cpp).

    // What the exit backup did. A folder path is set only when that copy was made whole.
    struct [[nodiscard]] ExitBackupResult {
        bool ok = true;
        QString databaseFolder;  // the alias path, made absolute and clean
        QString siblingFolder;   // <database folder>1, replaced by a fresh whole copy
        QString datedFolder;     // <backup root>/databaseMMDDNN
        QStringList failedFiles; // database files that could not be copied
        QString error;           // every problem, one per line; shown to the operator too
        explicit operator bool() const { return ok; }
    };

    // ---- Amounts and dates ----

    // The amount in capital numerals, every place written, zeros included: 120.5 -> 壹百贰拾零元伍角零分.
    // Rounded half to even to hundredths first. A negative amount is written as 负 and its size. An amount
    // of 10^12 or more (more places than there are unit words) and a value that is no number give an
    // empty text.
    static QString SmallTOBig(double amount);

    // ---- Operator and input method ----

    // The logged-in operator is held here, in memory; the log-in sets it after a successful password test.
    // It is never read back from "name.txt", so editing that file grants no right. Blanks and control
    // characters around the name are dropped.
    void setOperator(const QString& name);
    // The operator the log-in recorded; empty while nobody is logged in, which no rights check admits.
    QString get_Operator() const { return operator_; }

    // Gives the field the input method chosen at log-in, the first line of "ime.txt" as written (also an
    // empty one). Nothing can be switched by name here, so the choice is recorded on the field as its
    // `inputMethodName` property. False, with the field unchanged, when "ime.txt" cannot be read; the
    // operator has been shown why.
    [[nodiscard]] bool imefirst(QObject* field);

    // ---- Captions and printouts ----

    // The caption followed by "-" and the software name, "--Quorvel进销存": 进仓单 -> 进仓单---Quorvel进销存. A caption that
    // already ends so is returned as it is, so a form shown again does not grow its caption.
    static QString withSoftwareName(const QString& caption);
    // Footer label of printouts: always empty.
    static QString get_print_label();
    // The signature line setting (empty by default).
    static QString get_print_label1();
    // Sets the current printer's paper to A4 width, the given length (bounded to 27..432 mm) and manual
    // feed; answers the length set.
    static int SetPaperHeight(int heightMm);

    // Task-switching keys cannot be taken from the desktop here; the wish is recorded and nothing else
    // changes.
    void notsystembottom() { systemKeysOff_ = true; }
    void yessystembottom() { systemKeysOff_ = false; }
    [[nodiscard]] bool systemKeysOff() const { return systemKeysOff_; }

    // The exit backup: closes the tables, then copies the database folder (alias "vaxol") whole into its
    // sibling folder <folder>1, replacing the copy of the last exit, and into a new dated folder under the
    // backup root (a setting). Each copy is made in a fresh folder and put in place only when every file was copied, so
    // neither ever holds a mix of two states. A sibling that exists, is not empty and holds no database is
    // not ours: it is left alone. Folders that would lie inside the database folder are refused. Any
    // problem is shown once and returned.
    [[nodiscard]] ExitBackupResult backup2();

private:
    // -- Datasets and statements.
    // Datasets are made on first use, on the alias the database engine knows at that time.
    db::Query& deleteQuery();
    db::Query& countQuery();
    db::Table& in_allTable();

    struct Datasets;
    Datasets* data_;
    Datasets& data();

    // Runs the statement prepared in `q`; on failure shows `ownMessage` (when given), then the error step.
    [[nodiscard]] bool run(db::Query& q, const QString& table, const QString& ownMessage = QString(),
                           std::source_location step = std::source_location::current());

    // -- Look-ups.
    enum class Found { AtLeastOne, ExactlyOne };
    // Runs the look-up prepared in Query1(); on failure shows `failureMessage` and the error step.
    [[nodiscard]] bool lookUp(const QString& table, Found rule, const QString& failureMessage,
                              std::source_location step = std::source_location::current());

    // -- Numbers.
    enum class Presence { Absent, Present, Failed };
    // Whether a row of `table` has `code` in its `code` field, letter case ignored; on Query1, which it
    // leaves open on the row found. A failure has been shown to the operator.
    Presence masterCodePresence(const QString& table, const QString& code);

    // -- Goods lines.
    // The lines of `table` that `where` selects (its parameters in `binds`) filled from their goods rows
    // in one statement on `query`; every fill goes through here.
    [[nodiscard]] bool fillFromGoods(db::Query& query, const QString& table, const QString& keyField,
                                     GoodsProposal proposal, const QString& where,
                                     const QList<QPair<QString, QVariant>>& binds);

    // -- Stock.
    struct StockRow {
        bool ok = false;
        bool found = false;
        double num = 0;
    };
    // The stock of (code1, store), looked up on Query1, which it leaves closed.
    StockRow stockOf(const QString& code1, const QString& store);
    [[nodiscard]] bool postLines(db::Query& query, const QString& linesTable, const QString& where,
                                 const QList<QPair<QString, QVariant>>& binds, bool transfer, const QString& store);

    // -- Sums.
    [[nodiscard]] bool aggregateText(const QString& function, const QString& alias, const QString& table,
                                     const QString& field, QString& text);

    // -- Environment.
    QString operator_;
    bool systemKeysOff_ = false;
};

// The start-up instance.
extern TgrobalsForm* grobalsForm;
