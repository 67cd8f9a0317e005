-- Warehouse operations: issue notes, material returns, scrap notes, transfers,
-- loans and stock-taking, with their scratch and query-result tables.

-- Issue note headers; one row per note number (the save refuses a stored number).
CREATE TABLE out_name (
    code        VARCHAR(18),
    date1       DATE,
    input_date  DATE,
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    store       VARCHAR(10),
    "explain"   VARCHAR(40),
    department  VARCHAR(16)
);
CREATE INDEX IF NOT EXISTS out_name_code ON out_name (code);
CREATE INDEX IF NOT EXISTS out_name_date1 ON out_name (date1);

-- Issue note lines; each repeats its header's number, date and warehouse.
-- Posted out of the warehouse's stock. wz_money = quantity x price.
CREATE TABLE out_all (
    code      VARCHAR(18),
    date1     DATE,
    wz_code   VARCHAR(18),
    wz_num    DOUBLE,
    wz_price  DOUBLE,
    wz_money  DOUBLE,
    remark    VARCHAR(30),
    store     VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS out_all_code ON out_all (code);
CREATE INDEX IF NOT EXISTS out_all_wz_code ON out_all (wz_code);

-- Scratch lines of the issue note being edited. All_num is a leftover column
-- that nothing reads or writes; the grid's quantity copy is computed.
CREATE TABLE out1 (
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(16),
    Wz_type   VARCHAR(18),
    Wz_unit   VARCHAR(8),
    Wz_num    DOUBLE,
    Wz_price  DOUBLE,
    Wz_money  DOUBLE,
    Remark    VARCHAR(30),
    Code      VARCHAR(18),
    All_num   DOUBLE
);

-- Material return headers; the same layout as out_name.
CREATE TABLE turn_name (
    code        VARCHAR(18),
    date1       DATE,
    input_date  DATE,
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    store       VARCHAR(10),
    "explain"   VARCHAR(40),
    department  VARCHAR(16)
);
CREATE INDEX IF NOT EXISTS turn_name_code ON turn_name (code);
CREATE INDEX IF NOT EXISTS turn_name_date1 ON turn_name (date1);

-- Material return lines; posted into the warehouse's stock.
CREATE TABLE turn_all (
    code      VARCHAR(18),
    date1     DATE,
    wz_code   VARCHAR(18),
    wz_num    DOUBLE,
    wz_price  DOUBLE,
    wz_money  DOUBLE,
    remark    VARCHAR(30),
    store     VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS turn_all_code ON turn_all (code);
CREATE INDEX IF NOT EXISTS turn_all_wz_code ON turn_all (wz_code);

-- Scratch lines of the material return being edited.
CREATE TABLE turn1 (
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(16),
    Wz_type   VARCHAR(18),
    Wz_unit   VARCHAR(8),
    Wz_num    DOUBLE,
    Wz_price  DOUBLE,
    Wz_money  DOUBLE,
    Remark    VARCHAR(30),
    Code      VARCHAR(18)
);

-- Scrap note headers; one row per note number.
CREATE TABLE bad_name (
    code        VARCHAR(18),
    date1       DATE,
    input_date  DATE,
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    store       VARCHAR(10),
    "explain"   VARCHAR(40),
    department  VARCHAR(16)
);
CREATE INDEX IF NOT EXISTS bad_name_code ON bad_name (code);
CREATE INDEX IF NOT EXISTS bad_name_date1 ON bad_name (date1);

-- Scrap note lines: quantities only; posted out of the warehouse's stock.
CREATE TABLE bad_all (
    code     VARCHAR(18),
    date1    DATE,
    wz_code  VARCHAR(18),
    wz_num   DOUBLE,
    remark   VARCHAR(30),
    store    VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS bad_all_code ON bad_all (code);
CREATE INDEX IF NOT EXISTS bad_all_wz_code ON bad_all (wz_code);

-- Scratch lines of the scrap note being edited. All_num is a leftover column
-- that nothing reads or writes.
CREATE TABLE bad1 (
    Wz_code  VARCHAR(18),
    Wz_name  VARCHAR(16),
    Wz_type  VARCHAR(18),
    Wz_unit  VARCHAR(8),
    Wz_num   DOUBLE,
    Remark   VARCHAR(30),
    Code     VARCHAR(12),
    All_num  DOUBLE
);

-- Result tables of the issue, material return and scrap queries: one row per
-- found header. Refilled on every query.
CREATE TABLE out_cx (
    Code        VARCHAR(20),
    Date1       DATE,
    Store       VARCHAR(16),
    department  VARCHAR(20),
    Name1       VARCHAR(8)
);

CREATE TABLE turn_cx (
    Code        VARCHAR(20),
    Date1       DATE,
    Store       VARCHAR(16),
    department  VARCHAR(20),
    Name1       VARCHAR(8)
);

CREATE TABLE bad_cx (
    Code        VARCHAR(20),
    Date1       DATE,
    Store       VARCHAR(16),
    department  VARCHAR(20),
    Name1       VARCHAR(8)
);

-- Transfer headers; one row per note number. Goods leave out_store and enter
-- in_store.
CREATE TABLE chg_name (
    code        VARCHAR(18),
    date1       DATE,
    input_date  DATE,
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    in_store    VARCHAR(10),
    out_store   VARCHAR(10),
    "explain"   VARCHAR(40),
    department  VARCHAR(16)
);
CREATE INDEX IF NOT EXISTS chg_name_code ON chg_name (code);
CREATE INDEX IF NOT EXISTS chg_name_date1 ON chg_name (date1);

-- Transfer lines; each repeats the header's number, date and both warehouses,
-- and is posted -1 at out_store and +1 at in_store.
CREATE TABLE chg_all (
    code       VARCHAR(18),
    date1      DATE,
    wz_code    VARCHAR(18),
    wz_num     DOUBLE,
    remark     VARCHAR(30),
    in_store   VARCHAR(10),
    out_store  VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS chg_all_code ON chg_all (code);
CREATE INDEX IF NOT EXISTS chg_all_wz_code ON chg_all (wz_code);

-- Scratch lines of the transfer being edited; Code holds the whole number.
CREATE TABLE chg1 (
    Wz_code  VARCHAR(18),
    Wz_name  VARCHAR(16),
    Wz_type  VARCHAR(18),
    Wz_unit  VARCHAR(8),
    Wz_num   DOUBLE,
    Remark   VARCHAR(30),
    Code     VARCHAR(18)
);

-- Loan headers; type1 is "借出" (lent out) or "借入" (borrowed in). A number is
-- unique over both kinds; numbers have at most 10 characters.
CREATE TABLE loan_name (
    code        VARCHAR(10),
    date1       DATE,
    input_date  DATE,
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    store       VARCHAR(10),
    "explain"   VARCHAR(40),
    type1       VARCHAR(4),
    department  VARCHAR(16)
);
CREATE INDEX IF NOT EXISTS loan_name_code ON loan_name (code);
CREATE INDEX IF NOT EXISTS loan_name_date1 ON loan_name (date1);

-- Loan lines, carrying the document's kind: "借出" posts -1, "借入" +1 at store.
CREATE TABLE loan_all (
    code     VARCHAR(10),
    date1    DATE,
    wz_code  VARCHAR(18),
    wz_num   DOUBLE,
    remark   VARCHAR(30),
    type1    VARCHAR(4),
    store    VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS loan_all_code ON loan_all (code);
CREATE INDEX IF NOT EXISTS loan_all_wz_code ON loan_all (wz_code);

-- Scratch lines of the loan document being edited.
CREATE TABLE loan1 (
    Wz_code  VARCHAR(18),
    Wz_name  VARCHAR(16),
    Wz_type  VARCHAR(18),
    Wz_unit  VARCHAR(8),
    Wz_num   DOUBLE,
    Remark   VARCHAR(30),
    Code     VARCHAR(10)
);

-- Stock-taking headers; type1 is "盘赢" (gain) or "盘亏" (loss). A number is
-- unique over both kinds.
CREATE TABLE check_name (
    code        VARCHAR(18),
    date1       DATE,
    input_date  DATE,
    name1       VARCHAR(10),
    input_name  VARCHAR(10),
    store       VARCHAR(10),
    "explain"   VARCHAR(40),
    type1       VARCHAR(4),
    department  VARCHAR(16)
);
CREATE INDEX IF NOT EXISTS check_name_code ON check_name (code);
CREATE INDEX IF NOT EXISTS check_name_date1 ON check_name (date1);

-- Stock-taking lines with their cost price; "盘赢" posts +1, "盘亏" -1 at
-- store. No money column is stored.
CREATE TABLE check_all (
    code      VARCHAR(18),
    date1     DATE,
    wz_code   VARCHAR(18),
    wz_price  DOUBLE,
    wz_num    DOUBLE,
    remark    VARCHAR(30),
    type1     VARCHAR(4),
    store     VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS check_all_code ON check_all (code);
CREATE INDEX IF NOT EXISTS check_all_wz_code ON check_all (wz_code);

-- Scratch lines of the stock-taking document being edited. Wz_money is set to
-- price x quantity just before printing and is not shown in the grid.
CREATE TABLE check1 (
    Wz_code   VARCHAR(18),
    Wz_name   VARCHAR(16),
    Wz_type   VARCHAR(18),
    Wz_unit   VARCHAR(8),
    Wz_price  MONEY,
    Wz_num    DOUBLE,
    Remark    VARCHAR(30),
    Code      VARCHAR(18),
    Wz_money  MONEY
);

-- Result tables of the transfer, loan and stock-taking queries: one row per
-- found header. Refilled on every query.
CREATE TABLE chg_cx (
    Date1       DATE,
    Code        VARCHAR(20),
    In_store    VARCHAR(20),
    Out_store   VARCHAR(20),
    Department  VARCHAR(20),
    Name1       VARCHAR(8)
);

CREATE TABLE loan_cx (
    Date1       DATE,
    Code        VARCHAR(20),
    Store       VARCHAR(20),
    Department  VARCHAR(20),
    Name1       VARCHAR(8),
    Type1       VARCHAR(10)
);

CREATE TABLE check_cx (
    Date1       DATE,
    Code        VARCHAR(20),
    Store       VARCHAR(20),
    Department  VARCHAR(20),
    Name1       VARCHAR(8),
    Type1       VARCHAR(10)
);
