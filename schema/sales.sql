-- Sales: sales slips, counter till and cash sales (one set of tables, told apart
-- by type1), sales orders, sales returns, and their scratch, query, journal,
-- summary and price-history tables.

-- Header of every sales-type document: sales slip ("销售"), counter till slip
-- ("超市") and cash sales slip ("现款销售"). One row per document number; the
-- save deletes the number's rows before writing, so a number is stored once.
-- The day's numbering runs over all three kinds together.
CREATE TABLE show_name (
    code        VARCHAR(16),
    date1       DATE,
    input_date  DATE,
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    store       VARCHAR(10),
    xfdm        VARCHAR(10),
    "explain"   VARCHAR(40),
    department  VARCHAR(16),
    sfk         VARCHAR(16),
    check_code  VARCHAR(12),
    sk_name     VARCHAR(10),
    wz_money    MONEY,
    table1      VARCHAR(3),
    type1       VARCHAR(12),
    sk_lx       VARCHAR(16),
    sk_source   VARCHAR(16)
);
CREATE INDEX IF NOT EXISTS show_name_code ON show_name (code);
-- The save's duplicate test compares numbers letter case aside.
CREATE INDEX IF NOT EXISTS show_name_upper_code ON show_name (upper(code));
CREATE INDEX IF NOT EXISTS show_name_date1 ON show_name (date1);
CREATE INDEX IF NOT EXISTS show_name_xfdm ON show_name (xfdm);

-- Goods lines of the documents in show_name; each line repeats its header's
-- number, date, warehouse and type1. rate is never stored as 0 (0 becomes 100);
-- wz_money = quantity x price x rate / 100, rounded to cents.
CREATE TABLE show_all (
    code      VARCHAR(16),
    date1     DATE,
    wz_code   VARCHAR(18),
    wz_num    DOUBLE,
    wz_price  MONEY,
    rate      DOUBLE,
    wz_money  DOUBLE,
    remark    VARCHAR(30),
    store     VARCHAR(10),
    type1     VARCHAR(12)
);
CREATE INDEX IF NOT EXISTS show_all_code ON show_all (code);
CREATE INDEX IF NOT EXISTS show_all_date1 ON show_all (date1);
CREATE INDEX IF NOT EXISTS show_all_wz_code ON show_all (wz_code);

-- Scratch lines of the sales slip, counter till or cash sales slip being edited;
-- owned by the open form. Wz_money is after discount, All_money before it.
-- Serial and Wzdml are kept for the data check and carry nothing.
CREATE TABLE show1 (
    Code       VARCHAR(18),
    Wz_code    VARCHAR(18),
    Wz_price   MONEY,
    Wz_num     DOUBLE,
    Rate       DOUBLE,
    Wz_money   MONEY,
    All_money  MONEY,
    Wz_name    VARCHAR(16),
    Wz_type    VARCHAR(18),
    Wz_unit    VARCHAR(8),
    Remark     VARCHAR(30),
    Serial     VARCHAR(14),
    Wzdml      VARCHAR(12)
);

-- Source tables of database combining: sales headers and lines merged into
-- show_name and show_all; same structure as their namesakes.
CREATE TABLE show_name1 (
    code        VARCHAR(16),
    date1       DATE,
    input_date  DATE,
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    store       VARCHAR(10),
    xfdm        VARCHAR(10),
    "explain"   VARCHAR(40),
    department  VARCHAR(16),
    sfk         VARCHAR(16),
    check_code  VARCHAR(12),
    sk_name     VARCHAR(10),
    wz_money    MONEY,
    table1      VARCHAR(3),
    type1       VARCHAR(12),
    sk_lx       VARCHAR(16),
    sk_source   VARCHAR(16)
);

CREATE TABLE show_all1 (
    code      VARCHAR(16),
    date1     DATE,
    wz_code   VARCHAR(18),
    wz_num    DOUBLE,
    wz_price  MONEY,
    rate      DOUBLE,
    wz_money  DOUBLE,
    remark    VARCHAR(30),
    store     VARCHAR(10),
    type1     VARCHAR(12)
);

-- Opened by the sales and cash sales slips and never read or written; it only
-- has to exist.
CREATE TABLE xfdm_money (
    xfdm  VARCHAR(10)
);

-- Result of the sales document query: one row per found header (all kinds),
-- Money1 summed from the document's lines. Refilled on every query.
CREATE TABLE show_cx (
    Code    VARCHAR(20),
    Date1   DATE,
    Xfmc    VARCHAR(40),
    Money1  MONEY,
    Name1   VARCHAR(8),
    Store   VARCHAR(16)
);

-- Sales journal: sold lines of a period with returned lines negated, in date and
-- goods-code order. Also the customer sales summary's work area, left empty
-- after it. Refilled on every run.
CREATE TABLE show_lsz (
    Date1     DATE,
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(20),
    Wz_type   VARCHAR(20),
    Wz_Unit   VARCHAR(8),
    Store     VARCHAR(10),
    Wz_price  MONEY,
    Wz_num    DOUBLE,
    Rate      DOUBLE,
    Wz_money  MONEY,
    Xfdm      VARCHAR(40),
    Code      VARCHAR(18),
    Remark    VARCHAR(30)
);

-- Sales-order journal: ordered lines of a period in date and goods-code order.
-- Refilled on every run.
CREATE TABLE reshow_lsz (
    Date1     DATE,
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(20),
    Wz_type   VARCHAR(20),
    Wz_Unit   VARCHAR(8),
    Wz_price  MONEY,
    Wz_num    DOUBLE,
    Rate      DOUBLE,
    Wz_money  MONEY,
    Xfdm      VARCHAR(40),
    Code      VARCHAR(18),
    Remark    VARCHAR(30)
);

-- Sales price history, first stage: one row per sold line of the period before
-- the goods filter; xfmc holds the customer code here.
CREATE TABLE show_price1 (
    date1       DATE,
    wz_code     VARCHAR(18),
    wz_name     VARCHAR(16),
    wz_type     VARCHAR(18),
    wz_unit     VARCHAR(10),
    wz_price    MONEY,
    rate        DOUBLE,
    code        VARCHAR(16),
    xfmc        VARCHAR(40),
    department  VARCHAR(16),
    name1       VARCHAR(10)
);

-- Sales price history as shown: one row per listed price, wz_price after
-- discount, xfmc the customer's full name.
CREATE TABLE show_price (
    date1       DATE,
    wz_name     VARCHAR(16),
    wz_type     VARCHAR(18),
    wz_unit     VARCHAR(10),
    wz_price    MONEY,
    xfmc        VARCHAR(40),
    department  VARCHAR(16),
    name1       VARCHAR(8)
);

-- Sales order headers; one row per order number (a save replaces the number's
-- rows). status "已完成" marks a completed order, anything else is open.
-- store is never filled by the order form.
CREATE TABLE reshow_name (
    code        VARCHAR(18),
    date1       DATE,
    input_date  DATE,
    input_name  VARCHAR(10),
    name1       VARCHAR(10),
    xfdm        VARCHAR(10),
    "explain"   VARCHAR(40),
    department  VARCHAR(16),
    wz_money    DOUBLE,
    jh_date     DATE,
    status      VARCHAR(12),
    store       VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS reshow_name_code ON reshow_name (code);
CREATE INDEX IF NOT EXISTS reshow_name_date1 ON reshow_name (date1);
CREATE INDEX IF NOT EXISTS reshow_name_xfdm ON reshow_name (xfdm);

-- Sales order lines; rate 0 is stored as 100. No stock is posted from them.
CREATE TABLE reshow_all (
    code      VARCHAR(18),
    date1     DATE,
    wz_code   VARCHAR(18),
    wz_num    DOUBLE,
    wz_price  MONEY,
    rate      DOUBLE,
    remark    VARCHAR(30),
    wz_money  DOUBLE
);
CREATE INDEX IF NOT EXISTS reshow_all_code ON reshow_all (code);
CREATE INDEX IF NOT EXISTS reshow_all_date1 ON reshow_all (date1);
CREATE INDEX IF NOT EXISTS reshow_all_wz_code ON reshow_all (wz_code);

-- Scratch lines of the sales order being edited; every line carries the order's
-- number in Code.
CREATE TABLE reshow1 (
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(16),
    Wz_type   VARCHAR(18),
    Wz_unit   VARCHAR(8),
    Wz_num    DOUBLE,
    Wz_price  MONEY,
    Rate      DOUBLE,
    Wz_money  DOUBLE,
    Remark    VARCHAR(30),
    Code      VARCHAR(18)
);

-- Result of the sales order query: one row per found order, Money1 the order's
-- stored total. Refilled on every query.
CREATE TABLE reshow_cx (
    Code    VARCHAR(20),
    Date1   DATE,
    Name1   VARCHAR(8),
    Xfmc    VARCHAR(40),
    Money1  MONEY,
    Store   VARCHAR(16)
);

-- Sales return headers; one row per return number ("toxf" + YYMMDD + 4 digits).
-- show_code is the sales slip the lines came from, empty when none.
-- all_money is the refund total, the sum of the lines' all_money.
CREATE TABLE toxf_name (
    code        VARCHAR(16),
    date1       DATE,
    input_date  DATE,
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    store       VARCHAR(10),
    xfdm        VARCHAR(10),
    "explain"   VARCHAR(40),
    show_code   VARCHAR(16),
    department  VARCHAR(16),
    all_money   DOUBLE
);
CREATE INDEX IF NOT EXISTS toxf_name_code ON toxf_name (code);
CREATE INDEX IF NOT EXISTS toxf_name_date1 ON toxf_name (date1);
CREATE INDEX IF NOT EXISTS toxf_name_xfdm ON toxf_name (xfdm);

-- Sales return lines; rate is kept as entered. wz_money and all_money both hold
-- the line's refund, quantity x price x rate / 100 rounded to cents.
CREATE TABLE toxf_all (
    code       VARCHAR(16),
    date1      DATE,
    wz_code    VARCHAR(18),
    wz_num     DOUBLE,
    wz_price   MONEY,
    rate       DOUBLE,
    remark     VARCHAR(30),
    store      VARCHAR(10),
    wz_money   MONEY,
    all_money  MONEY
);
CREATE INDEX IF NOT EXISTS toxf_all_code ON toxf_all (code);
CREATE INDEX IF NOT EXISTS toxf_all_date1 ON toxf_all (date1);
CREATE INDEX IF NOT EXISTS toxf_all_wz_code ON toxf_all (wz_code);

-- Scratch lines of the sales return being edited; the line amount is computed
-- for display and not stored here. Code and Wz_code hold a whole return number
-- and goods code.
CREATE TABLE toxf1 (
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(16),
    Wz_type   VARCHAR(10),
    Wz_unit   VARCHAR(8),
    Wz_num    DOUBLE,
    Wz_price  MONEY,
    Rate      DOUBLE,
    Remark    VARCHAR(30),
    Code      VARCHAR(16)
);

-- Result of the sales return query: one row per found return. Refilled on
-- every query.
CREATE TABLE toxf_cx (
    Code    VARCHAR(20),
    Date1   DATE,
    Xfmc    VARCHAR(40),
    Store   VARCHAR(16),
    Name1   VARCHAR(8)
);

-- Customer sales summary: one row per goods item, net of returns; Wz_price is
-- net amount / net quantity (0 when the quantity is 0). Refilled on every query.
CREATE TABLE xfdm_mx (
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(16),
    Wz_type   VARCHAR(18),
    Wz_unit   VARCHAR(10),
    Wz_num    DOUBLE,
    Wz_price  MONEY,
    Wz_money  MONEY
);
