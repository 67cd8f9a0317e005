-- Master data: goods and categories, suppliers, customers, regions,
-- departments, staff, warehouses, currencies, payment kinds, pick lists, units
-- of measure, the own company record, and the add dialogs' scratch tables.
-- Uniqueness rules are tested by the writing forms before they write.

-- Goods. code is the category name, "-" and a five-digit serial; it is at
-- most 18 bytes because document lines and the running stock hold 18. No two
-- codes equal when upper-cased, no two rows with the same (name, shape), no two
-- non-empty barcodes equal when upper-cased. Percent columns: 100 = full price.
CREATE TABLE wzdm (
    code               VARCHAR(18),
    name               VARCHAR(40),
    type               VARCHAR(26),
    short              VARCHAR(12),
    shape              VARCHAR(18),
    units              VARCHAR(10),
    area               VARCHAR(30),
    ck_inprice         MONEY,
    jj_inprice         DOUBLE,
    ck_show            MONEY,
    jj_show            DOUBLE,
    rate_show          DOUBLE,
    rate_in            DOUBLE,
    store_up           DOUBLE,
    store_down         DOUBLE,
    alarm_point        DOUBLE,
    store_num          DOUBLE,
    information        VARCHAR(60),
    comment            VARCHAR(60),
    txm_code           VARCHAR(20),
    pz_code            VARCHAR(30),
    trademark          VARCHAR(20),
    drug               VARCHAR(20),
    term               VARCHAR(20),
    production         VARCHAR(40),
    alarm_point_hight  DOUBLE,
    produce_ph         VARCHAR(20),
    rate_jg            DOUBLE
);
CREATE INDEX IF NOT EXISTS wzdm_code ON wzdm (code);
-- The duplicate tests compare codes and barcodes upper-cased; a scan looks a
-- goods item up by its barcode.
CREATE INDEX IF NOT EXISTS wzdm_code_upper ON wzdm (upper(code));
CREATE INDEX IF NOT EXISTS wzdm_txm_code ON wzdm (txm_code);
CREATE INDEX IF NOT EXISTS wzdm_txm_code_upper ON wzdm (upper(txm_code));

-- Goods categories; goods refer to their category by name. code is unique and
-- does not begin with "0"; short is kept upper-cased by the editor.
CREATE TABLE wzdml (
    code    VARCHAR(16),
    name    VARCHAR(26),
    unit    VARCHAR(10),
    short   VARCHAR(12),
    remark  VARCHAR(40)
);

-- Suppliers; documents refer to a supplier by code ("C" and five digits).
-- code and unitname are each unique when upper-cased.
CREATE TABLE gfdm (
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
CREATE INDEX IF NOT EXISTS gfdm_code ON gfdm (code);
CREATE INDEX IF NOT EXISTS gfdm_code_upper ON gfdm (upper(code));
-- Documents find the partner by its full name; the duplicate test compares it upper-cased.
CREATE INDEX IF NOT EXISTS gfdm_unitname ON gfdm (unitname);
CREATE INDEX IF NOT EXISTS gfdm_unitname_upper ON gfdm (upper(unitname));

-- Customers: the supplier fields plus the member card and discount, in the
-- order of the customer file. code, unitname and a non-empty card are each
-- unique when upper-cased; card_rate is a percent, 100 = full price.
CREATE TABLE xfdm (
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
CREATE INDEX IF NOT EXISTS xfdm_code ON xfdm (code);
CREATE INDEX IF NOT EXISTS xfdm_code_upper ON xfdm (upper(code));
-- The member card test compares cards upper-cased.
CREATE INDEX IF NOT EXISTS xfdm_card_upper ON xfdm (upper(card));
-- Documents find the partner by its full name; the duplicate test compares it upper-cased.
CREATE INDEX IF NOT EXISTS xfdm_unitname ON xfdm (unitname);
CREATE INDEX IF NOT EXISTS xfdm_unitname_upper ON xfdm (upper(unitname));

-- Region names offered to suppliers and customers; no key, table order.
CREATE TABLE region (
    region  VARCHAR(12)
);

-- Departments; documents and staff refer to one by its name. department and
-- short are each unique; short is at most 4 bytes.
CREATE TABLE department (
    department  VARCHAR(16),
    short       VARCHAR(4)
);

-- Staff. name and code are each unique when upper-cased; the log-in, the
-- rights and the documents' handlers identify a person by name. secu holds the
-- password only in its salted-hash form (empty: no password stored yet);
-- empowers "是" lets the person log in, anything else does not.
CREATE TABLE name (
    name        VARCHAR(10),
    code        VARCHAR(8),
    sex         VARCHAR(4),
    department  VARCHAR(16),
    duty        VARCHAR(20),
    post        VARCHAR(20),
    exprience   VARCHAR(20),
    special     VARCHAR(20),
    tel         VARCHAR(60),
    mobil       VARCHAR(20),
    email       VARCHAR(26),
    native      VARCHAR(20),
    call        VARCHAR(20),
    idcard      VARCHAR(20),
    address     VARCHAR(60),
    workdate    VARCHAR(20),
    remark      VARCHAR(40),
    secu        VARCHAR(128),
    empowers    VARCHAR(2)
);
-- The staff editor's duplicate tests compare upper-cased.
CREATE INDEX IF NOT EXISTS name_code_upper ON name (upper(code));
CREATE INDEX IF NOT EXISTS name_name_upper ON name (upper(name));

-- Warehouses; documents and the running stock refer to one by storename, which
-- is therefore no wider than the stock's 10-byte store. storename and
-- storeplace are each unique.
CREATE TABLE ck (
    storename   VARCHAR(10),
    storeplace  VARCHAR(40)
);

-- Currencies; yes1 "是" marks the default currency, "否" every other.
CREATE TABLE rmb (
    name1  VARCHAR(12),
    Rate1  DOUBLE,
    sign   VARCHAR(8),
    yes1   VARCHAR(2)
);
INSERT INTO rmb (name1, Rate1, sign, yes1) VALUES ('人民币', 1, '￥', '是');

-- Payment and receipt methods with their means of funds.
CREATE TABLE sfk (
    sfk_name   VARCHAR(10),
    bank_name  VARCHAR(16),
    Bank_code  VARCHAR(20),
    Beizhu     VARCHAR(40)
);
INSERT INTO sfk (sfk_name, bank_name) VALUES ('现金', '现金');
INSERT INTO sfk (sfk_name, bank_name) VALUES ('银行转账', '银行存款');

-- Pick lists, one list per column: a list is its column's non-empty values over
-- all rows in table order. sex, sk_type and jh_status are edited by no form, so
-- their values come with the delivered table; the payment types come with it too,
-- so that the first payment can be saved from the pick lists alone.
CREATE TABLE base (
    experience  VARCHAR(20),
    dutycall    VARCHAR(20),
    area        VARCHAR(20),
    Fp_type     VARCHAR(20),
    fk_type     VARCHAR(12),
    sex         VARCHAR(4),
    sk_type     VARCHAR(16),
    jh_status   VARCHAR(12)
);
INSERT INTO base (fk_type, sex, sk_type, jh_status) VALUES ('货款', '男', '货款', '未完成');
INSERT INTO base (fk_type, sex, sk_type, jh_status) VALUES ('订金', '女', '订金', '已完成');

-- Units of measure, one per row.
CREATE TABLE units (
    units  VARCHAR(10)
);
INSERT INTO units (units) VALUES ('个');
INSERT INTO units (units) VALUES ('件');
INSERT INTO units (units) VALUES ('台');
INSERT INTO units (units) VALUES ('箱');
INSERT INTO units (units) VALUES ('千克');
INSERT INTO units (units) VALUES ('米');

-- The own company record, exactly one row once the own-company form has been
-- opened; unitname is copied into userunit.userunit as the print title.
CREATE TABLE mycompany (
    unitname  VARCHAR(40),
    tel       VARCHAR(60),
    fax       VARCHAR(24),
    address   VARCHAR(60),
    post      VARCHAR(8),
    email     VARCHAR(26),
    unitnet   VARCHAR(26),
    bankname  VARCHAR(30),
    bankcode  VARCHAR(20),
    taxcode   VARCHAR(20)
);

-- The one supplier row the supplier add dialog edits while it is open; emptied
-- when it opens, after a save and when it closes. Same fields as gfdm.
CREATE TABLE gfdmtemp (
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

-- The one customer row the customer add dialog edits, emptied the same way:
-- the supplier fields followed by card and card_rate.
CREATE TABLE xfdmtemp (
    code         VARCHAR(10),
    unitname     VARCHAR(30),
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
    remark       VARCHAR(40),
    card         VARCHAR(20),
    card_rate    DOUBLE
);

-- One-field work table: the code just added by an add dialog, or the document
-- numbers a report collects (counter till numbers have 16 bytes).
CREATE TABLE "temp" (
    code  VARCHAR(20)
);
