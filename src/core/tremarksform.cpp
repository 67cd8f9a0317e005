/*
 * Fills a resizable modal window with one fixed block of help text. openModal builds the form on
 * the stack and shows it; activation then loads helpText into the editor, and leaving openModal
 * destroys the form, which also clears the remarksForm pointer.
 */
#include "tremarksform.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TremarksForm* remarksForm = nullptr;

QString TremarksForm::helpText() {
    // Built once, on the first call. The empty strings become blank lines when the list is joined.
    static const QStringList lines{
        u"可以用enter 键移动光标  每次修改数据时，必须存盘"_s,
        u"导入导出数据是cvs格式,可以用excel和txt文件阅读"_s,
        u"导出导入的步骤是: 先导出到excel表，根据导出的格式做好数据再导入数据"_s,
        QString(),
        u"商品资料："_s,
        u" "_s,
        u"  1.参考进价指进货单中默认进货价格,  参考售价指销售单中默认销售价格, 销售折扣指销售单中的默认折扣值"_s,
        u"  2.进货税率指进仓单中默认税率,  库存告警点指该商品库存少于多少时需要进货 "_s,
        u"  3.商品代码和商品名称必须唯一,不得相同  查找只是对商品代码和商品名称的模糊查找"_s,
        QString(),
        u"供应商资料和客户资料："_s,
        QString(),
        u"  1.代码和全称必须唯一,不得相同"_s,
        u"  2.发邮件指发邮件到该客户,   上网址指上该客户的单位网址"_s,
        u"  3.查找只适用于代码和全称的模糊查找"_s,
        QString(),
        u"员工资料："_s,
        QString(),
        u"  1.工号和姓名必须唯一,不得相同"_s,
        u"  2.发邮件指发邮件到该员工邮箱"_s,
        u"  3.查找只适用于工号和姓名的模糊查找"_s,
        QString(),
    };
    return lines.join(u'\n');
}

TremarksForm::TremarksForm(QWidget* parent) : ui::Form(parent) {
    remarksForm = this;
    setObjectName(u"remarksForm"_s);
    setWindowTitle(u"说明"_s);
    setSizeGripEnabled(true);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    resize(620, 420);
}

void TremarksForm::activation() { Memo1->setPlainText(helpText()); }

TremarksForm::~TremarksForm() {
    // Another form made later takes over the global pointer, so an older one must not clear it
    // when it ends.
    if (remarksForm == this) remarksForm = nullptr;
}

void TremarksForm::openModal() {
    // No parent is given: the local's scope alone ends the form's life.
    TremarksForm memo;
    memo.showModal();
    memo.hide();
}
