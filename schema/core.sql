-- Application core: settings row, rights, running stock, deletion log with its
-- document kinds, the core scratch tables, and the source tables of the
-- database combining.

-- Settings and log-in mailbox. Exactly one row, made by the log-in on first use;
-- every write sets a field in all rows, so a second row would be a copy, never
-- a second setting. secu holds the super user's password in its salted-hash
-- form (an Argon2id string), never the password itself.
CREATE TABLE userunit (
    userunit   VARCHAR(40),
    code       VARCHAR(16),
    username   VARCHAR(10),
    ime        VARCHAR(30),
    gfdm       VARCHAR(16),
    xfdm       VARCHAR(16),
    superuser  VARCHAR(12),
    secu       VARCHAR(128),
    date1      DATE,
    date2      DATE,
    t1         DOUBLE,
    t2         DOUBLE,
    version    DOUBLE
);

-- Rights: one row per right granted to an operator (command key menu2, kind
-- "录入" or "查询"). At most one row per (name, menu2, empowers): the check
-- grants a right only when exactly one row matches, so a duplicate must stay
-- possible (and withdraw the right); the index is for the check, not a key.
CREATE TABLE empowers (
    code      VARCHAR(8),
    name      VARCHAR(10),
    menu1     VARCHAR(12),
    menu2     VARCHAR(20),
    empowers  VARCHAR(10)
);
CREATE INDEX IF NOT EXISTS empowers_name_menu2 ON empowers (name, menu2, empowers);

-- Work list of the rights matrix: two rows per staff member allowed to log in,
-- first the "录入" row, then the "查询" row.
CREATE TABLE empowers_temp (
    code      VARCHAR(8),
    name      VARCHAR(10),
    empowers  VARCHAR(10)
);

-- Running stock: quantity per goods item and warehouse, may be negative.
-- One row per (code1, store), which the UNIQUE index holds and the posting's
-- upsert relies on; only the stock posting writes it during normal work, and a
-- row it adds carries code1, store and num alone.
CREATE TABLE kc_name_all (
    code1    VARCHAR(18),
    wz_name  VARCHAR(16),
    wz_type  VARCHAR(18),
    wz_unit  VARCHAR(8),
    num      DOUBLE,
    store    VARCHAR(10)
);
CREATE UNIQUE INDEX IF NOT EXISTS kc_name_all_code1_store ON kc_name_all (code1, store);
CREATE INDEX IF NOT EXISTS kc_name_all_store ON kc_name_all (store);

-- Deletion log: one row per document removed by the deletion tool.
CREATE TABLE delete_mx (
    date1      DATE,
    time1      VARCHAR(10),
    function1  VARCHAR(20),
    code1      VARCHAR(20),
    remarks    VARCHAR(40),
    name1      VARCHAR(8)
);

-- The document kinds the deletion tool acts on, in the order it offers and
-- tests them. Delivered filled; nothing writes it.
CREATE TABLE function_name (
    function_name  VARCHAR(20)
);
INSERT INTO function_name (function_name) VALUES ('进仓单');
INSERT INTO function_name (function_name) VALUES ('报废单');
INSERT INTO function_name (function_name) VALUES ('转仓单');
INSERT INTO function_name (function_name) VALUES ('进仓退货退款单');
INSERT INTO function_name (function_name) VALUES ('领料单');
INSERT INTO function_name (function_name) VALUES ('退料单');
INSERT INTO function_name (function_name) VALUES ('借出/归还单');
INSERT INTO function_name (function_name) VALUES ('销售单');
INSERT INTO function_name (function_name) VALUES ('销售退货退款单');
INSERT INTO function_name (function_name) VALUES ('仓库盘点单');
INSERT INTO function_name (function_name) VALUES ('进仓付款单');
INSERT INTO function_name (function_name) VALUES ('销售收款单');
INSERT INTO function_name (function_name) VALUES ('现款销售单');
INSERT INTO function_name (function_name) VALUES ('前台零售单');
INSERT INTO function_name (function_name) VALUES ('进货订单');
INSERT INTO function_name (function_name) VALUES ('销售订单');
INSERT INTO function_name (function_name) VALUES ('销售税务单');
INSERT INTO function_name (function_name) VALUES ('其它收入单');
INSERT INTO function_name (function_name) VALUES ('其它支出单');

-- Work list of the set-all-passwords form, one row per staff member. secu only
-- carries what the super user types there, at most 8 bytes, from typing until
-- it is hashed into name.secu; it never holds a stored password and is emptied
-- when the form opens and closes.
CREATE TABLE nametemp (
    code  VARCHAR(8),
    name  VARCHAR(8),
    secu  VARCHAR(8)
);

-- Opened with the shared tables at start-up and never read or written; it only
-- has to exist.
CREATE TABLE wzdmtemp (
    code  VARCHAR(18)
);

-- Suppliers of a second database to be combined into gfdm; same fields as gfdm.
CREATE TABLE gfdm1 (
    code         VARCHAR(10),
    unitname     VARCHAR(40),
    short        VARCHAR(12),
    name         VARCHAR(20),
    address      VARCHAR(60),
    region       VARCHAR(12),
    tel          VARCHAR(60),
    mobil        VARCHAR(20),
    fax          VARCHAR(24),
    email        VARCHAR(26),
    qq           VARCHAR(20),
    unitnet      VARCHAR(26),
    post         VARCHAR(8),
    bankname     VARCHAR(30),
    bankcode     VARCHAR(20),
    taxcode      VARCHAR(20),
    hc_tel       VARCHAR(60),
    hc_address   VARCHAR(60),
    hc_unitname  VARCHAR(40),
    remark       VARCHAR(40)
);

-- Customers of a second database to be combined into xfdm; same fields as xfdm.
CREATE TABLE xfdm1 (
    code         VARCHAR(10),
    unitname     VARCHAR(30),
    short        VARCHAR(12),
    name         VARCHAR(20),
    card         VARCHAR(20),
    card_rate    DOUBLE,
    address      VARCHAR(60),
    region       VARCHAR(12),
    tel          VARCHAR(60),
    mobil        VARCHAR(20),
    fax          VARCHAR(24),
    email        VARCHAR(26),
    qq           VARCHAR(20),
    unitnet      VARCHAR(26),
    post         VARCHAR(8),
    bankname     VARCHAR(30),
    bankcode     VARCHAR(20),
    taxcode      VARCHAR(20),
    hc_tel       VARCHAR(60),
    hc_address   VARCHAR(60),
    hc_unitname  VARCHAR(40),
    remark       VARCHAR(40)
);
