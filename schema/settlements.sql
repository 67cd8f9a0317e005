-- Settlements and funds: supplier payments, customer receipts, open payables and
-- receivables, and the other income and expense journals.

-- Supplier payments: one row per payment number and paid inbound note, the
-- payment's header values repeated on each row. Within a number each note
-- occurs once; fk_money is always above 0. Only the payment form's own save
-- (and the maintenance tools) delete rows, by exact payment number.
CREATE TABLE in_fk (
    code        VARCHAR(10),
    in_code     VARCHAR(12),
    all_money   MONEY,
    fk_money    MONEY,
    fk_date     DATE,
    department  VARCHAR(16),
    in_date     DATE,
    fk_type     VARCHAR(10),
    fk_lx       VARCHAR(12),
    fk_source   VARCHAR(16),
    fk_check    VARCHAR(12),
    name1       VARCHAR(8),
    input_date  DATE,
    input_name  VARCHAR(8),
    remark      VARCHAR(30),
    in_name     VARCHAR(12),
    gfdm        VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS in_fk_code ON in_fk (code);
CREATE INDEX IF NOT EXISTS in_fk_in_code ON in_fk (in_code);
CREATE INDEX IF NOT EXISTS in_fk_fk_date ON in_fk (fk_date);
CREATE INDEX IF NOT EXISTS in_fk_gfdm ON in_fk (gfdm);

-- Working table of the payment form: one row per open inbound note of the
-- supplier (or a purchase return's own number), unmoney = all_money - moneyed.
-- code is wide enough for a purchase return's 14-character number. kind tells
-- a note ("进仓") from a return that names no note ("退货"): only a note is
-- matched with payments, and a return's number is never taken for a note's.
CREATE TABLE in_fktemp (
    code       VARCHAR(14),
    date1      DATE,
    all_money  MONEY,
    moneyed    MONEY,
    unmoney    MONEY,
    sfk_money  MONEY,
    in_name    VARCHAR(12),
    kind       VARCHAR(4)
);

-- The goods lines of one listed inbound note, as the payment form shows them;
-- the form's own, so that an inbound note's unsaved lines in in1 survive it.
CREATE TABLE in_fkview (
    Code      VARCHAR(18),
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(16),
    Wz_type   VARCHAR(18),
    Wz_unit   VARCHAR(10),
    Wz_num    DOUBLE,
    Wz_price  MONEY,
    Wz_money  MONEY,
    Tax_rate  DOUBLE,
    Rate      DOUBLE,
    All_money MONEY,
    Remark    VARCHAR(30)
);

-- Scratch of the payment form: copies of the earlier payments on the listed
-- notes; emptied before and after each use.
CREATE TABLE in_fk1 (
    in_code   VARCHAR(12),
    fk_money  MONEY,
    fk_date   DATE,
    code      VARCHAR(10)
);

-- Customer receipts: one row per receipt number and paid sales document, as
-- in_fk. The counter till and cash sales slip add one row per slip with a
-- positive total, with the slip's own number in code and show_code; each writer
-- deletes only the rows of its own number.
CREATE TABLE show_sk (
    code        VARCHAR(16),
    sk_date     DATE,
    all_money   MONEY,
    sk_money    MONEY,
    sk_lx       VARCHAR(16),
    sk_source   VARCHAR(16),
    sk_check    VARCHAR(12),
    remark      VARCHAR(40),
    show_code   VARCHAR(16),
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    sk_type     VARCHAR(16),
    show_date   DATE,
    input_date  DATE,
    department  VARCHAR(16),
    xfdm        VARCHAR(10),
    show_name   VARCHAR(12)
);
CREATE INDEX IF NOT EXISTS show_sk_code ON show_sk (code);
CREATE INDEX IF NOT EXISTS show_sk_show_code ON show_sk (show_code);
CREATE INDEX IF NOT EXISTS show_sk_sk_date ON show_sk (sk_date);
CREATE INDEX IF NOT EXISTS show_sk_xfdm ON show_sk (xfdm);

-- Working table of the receipt form: one row per open sales document of the
-- customer (or a sales return's own number). code holds a whole counter till
-- slip number, so till slips match their own receipt rows. kind as in
-- in_fktemp ("销售" or "退货").
CREATE TABLE show_sktemp (
    code       VARCHAR(16),
    date1      DATE,
    all_money  MONEY,
    moneyed    MONEY,
    unmoney    MONEY,
    sfk_money  MONEY,
    show_name  VARCHAR(18),
    kind       VARCHAR(4)
);

-- The goods lines of one listed sales document, as the receipt form shows
-- them; the form's own, so that a sales slip's unsaved lines in show1 survive it.
CREATE TABLE show_skview (
    Code      VARCHAR(18),
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(16),
    Wz_type   VARCHAR(18),
    Wz_unit   VARCHAR(8),
    Wz_num    DOUBLE,
    Wz_price  MONEY,
    Rate      DOUBLE,
    Wz_money  MONEY,
    Remark    VARCHAR(30)
);

-- Scratch of the receipt form: copies of the earlier receipts on the listed
-- documents; emptied before and after each use.
CREATE TABLE show_sk1 (
    show_code  VARCHAR(16),
    sk_money   MONEY,
    sk_date    DATE,
    code       VARCHAR(16)
);

-- Result of the payment query: one row per found in_fk row. Refilled on every
-- query.
CREATE TABLE in_fk_cx (
    code        VARCHAR(10),
    in_code     VARCHAR(12),
    in_date     DATE,
    all_money   MONEY,
    fk_money    MONEY,
    fk_date     DATE,
    gfmc        VARCHAR(40),
    department  VARCHAR(16),
    name1       VARCHAR(8)
);

-- Result of the receipt query: one row per found show_sk row. show_code holds a
-- whole counter till slip number. Refilled on every query.
CREATE TABLE show_sk_cx (
    code        VARCHAR(16),
    show_code   VARCHAR(16),
    show_date   DATE,
    all_money   MONEY,
    sk_money    MONEY,
    sk_date     DATE,
    xfmc        VARCHAR(40),
    department  VARCHAR(16),
    name1       VARCHAR(8),
    show_name   VARCHAR(18)
);

-- Open payables: one row per supplier with a purchase total and an open
-- balance; gfdm holds the code while computing and the full name at the end.
-- in_name is never filled.
CREATE TABLE un_fk (
    gfdm       VARCHAR(40),
    all_money  MONEY,
    moneyed    MONEY,
    unmoney    MONEY,
    in_name    VARCHAR(18)
);

-- Open payables scratch: one row per inbound note (+) or purchase return (-).
CREATE TABLE un_fk1 (
    code        VARCHAR(20),
    all_money1  MONEY,
    gfdm        VARCHAR(10)
);

-- Open payables scratch: the sum paid per inbound note.
CREATE TABLE un_fk2 (
    in_code   VARCHAR(12),
    fk_money  MONEY,
    gfdm      VARCHAR(10)
);

-- Open receivables: one row per customer with a sales total and an open
-- balance; xfdm holds the code while computing and the full name at the end.
-- show_name is never filled.
CREATE TABLE un_sk (
    xfdm       VARCHAR(40),
    all_money  MONEY,
    moneyed    MONEY,
    unmoney    MONEY,
    show_name  VARCHAR(18)
);

-- Open receivables scratch: one row per sales document (+) or sales return (-).
CREATE TABLE un_sk1 (
    code        VARCHAR(16),
    all_money1  MONEY,
    xfdm        VARCHAR(10)
);

-- Open receivables scratch: the sum received per sales document.
CREATE TABLE un_sk2 (
    show_code  VARCHAR(16),
    sk_money   MONEY,
    xfdm       VARCHAR(10)
);

-- Other income journal: one row per entry; an entry number code1 is stored
-- once over all days. out_money is never filled.
CREATE TABLE zj2_in_all (
    date1       DATE,
    department  VARCHAR(16),
    brief       VARCHAR(30),
    code1       VARCHAR(16),
    in_money    MONEY,
    out_money   MONEY,
    name1       VARCHAR(10),
    remarks     VARCHAR(40)
);
CREATE INDEX IF NOT EXISTS zj2_in_all_code1 ON zj2_in_all (code1);
CREATE INDEX IF NOT EXISTS zj2_in_all_date1 ON zj2_in_all (date1);

-- Other expense journal: one row per entry; code1 is stored once over all days.
CREATE TABLE zj2_out_all (
    date1       DATE,
    department  VARCHAR(16),
    brief       VARCHAR(30),
    code1       VARCHAR(16),
    out_money   MONEY,
    name1       VARCHAR(10),
    remarks     VARCHAR(40)
);
CREATE INDEX IF NOT EXISTS zj2_out_all_code1 ON zj2_out_all (code1);
CREATE INDEX IF NOT EXISTS zj2_out_all_date1 ON zj2_out_all (date1);

-- Work table of the income entry form (the shown day's entries) and result of
-- the income query; emptied by each form before use.
CREATE TABLE zj2_in (
    date1       DATE,
    department  VARCHAR(16),
    brief       VARCHAR(30),
    code1       VARCHAR(16),
    in_money    MONEY,
    out_money   MONEY,
    name1       VARCHAR(10),
    remarks     VARCHAR(40)
);

-- Work table of the expense entry form and result of the expense query.
CREATE TABLE zj2_out (
    date1       DATE,
    department  VARCHAR(16),
    brief       VARCHAR(30),
    code1       VARCHAR(16),
    out_money   MONEY,
    name1       VARCHAR(10),
    remarks     VARCHAR(40)
);
