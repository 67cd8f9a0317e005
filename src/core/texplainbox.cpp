/*
 * Shows a fixed list of instruction lines beside an icon, in a modal box whose two buttons both
 * just close it. The constructor turns each string from lines() into a label of its own, and the
 * position in that list alone decides which labels are indented. openModal makes the box, runs it
 * and frees it on return, while explainBox points to it.
 */
#include "texplainbox.h"

#include "platform/ui/widgets.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TexplainBox* explainBox = nullptr;

namespace {
// Lines that continue the numbered point above them.
bool indented(qsizetype index) { return index == 6 || index == 8; }
}  // namespace

const QStringList& TexplainBox::lines() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Positions matter: indented() names indexes 6 and 8, so adding or removing a line
    // above them means changing those numbers too.
    static const QStringList text{
        u"本软件适用于中小型企业和商业，用于管理进货销售库存货和"_s,
        u"统计，易学易用，使你能够方便地管理你的企业，欢迎你使用"_s,
        u"该软件来管理你的企业。"_s,
        u"使用本软件需要输入在主菜单中的<资料管理>"_s,
        u"1>执行输入《维护管理〉中的《清空数据库〉"_s,
        u"2>输入《资料管理〉中的《本单位名称〉，《员工资料〉"_s,
        u"和《物资代码类>"_s,
        u"3>在主菜单的《维护管理〉中的《密码维护〉中修改员工"_s,
        u"的密码。"_s,
        u"4> 设置系统维护中的<授权>"_s,
        u"5> 设置系统维护中的<权限设置>"_s,
        u"6> 输入《资料管理〉中的其他每一项资料，如＜商品名称＞"_s,
        u"这样你就可以很轻松地管理你的企业拉，祝你的企业蒸蒸日上，"_s,
        u"谢谢你的支持！"_s,
    };
    return text;
}

TexplainBox::TexplainBox(QWidget* parent) : ui::Form(parent) {
    explainBox = this;
    setObjectName(u"explainBox"_s);
    setWindowTitle(u"初始化"_s);

    auto* picture = new QLabel(this);
    picture->setObjectName(u"Image1"_s);
    QIcon icon = QApplication::windowIcon();
    // The style's information picture stands in when the application has no icon, as a null icon
    // would give an empty pixmap.
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    picture->setPixmap(icon.pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* text = new QVBoxLayout;
    text->setSpacing(3);
    const QStringList& all = lines();
    for (qsizetype i = 0; i < all.size(); ++i) {
        auto* line = new QLabel(all[i], this);
        // Names count from 1 and the index from 0, so the indented line at index 6 is Label7.
        line->setObjectName(u"Label%1"_s.arg(i + 1));
        line->setTextFormat(Qt::PlainText);  // the lines hold "<" and ">"
        // The indent is the width of a point's number in the label's own font, so a continuation
        // starts below the text of its point and follows a change of font.
        if (indented(i)) line->setIndent(line->fontMetrics().horizontalAdvance(u"2>"_s));
        text->addWidget(line);
    }

    okBitBtn = ui::makeButton(this, u"okBitBtn"_s, u"确定"_s);
    quitBitBtn = ui::makeButton(this, u"quitBitBtn"_s, u"&退出"_s);
    connect(okBitBtn, &QPushButton::clicked, this, &TexplainBox::okBitBtnClick);
    connect(quitBitBtn, &QPushButton::clicked, this, &TexplainBox::quitBitBtnClick);
    setDefaultButton(okBitBtn);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBitBtn);
    buttons->addSpacing(24);
    buttons->addWidget(quitBitBtn);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->addLayout(body);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    // Fixed before the move below, which uses rect() and so needs the final size.
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TexplainBox::~TexplainBox() {
    // Only the box that the pointer still names clears it, so destroying an older box does not
    // hide a newer one.
    if (explainBox == this) explainBox = nullptr;
}

void TexplainBox::openModal() {
    TexplainBox box;
    box.showModal();
    box.hide();
}

void TexplainBox::okBitBtnClick() { close(); }
void TexplainBox::quitBitBtnClick() { close(); }
