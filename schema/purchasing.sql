-- Purchasing: inbound notes, purchase orders and purchase returns (stored
-- headers and lines, the scratch lines of the document being edited), and the
-- result tables of their queries, journal, summary and price history.
-- A lines table's code is its header's code; links are by value.

-- Inbound note headers, one row per stored note. The save deletes the number's
-- rows before writing, so a number is stored once. all_money is the note total
-- after discount, rounded to cents.
CREATE TABLE in_name (
    code        VARCHAR(18),
    date1       DATE,
    input_date  DATE,
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    store       VARCHAR(10),
    gfdm        VARCHAR(10),
    "explain"   VARCHAR(40),
    department  VARCHAR(16),
    all_money   MONEY
);
CREATE INDEX IF NOT EXISTS in_name_code ON in_name (code);
CREATE INDEX IF NOT EXISTS in_name_date1 ON in_name (date1);
CREATE INDEX IF NOT EXISTS in_name_gfdm ON in_name (gfdm);

-- Goods lines of the stored inbound notes; each repeats its note's date and
-- warehouse. wz_money = quantity x price x (1 + tax_rate/100), tax included;
-- all_money = wz_money x rate/100, after discount.
CREATE TABLE in_all (
    code       VARCHAR(18),
    date1      DATE,
    wz_code    VARCHAR(18),
    wz_num     DOUBLE,
    wz_price   MONEY,
    rate       DOUBLE,
    tax_rate   DOUBLE,
    remark     VARCHAR(30),
    store      VARCHAR(10),
    wz_money   MONEY,
    all_money  MONEY
);
-- By note, then day: a note's lines of a period are found without reading its others.
CREATE INDEX IF NOT EXISTS in_all_code ON in_all (code, date1);
CREATE INDEX IF NOT EXISTS in_all_date1 ON in_all (date1);
CREATE INDEX IF NOT EXISTS in_all_wz_code ON in_all (wz_code);

-- Scratch lines of the inbound note being edited; the money columns are
-- computed on reading, not stored. Lines taken over from a purchase order carry
-- the order's number in Code.
CREATE TABLE in1 (
    Code      VARCHAR(18),
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(16),
    Wz_type   VARCHAR(18),
    Wz_unit   VARCHAR(10),
    Wz_price  MONEY,
    Wz_num    DOUBLE,
    Tax_rate  DOUBLE,
    Rate      DOUBLE,
    Remark    VARCHAR(30)
);

-- Result of the inbound-note query, one row per listed note.
CREATE TABLE in_cx (
    Code        VARCHAR(20),
    Date1       DATE,
    Store       VARCHAR(16),
    Gfmc        VARCHAR(40),
    Name1       VARCHAR(8),
    Department  VARCHAR(16),
    Money1      MONEY
);

-- Purchase order headers, one row per stored order. No form writes status or
-- store; an order is open while status is not "已发货".
CREATE TABLE buy1_name (
    code        VARCHAR(18),
    date1       DATE,
    input_date  DATE,
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    gfdm        VARCHAR(10),
    "explain"   VARCHAR(40),
    department  VARCHAR(16),
    status      VARCHAR(12),
    store       VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS buy1_name_code ON buy1_name (code);
CREATE INDEX IF NOT EXISTS buy1_name_date1 ON buy1_name (date1);
CREATE INDEX IF NOT EXISTS buy1_name_gfdm ON buy1_name (gfdm);

-- Goods lines of the stored purchase orders; no discount.
-- all_money = price x quantity x (1 + tax_rate/100), tax included.
CREATE TABLE buy1_all (
    code       VARCHAR(18),
    date1      DATE,
    wz_code    VARCHAR(18),
    wz_num     DOUBLE,
    wz_price   MONEY,
    tax_rate   DOUBLE,
    remark     VARCHAR(30),
    all_money  MONEY
);
CREATE INDEX IF NOT EXISTS buy1_all_code ON buy1_all (code);
CREATE INDEX IF NOT EXISTS buy1_all_date1 ON buy1_all (date1);
CREATE INDEX IF NOT EXISTS buy1_all_wz_code ON buy1_all (wz_code);

-- Scratch lines of the purchase order being edited (no discount column).
CREATE TABLE buy1 (
    Code      VARCHAR(10),
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(16),
    Wz_type   VARCHAR(18),
    Wz_unit   VARCHAR(10),
    Wz_num    DOUBLE,
    Wz_price  MONEY,
    Tax_rate  DOUBLE,
    Remark    VARCHAR(30)
);

-- Result of the purchase-order query; Store stays empty (orders have none).
CREATE TABLE buy1_cx (
    Code        VARCHAR(20),
    Date1       DATE,
    Store       VARCHAR(16),
    Gfmc        VARCHAR(40),
    Department  VARCHAR(16),
    Name1       VARCHAR(8)
);

-- Rows of the purchase-order journal, one per order line; Gfdm holds the
-- supplier's full name, not its code.
CREATE TABLE buy1_lsz (
    Date1      DATE,
    Remark     VARCHAR(30),
    Wz_code    VARCHAR(18),
    Wz_name    VARCHAR(20),
    Wz_type    VARCHAR(20),
    Wz_Unit    VARCHAR(8),
    Wz_num     DOUBLE,
    Wz_price   DOUBLE,
    Tax_Rate   DOUBLE,
    Rate       DOUBLE,
    All_money  DOUBLE,
    Gfdm       VARCHAR(40),
    Store      VARCHAR(18),
    Code       VARCHAR(18)
);

-- Emptied when the purchase order form closes; nothing reads or writes a row.
CREATE TABLE buy1_alltemp (
    code  VARCHAR(18)
);

-- Purchase return headers, one row per stored return; numbers are "togf",
-- YYMMDD and four digits (14 bytes). in_code names the inbound note returned
-- against. all_money is the total after discount.
CREATE TABLE togf_name (
    code        VARCHAR(14),
    date1       DATE,
    input_date  DATE,
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    store       VARCHAR(10),
    gfdm        VARCHAR(10),
    "explain"   VARCHAR(40),
    in_code     VARCHAR(18),
    department  VARCHAR(16),
    all_money   MONEY
);
CREATE INDEX IF NOT EXISTS togf_name_code ON togf_name (code);
CREATE INDEX IF NOT EXISTS togf_name_date1 ON togf_name (date1);
CREATE INDEX IF NOT EXISTS togf_name_gfdm ON togf_name (gfdm);

-- Goods lines of the stored purchase returns, money as on the inbound note.
CREATE TABLE togf_all (
    CODE       VARCHAR(14),
    Wz_code    VARCHAR(18),
    WZ_NUM     DOUBLE,
    Remark     VARCHAR(30),
    rate       DOUBLE,
    all_money  MONEY,
    wz_money   MONEY,
    date1      DATE,
    wz_price   MONEY,
    tax_rate   DOUBLE,
    store      VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS togf_all_code ON togf_all (CODE, date1);
CREATE INDEX IF NOT EXISTS togf_all_date1 ON togf_all (date1);
CREATE INDEX IF NOT EXISTS togf_all_wz_code ON togf_all (Wz_code);

-- Scratch lines of the purchase return being edited.
CREATE TABLE togf1 (
    Code      VARCHAR(18),
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(34),
    Wz_type   VARCHAR(18),
    Wz_unit   VARCHAR(8),
    Wz_num    DOUBLE,
    Yes1      VARCHAR(2),
    Wz_price  MONEY,
    Tax_rate  DOUBLE,
    Rate      DOUBLE,
    Remark    VARCHAR(30)
);

-- Result of the purchase-return query.
CREATE TABLE togf_cx (
    Code   VARCHAR(20),
    Date1  DATE,
    Store  VARCHAR(16),
    Gfmc   VARCHAR(40),
    Name1  VARCHAR(8)
);

-- Return numbers to clear: the purchase and sales returns delete the rows of
-- their number before a save; nothing adds a row.
CREATE TABLE in_tk (
    code  VARCHAR(14)
);

-- Purchase and return lines of one supplier gathered by the supplier purchase
-- summary, return rows negated; empty outside a query. Gfdm holds the
-- supplier's full name.
CREATE TABLE in_lsz (
    Date1      DATE,
    Remark     VARCHAR(30),
    Wz_code    VARCHAR(18),
    Wz_name    VARCHAR(20),
    Wz_type    VARCHAR(20),
    Wz_Unit    VARCHAR(8),
    Wz_num     DOUBLE,
    Wz_price   DOUBLE,
    Tax_Rate   DOUBLE,
    Rate       DOUBLE,
    All_money  DOUBLE,
    Gfdm       VARCHAR(40),
    Store      VARCHAR(18),
    Code       VARCHAR(18)
);

-- Result of the supplier purchase summary, one row per goods item: net
-- quantity, net amount and their average price. rate carries nothing.
CREATE TABLE gfdm_mx (
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(16),
    Wz_type   VARCHAR(18),
    Wz_unit   VARCHAR(10),
    Wz_num    DOUBLE,
    Wz_price  MONEY,
    Wz_money  MONEY,
    rate      DOUBLE
);

-- Rows of the purchase price history: one per inbound line, Wz_price with tax
-- and after discount.
CREATE TABLE in_price (
    Date1       DATE,
    Wz_name     VARCHAR(16),
    Wz_type     VARCHAR(18),
    Wz_unit     VARCHAR(10),
    Wz_price    MONEY,
    Gfmc        VARCHAR(40),
    Department  VARCHAR(16),
    Name1       VARCHAR(8)
);

-- Working rows of the purchase price history: the selected inbound lines with
-- their stored price; Gfmc holds the supplier code here. Wz_code is as wide as
-- a goods code so that the goods data and the goods filter find every line.
CREATE TABLE in_price1 (
    Date1       DATE,
    Wz_code     VARCHAR(18),
    Wz_name     VARCHAR(16),
    Wz_type     VARCHAR(18),
    Wz_unit     VARCHAR(10),
    Wz_price    MONEY,
    Code        VARCHAR(18),
    Gfmc        VARCHAR(40),
    Department  VARCHAR(16),
    Name1       VARCHAR(8),
    tax_rate    DOUBLE,
    rate        DOUBLE
);

-- Opened with the shared tables; nothing reads or writes its rows.
CREATE TABLE temp1 (
    wz_code  VARCHAR(18)
);

-- The save's duplicate test compares the number upper-cased; this keeps it an index search on a long history.
CREATE INDEX IF NOT EXISTS in_name_code_upper ON in_name (upper(code));
