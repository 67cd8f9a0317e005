// The document deletion tool and its log: one deletion per family taking the stock back exactly, the checks
// before a deletion in their order, a failure midway changing nothing, and the log shown, refused and printed.
#include "admin/tdelete_codeform.h"
#include "admin/tdelete_recordform.h"
#include "admin/tdelete_recordprintform.h"
#include "kind_rows/document_kinds.h"
#include "core/grobals/tgrobals.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "support/app_fixture.h"
#include "support/controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

using enum DocumentKindId;

const QString Number = u"2403150007"_s;
const QString Other = u"9403150007"_s;  // another document of the same kind
const QString W1 = u"一号仓"_s;
const QString W2 = u"二号仓"_s;
const QString Deleted = u"已经删除此单"_s;
const QString NoSuch = u"无此单据,无法删除"_s;
const QString Sure = u"确定要删除吗?"_s;

class DeleteCode : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        os::Clock::setForTest(QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)));
        sql("insert into userunit(userunit, username, superuser) values('本公司', :u, :u)", {{"u", kSuperUserName}});
        grobalsForm->setOperator(kSuperUserName);
    }
    void TearDown() override {
        os::Clock::reset();
        AppFixture::TearDown();
    }

    bool hasColumn(const QString& table, const QString& column) {
        const db::TableDef* def = database().tableDef(table);
        return def && def->indexOf(column) >= 0;
    }
    // A row of `table` with the values that its columns hold (a column it lacks is left out).
    void insert(const QString& table, const QList<QPair<QString, QVariant>>& values) {
        QStringList columns, params;
        for (const auto& [column, value] : values) {
            if (!hasColumn(table, column)) continue;
            columns << column;
            params << u":"_s + column;
        }
        db::Query q(database(), u"insert into %1(%2) values(%3)"_s.arg(table, columns.join(','), params.join(',')));
        for (const auto& [column, value] : values) q.bind(column, value);
        ASSERT_TRUE(q.exec()) << q.errorText().toStdString();
    }
    // A stored document of `kind`: its header and two lines (a transfer's from W1 to W2), posted as its save
    // posts them.
    void stored(const DocumentKind& kind, const QString& number, const QString& type1, bool post = true) {
        insert(kind.headerTable, {{kind.numberColumn, number}, {u"store"_s, W1}, {u"type1"_s, type1}, {u"in_code"_s, u"A1"_s}});
        if (kind.linesTable.isEmpty()) {
            insert(kind.headerTable, {{kind.numberColumn, number}, {u"in_code"_s, u"A2"_s}});  // a payment's second row
            return;
        }
        for (const auto& [goods, num] : {std::pair{u"A"_s, 4.0}, std::pair{u"B"_s, 1.5}})
            insert(kind.linesTable, {{u"code"_s, number}, {u"wz_code"_s, goods}, {u"wz_num"_s, num}, {u"store"_s, W1},
                                     {u"type1"_s, type1}, {u"out_store"_s, W1}, {u"in_store"_s, W2}});
        db::Query query(database());
        if (post) {
            ASSERT_TRUE(grobalsForm->kc_post(query, kind, number, W1));
        }
    }
    QStringList stock() {
        QStringList out;
        db::Query q(database(), u"select code1, store, num from kc_name_all where num<>0 order by code1, store"_s);
        EXPECT_TRUE(q.exec());
        for (; !q.eof(); (void)q.next()) out << u"%1|%2|%3"_s.arg(q.value(0).asString(), q.value(1).asString(), q.value(2).asString());
        return out;
    }
    int count(const QString& table, const QString& numberColumn, const QString& number, const QString& type1 = {}) {
        const bool typed = !type1.isEmpty();
        return scalar(u"select count(*) from %1 where %2=:n%3"_s.arg(table, numberColumn, typed ? u" and type1=:t"_s : QString()),
                      {{"n", number}, {"t", type1}})
            .toInt();
    }

    // The operator's deletion: the kind, the number and the reason typed, "执行删除", the confirmation answered.
    void deleteByTool(const QString& kind, const QString& number, const QString& reason, const QString& message = {},
                      ScriptedDialogs::ConfirmReply reply = ScriptedDialogs::Ok) {
        Tdelete_codeForm form;
        form.show();
        findControl<QComboBox>(&form, u"functionBox"_s)->setEditText(kind);
        findControl<QLineEdit>(&form, u"codeEdit"_s)->setText(number);
        findControl<QLineEdit>(&form, u"remarksEdit"_s)->setText(reason);
        // The question comes once every check has passed, the kind's among them.
        if (!number.isEmpty() && !reason.isEmpty() && grobalsForm->get_Operator() == kSuperUserName &&
            !kindsNamed(kind).isEmpty())
            dialogs.expectConfirm(Sure, reply);
        if (!message.isEmpty()) dialogs.expectInform(message);
        clickButton(&form, u"okBitBtn"_s);
    }
};

struct Family {
    const char* name;   // as the kind box offers it
    DocumentKindId id;  // the kind the document is of
    const char* decoy;  // type1 of another kind's document under the same number, which must stay
};

TEST_F(DeleteCode, OneDeletionPerFamilyTakesTheStockBackExactly) {
    const Family families[] = {
        {"进仓单", In, nullptr},          {"领料单", Out, nullptr},         {"转仓单", Chg, nullptr},
        {"现款销售单", ShowXk, "销售"},   {"销售税务单", Show, "超市"},     {"前台零售单", ShowLs, "现款销售"},
        {"借出/归还单", LoanOut, "借入"}, {"借出/归还单", LoanIn, nullptr}, {"仓库盘点单", CheckOut, nullptr},
        {"仓库盘点单", CheckIn, nullptr}, {"进货订单", Buy1, nullptr},      {"销售订单", Reshow, nullptr},
        {"进仓付款单", InFk, nullptr},    {"销售收款单", ShowSk, nullptr},  {"其它收入单", Zj2In, nullptr},
    };
    for (const Family& f : families) {
        const QString name = QString::fromUtf8(f.name);
        SCOPED_TRACE(name.toStdString() + " " + std::to_string(int(f.id)));
        const DocumentKind& kind = documentKind(f.id);
        for (const QString& table : {kind.headerTable, kind.linesTable, u"kc_name_all"_s, u"delete_mx"_s})
            if (!table.isEmpty()) sql(u"delete from "_s + table);
        sql("insert into kc_name_all(code1, store, num) values('A', :s, 10)", {{"s", W1}});
        sql("insert into kc_name_all(code1, store, num) values('A', :s, 10)", {{"s", W2}});
        const QStringList before = stock();

        // The document first, so that its header is the number's first; then another kind's document under
        // the same number, and another document of this kind.
        stored(kind, Number, kind.typeWord);
        const QString decoy = f.decoy ? QString::fromUtf8(f.decoy) : QString();
        if (!decoy.isEmpty()) stored(kind, Number, decoy, false);
        stored(kind, Other, kind.typeWord);
        if (kind.posting != StockPosting::None) {
            EXPECT_NE(stock(), before);
        }

        deleteByTool(name, Number, u"录错"_s, kind.deletionLogged ? Deleted : QString());

        EXPECT_EQ(count(kind.headerTable, kind.numberColumn, Number, kind.typeWord), 0);
        if (!kind.linesTable.isEmpty()) {
            EXPECT_EQ(count(kind.linesTable, u"code"_s, Number, kind.typeWord), 0);
        }
        EXPECT_GT(count(kind.headerTable, kind.numberColumn, Other), 0);
        if (!decoy.isEmpty()) {
            EXPECT_EQ(count(kind.headerTable, kind.numberColumn, Number, decoy), 1);
            EXPECT_EQ(count(kind.linesTable, u"code"_s, Number, decoy), 2);
        }
        // Exactly what the deleted document posted has come back: taking back the one left, the stock is as
        // it was before either.
        db::Query query(database());
        ASSERT_TRUE(grobalsForm->kc_post(query, kind, Other, W1, TgrobalsForm::PostingDirection::Reverse));
        EXPECT_EQ(stock(), before);
        EXPECT_EQ(rows("delete_mx", {"date1", "time1", "function1", "code1", "remarks", "name1"}),
                  kind.deletionLogged ? QStringList{u"2024-03-15|10:20:30|%1|%2|录错|超级用户"_s.arg(name, Number)}
                                      : QStringList{});
    }
}

// A kind's further rows go with its document, as its entry form's save clears them: a purchase return's in_tk
// rows of its number, logged in the same deletion.
TEST_F(DeleteCode, AKindsFurtherRowsGoWithItsDocument) {
    stored(documentKind(Togf), Number, {});
    sql("insert into in_tk(code) values(:n), (:o)", {{"n", Number}, {"o", Other}});
    deleteByTool(u"进仓退货退款单"_s, Number, u"录错"_s, Deleted);
    EXPECT_EQ(rows("in_tk", {"code"}), QStringList{Other});
    EXPECT_EQ(count(u"togf_name"_s, u"code"_s, Number), 0);
    EXPECT_EQ(rows("delete_mx", {"function1", "code1"}), QStringList{u"进仓退货退款单|"_s + Number});
}

// What stops a deletion before anything is touched, in the order the tool checks it.
TEST_F(DeleteCode, ChecksBeforeADeletionChangeNothing) {
    stored(documentKind(In), Number, {});
    stored(documentKind(ShowXk), Number, u"现款销售"_s);
    const QStringList before = stock();
    sql("insert into name(name, code, empowers) values('张三', '001', '是')");
    // A name written into the side file grants nothing: only the operator the log-in admitted counts.
    ASSERT_TRUE(os::writeSideFile(QLatin1String(os::kNameFile), {kSuperUserName}).ok);

    struct Case {
        const char* what;
        QString operatorName;
        QString kind, number, reason;
        ScriptedDialogs::ConfirmReply reply;
        QString message;  // empty: none
    };
    const Case cases[] = {
        {"no number", kSuperUserName, u"进仓单"_s, {}, u"录错"_s, ScriptedDialogs::Ok, u"单据号不能为空"_s},
        {"no reason", kSuperUserName, u"进仓单"_s, Number, {}, ScriptedDialogs::Ok, u"删除原因不能为空"_s},
        {"no right", u"张三"_s, u"进仓单"_s, Number, u"录错"_s, ScriptedDialogs::Ok, u"你无权删除此单"_s},
        {"cancelled", kSuperUserName, u"进仓单"_s, Number, u"录错"_s, ScriptedDialogs::Cancel, {}},
        {"a kind not in the list", kSuperUserName, u"xyz"_s, Number, u"录错"_s, ScriptedDialogs::Ok,
         u"单据名称“xyz”不在列表中，请从列表中选择"_s},
        {"part of a kind's name", kSuperUserName, u"进仓"_s, Number, u"录错"_s, ScriptedDialogs::Ok,
         u"单据名称“进仓”不在列表中，请从列表中选择"_s},
        {"no kind", kSuperUserName, {}, Number, u"录错"_s, ScriptedDialogs::Ok, u"单据名称不能为空"_s},
        {"part of a number", kSuperUserName, u"进仓单"_s, Number.right(4), u"录错"_s, ScriptedDialogs::Ok, NoSuch},
        {"a longer number", kSuperUserName, u"进仓单"_s, Number + u"1"_s, u"录错"_s, ScriptedDialogs::Ok, NoSuch},
        {"other kind on shared tables", kSuperUserName, u"销售单"_s, Number, u"录错"_s, ScriptedDialogs::Ok, NoSuch},
        {"no such loan", kSuperUserName, u"借出/归还单"_s, Number, u"录错"_s, ScriptedDialogs::Ok, NoSuch},
        {"no such journal entry", kSuperUserName, u"其它支出单"_s, Number, u"录错"_s, ScriptedDialogs::Ok,
         u"此单不存在，不能删除"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grobalsForm->setOperator(c.operatorName);
        deleteByTool(c.kind, c.number, c.reason, c.message, c.reply);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(count(u"in_name"_s, u"code"_s, Number), 1);
        EXPECT_EQ(count(u"in_all"_s, u"code"_s, Number), 2);
        EXPECT_EQ(count(u"show_all"_s, u"code"_s, Number), 2);
        EXPECT_EQ(stock(), before);
        EXPECT_EQ(scalar("select count(*) from delete_mx").toInt(), 0);
    }
}

// A statement failing midway leaves stock, rows and log as they were and says so; the retry deletes once.
TEST_F(DeleteCode, AFailureMidwayChangesNothingAndARetryReversesOnce) {
    sql("insert into kc_name_all(code1, store, num) values('A', :s, 10)", {{"s", W1}});
    const QStringList before = stock();
    stored(documentKind(In), Number, {});
    const QStringList posted = stock();
    ASSERT_NE(posted, before);

    // The log row is the last write: the reversal and the deletions have run when it fails.
    sql("create trigger refuse_log before insert on delete_mx begin select raise(abort, 'disk full'); end");
    deleteByTool(u"进仓单"_s, Number, u"录错"_s, u"恢复原来数据库"_s);
    EXPECT_EQ(stock(), posted);
    EXPECT_EQ(count(u"in_name"_s, u"code"_s, Number), 1);
    EXPECT_EQ(count(u"in_all"_s, u"code"_s, Number), 2);
    EXPECT_EQ(scalar("select count(*) from delete_mx").toInt(), 0);

    // A failing line deletion, before the header and the log.
    sql("drop trigger refuse_log");
    sql("create trigger refuse_lines before delete on in_all begin select raise(abort, 'locked'); end");
    deleteByTool(u"进仓单"_s, Number, u"录错"_s, u"恢复原来数据库"_s);
    EXPECT_EQ(stock(), posted);
    EXPECT_EQ(count(u"in_name"_s, u"code"_s, Number), 1);

    sql("drop trigger refuse_lines");
    deleteByTool(u"进仓单"_s, Number, u"录错"_s, Deleted);
    EXPECT_EQ(stock(), before);
    deleteByTool(u"进仓单"_s, Number, u"录错"_s, NoSuch);
    EXPECT_EQ(stock(), before);
    EXPECT_EQ(scalar("select count(*) from delete_mx").toInt(), 1);
}

// The kind box lists function_name in table order and shows its first kind when the form opens.
TEST_F(DeleteCode, KindBoxOffersEveryKind) {
    Tdelete_codeForm form;
    form.show();
    auto* box = findControl<QComboBox>(&form, u"functionBox"_s);
    EXPECT_EQ(box->currentText(), u"进仓单"_s);
    ASSERT_EQ(box->count(), 19);
    EXPECT_EQ(box->itemText(18), u"其它支出单"_s);
    for (int i = 0; i < box->count(); ++i) EXPECT_FALSE(kindsNamed(box->itemText(i)).isEmpty()) << i;

    // A kind picked stays when the box is entered again.
    box->setCurrentIndex(1);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    EXPECT_EQ(box->currentText(), u"报废单"_s);
    EXPECT_EQ(box->count(), 19);
}

// The log: the super user sees and prints it; anyone else is told, sees nothing and cannot print.
TEST_F(DeleteCode, LogIsShownAndPrintedToTheSuperUserAlone) {
    stored(documentKind(In), Number, {});
    stored(documentKind(Bad), Other, {});
    deleteByTool(u"进仓单"_s, Number, u"录错"_s, Deleted);
    os::Clock::setForTest(QDateTime(QDate(2024, 3, 16), QTime(8, 5, 0)));
    deleteByTool(u"报废单"_s, Other, u"重复录入"_s, Deleted);

    {
        Tdelete_recordForm log;
        log.show();
        EXPECT_EQ(log.windowTitle(), u"删除单据日志---Quorvel进销存"_s);
        QAbstractItemModel* grid = findControl<QTableView>(&log, u"DBGrid1"_s)->model();
        ASSERT_EQ(grid->rowCount(), 2);
        ASSERT_EQ(grid->columnCount(), 5);
        EXPECT_EQ(grid->headerData(4, Qt::Horizontal).toString(), u"删除原因"_s);
        EXPECT_EQ(grid->index(1, 2).data().toString(), u"报废单"_s);
        EXPECT_FALSE(grid->flags(grid->index(0, 4)) & Qt::ItemIsEditable);
        dialogs.expectModal(u"delete_recordprintForm"_s);
        clickButton(&log, u"printBitBtn"_s);
    }

    Tdelete_recordprintForm print(QDate(2024, 3, 16));
    ASSERT_TRUE(print.ok());
    const QStringList lines = [&] {
        QStringList out;
        for (const QString& line : print.printout().text().split(u"\r\n"_s))
            if (!line.simplified().isEmpty()) out << line.simplified();
        return out;
    }();
    for (const QString& wanted : {u"本公司删除单据列表"_s, u"日期 时间 单据名称 单据号 备注"_s,
                                  u"2024-03-15 10:20:30 进仓单 2403150007 录错"_s,
                                  u"2024-03-16 08:05:00 报废单 9403150007 重复录入"_s, u"打印日期： 2024-03-16"_s,
                                  u"页码 1"_s})
        EXPECT_TRUE(lines.contains(wanted)) << wanted.toStdString() << "\n" << lines.join(u'\n').toStdString();

    grobalsForm->setOperator(u"张三"_s);
    Tdelete_recordForm refused;
    dialogs.expectInform(u"你无权查看"_s);
    refused.show();
    EXPECT_EQ(findControl<QTableView>(&refused, u"DBGrid1"_s)->model()->rowCount(), 0);
    dialogs.expectInform(u"没有记录，无法打印"_s);
    clickButton(&refused, u"printBitBtn"_s);
}

}  // namespace
