-- Stock reports, statistics and gross-margin analysis: report tables, work
-- tables and the opening-balance table.

-- Opening balances per goods code and warehouse. Nothing writes it and it ships
-- empty; the stock reports and the stock verification compute only while it
-- holds no row.
CREATE TABLE kc_lastnum (
    Code   VARCHAR(10),
    Store  VARCHAR(10),
    Num    DOUBLE,
    Date1  DATE,
    Date2  DATE
);

-- Stock quantity report: one row per listed goods item and warehouse, or per
-- goods item with Store "全部仓库" when summed. Rewritten by every query.
CREATE TABLE kc_name (
    Code1    VARCHAR(18),
    Wz_name  VARCHAR(16),
    Wz_type  VARCHAR(18),
    Wz_unit  VARCHAR(8),
    Store    VARCHAR(10),
    Num      DOUBLE
);

-- Stock detail report, one row per goods item, and the stock verification's
-- work table, one row per goods item, warehouse and movement kind. A movement
-- column no line feeds stays empty; Num = inflows - outflows, empty as 0.
-- Code1 holds a whole goods code.
CREATE TABLE kc_mx (
    Code1      VARCHAR(18),
    Store      VARCHAR(10),
    Wz_name    VARCHAR(16),
    Wz_type    VARCHAR(18),
    Wz_unit    VARCHAR(8),
    Num        DOUBLE,
    Last_num   DOUBLE,
    In1        DOUBLE,
    Loan_in    DOUBLE,
    Turn1      DOUBLE,
    Chg_in     DOUBLE,
    Toxf       DOUBLE,
    Check_in   DOUBLE,
    Show       DOUBLE,
    Togf       DOUBLE,
    Loan_out   DOUBLE,
    Out1       DOUBLE,
    Bad1       DOUBLE,
    Chg_out    DOUBLE,
    Check_out  DOUBLE
);

-- Stock value report: listed stock valued at the average purchase price,
-- Money1 = Price1 x Num. Rewritten by every query.
CREATE TABLE kc_money (
    Code1    VARCHAR(18),
    Wz_name  VARCHAR(16),
    Wz_type  VARCHAR(18),
    Wz_unit  VARCHAR(8),
    Store    VARCHAR(10),
    Price1   DOUBLE,
    Num      DOUBLE,
    Money1   DOUBLE
);
-- The rows are priced by goods code in one statement.
CREATE INDEX IF NOT EXISTS kc_money_code1 ON kc_money (Code1);

-- Stock alarm report: goods whose stock reached an alarm limit, with the limit
-- reached. Code1 holds a whole goods code, so the grid can look the goods up.
-- Rewritten by every query.
CREATE TABLE kc_alarm (
    Code1      VARCHAR(18),
    Wz_name    VARCHAR(16),
    Wz_type    VARCHAR(18),
    Wz_unit    VARCHAR(8),
    Num        DOUBLE,
    Alarm_num  DOUBLE,
    Store      VARCHAR(12)
);

-- Inbound-side work table of the statistics, the margin reports and the
-- supplier payment form: copied inbound lines, returns negated. gfdm and rate
-- are filled by no form. Emptied at the start of every use.
CREATE TABLE in_alltemp (
    code       VARCHAR(16),
    wz_code    VARCHAR(18),
    wz_num     DOUBLE,
    wz_price   MONEY,
    all_money  MONEY,
    wz_money   MONEY,
    gfdm       VARCHAR(16),
    rate       DOUBLE
);

-- Sales-side work table of the statistics and the margin reports: copied sales
-- lines, returns negated; in_price is the cost price per unit. all_money and
-- type1 are filled by no form. Emptied at the start of every use.
CREATE TABLE show_alltemp (
    code       VARCHAR(16),
    wz_code    VARCHAR(18),
    wz_num     DOUBLE,
    wz_price   MONEY,
    rate       DOUBLE,
    wz_money   MONEY,
    all_money  MONEY,
    xfdm       VARCHAR(10),
    name1      VARCHAR(10),
    in_price   MONEY,
    type1      VARCHAR(12)
);

-- Inbound statistics of a day, month or year: one row per goods code with the
-- net quantity and amount; year1, month1, day1 name the period and are the
-- same in every row. Emptied at every run and on close.
CREATE TABLE tj_in1 (
    wz_code   VARCHAR(18),
    wz_name   VARCHAR(16),
    wz_type   VARCHAR(18),
    wz_unit   VARCHAR(8),
    wz_price  MONEY,
    wz_num    DOUBLE,
    wz_money  MONEY,
    year1     VARCHAR(4),
    month1    VARCHAR(2),
    day1      VARCHAR(2)
);

-- Sales statistics of a day, month or year; the same layout as tj_in1.
CREATE TABLE tj_show1 (
    wz_code   VARCHAR(18),
    wz_name   VARCHAR(16),
    wz_type   VARCHAR(18),
    wz_unit   VARCHAR(8),
    wz_price  MONEY,
    wz_num    DOUBLE,
    wz_money  MONEY,
    year1     VARCHAR(4),
    month1    VARCHAR(2),
    day1      VARCHAR(2)
);

-- Gross margin per goods item (customer margin detail and the per-goods view of
-- the margin analysis): Margin = Wz_show - Wz_in, Margin_rate as text with "%".
CREATE TABLE margin_xf (
    Wz_code      VARCHAR(18),
    Wz_name      VARCHAR(16),
    Wz_type      VARCHAR(18),
    Wz_unit      VARCHAR(8),
    Wz_num       DOUBLE,
    Wz_show      MONEY,
    Wz_in        MONEY,
    Margin       MONEY,
    Margin_rate  VARCHAR(8)
);

-- Gross margin per sales document.
CREATE TABLE margin_xf1 (
    Code         VARCHAR(18),
    Xfmc         VARCHAR(38),
    Wz_num       DOUBLE,
    Wz_show      MONEY,
    Wz_in        MONEY,
    Margin       MONEY,
    Margin_rate  VARCHAR(8)
);

-- Gross margin per salesperson.
CREATE TABLE margin_xf2 (
    Name1        VARCHAR(8),
    Wz_num       DOUBLE,
    Wz_show      MONEY,
    Wz_in        MONEY,
    Margin       MONEY,
    Margin_rate  VARCHAR(8)
);

-- Gross margin per customer.
CREATE TABLE margin_xf3 (
    Xfdm         VARCHAR(12),
    Xfmc         VARCHAR(40),
    Wz_num       DOUBLE,
    Wz_show      MONEY,
    Wz_in        MONEY,
    Margin       MONEY,
    Margin_rate  VARCHAR(8)
);
