/*
 * Builds a small modal box with a product name, a version and the support contacts taken from
 * settings. The constructor fills the labels once; a click on a link reads its setting again and
 * hands it to the browser or the mail program. Two sets of pointer events work against each other:
 * movement over a link gives that link its hover look, and movement over the bare box gives all
 * three links their background look back. openModal ties the life of one box to one call, and
 * About_ckBox points to the box meanwhile.
 */
#include "tabout_ckbox.h"

#include "link_label.h"

#include "platform/os/settings.h"
#include "platform/os/shell.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TAbout_ckBox* About_ckBox = nullptr;

namespace {
// Trimmed, so that a setting holding only blanks counts as empty when the constructor decides
// whether to show the optional lines.
QString setting(os::Setting s) { return os::Settings::value(s).trimmed(); }
}  // namespace

TAbout_ckBox::TAbout_ckBox(QWidget* parent) : ui::Form(parent) {
    About_ckBox = this;
    setObjectName(u"About_ckBox"_s);
    setWindowTitle(u"关于"_s);
    // Without tracking, Qt sends move events only while a mouse button is held, and mouseMoveEvent
    // could not reset the links when the pointer leaves them.
    setMouseTracking(true);

    ProductName = new QLabel(u"Quorvel仓库管理"_s, this);
    ProductName->setObjectName(u"ProductName"_s);
    QFont big = ProductName->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    ProductName->setFont(big);
    Version = new QLabel(u"版本：3.15.01"_s, this);
    Version->setObjectName(u"Version"_s);

    auto link = [this](const QString& name, os::Setting s) {
        auto* label = new LinkLabel(this);
        label->setObjectName(name);
        label->setText(setting(s));
        return label;
    };
    emailLabel1 = link(u"emailLabel1"_s, os::Setting::SupportMail1);
    emailLabel2 = link(u"emailLabel2"_s, os::Setting::SupportMail2);
    netwareLabel = link(u"netwareLabel"_s, os::Setting::SupportWebPage);
    connect(emailLabel1, &LinkLabel::clicked, this, &TAbout_ckBox::emailLabel1Click);
    connect(emailLabel2, &LinkLabel::clicked, this, &TAbout_ckBox::emailLabel2Click);
    connect(netwareLabel, &LinkLabel::clicked, this, &TAbout_ckBox::netwareLabelClick);
    connect(emailLabel1, &LinkLabel::pointerMoved, this, &TAbout_ckBox::emailLabel1MouseMove);
    connect(emailLabel2, &LinkLabel::pointerMoved, this, &TAbout_ckBox::emailLabel2MouseMove);
    connect(netwareLabel, &LinkLabel::pointerMoved, this, &TAbout_ckBox::netwareLabelMouseMove);

    auto* contacts = new QGridLayout;
    contacts->setHorizontalSpacing(6);
    // Raised only by the widget that ends a line, so a caption and its value share a row. The
    // first mail address takes row 0, the second row 1 without a caption, the web page row 2, and
    // the optional lines start at row 3.
    int row = 0;
    contacts->addWidget(new QLabel(u"电子邮件："_s, this), row, 0);
    contacts->addWidget(emailLabel1, row++, 1);
    contacts->addWidget(emailLabel2, row++, 1);
    contacts->addWidget(new QLabel(u"网址："_s, this), row, 0);
    contacts->addWidget(netwareLabel, row++, 1);
    // Telephone and messenger lines appear only where the installation sets them.
    for (const auto& [caption, s] : {std::pair{u"电话："_s, os::Setting::SupportPhone},
                                     std::pair{u"即时通讯："_s, os::Setting::SupportMessenger}}) {
        const QString value = setting(s);
        // Leaves before the row is raised, so an unset telephone makes no gap: the messenger line
        // then takes row 3 instead of 4.
        if (value.isEmpty()) continue;
        contacts->addWidget(new QLabel(caption, this), row, 0);
        contacts->addWidget(new QLabel(value, this), row++, 1);
    }
    contacts->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(8);
    layout->addWidget(ProductName, 0, Qt::AlignHCenter);
    layout->addWidget(Version, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addLayout(contacts);

    setMinimumWidth(320);
    // Measured once the layout is complete, as the hint depends on the texts. The larger value
    // counts in each direction: a hint 280 wide still gives a box 320 wide.
    setFixedSize(sizeHint().expandedTo(minimumSize()));
    // Centring needs the final size, so it follows setFixedSize. Without a primary screen the box
    // keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TAbout_ckBox::~TAbout_ckBox() {
    // Each constructor overwrites the pointer, so a box clears it only while it still names that
    // box; a newer one keeps its entry.
    if (About_ckBox == this) About_ckBox = nullptr;
}

void TAbout_ckBox::openModal(QWidget* opener) {
    // The box lives on the stack although it has a parent: its destructor takes it out of the
    // opener's children, so the opener does not delete it again.
    TAbout_ckBox box(opener);
    box.showModal();
    box.hide();
}

// Nothing is lost when no browser or mail program opens; the desktop tells its own failures.
void TAbout_ckBox::netwareLabelClick() { (void)os::openUrl(setting(os::Setting::SupportWebPage)); }
void TAbout_ckBox::emailLabel1Click() { (void)os::openMailTo(setting(os::Setting::SupportMail1)); }
void TAbout_ckBox::emailLabel2Click() { (void)os::openMailTo(setting(os::Setting::SupportMail2)); }

void TAbout_ckBox::netwareLabelMouseMove() { netwareLabel->setStyleSheet(LinkLabel::hoverLook()); }
void TAbout_ckBox::emailLabel1MouseMove() { emailLabel1->setStyleSheet(LinkLabel::hoverLook()); }
void TAbout_ckBox::emailLabel2MouseMove() { emailLabel2->setStyleSheet(LinkLabel::hoverLook()); }

void TAbout_ckBox::FormMouseMove() {
    // No record is kept of which link was last hovered, so all of them are reset.
    for (LinkLabel* l : {emailLabel1, emailLabel2, netwareLabel}) l->setStyleSheet(LinkLabel::backgroundLook());
}

void TAbout_ckBox::mouseMoveEvent(QMouseEvent* event) {
    ui::Form::mouseMoveEvent(event);
    FormMouseMove();
}

void TAbout_ckBox::keyPressEvent(QKeyEvent* event) {
    // The box has no button of its own: Esc closes it as its frame does.
    if (event->matches(QKeySequence::Cancel)) {
        // Accepting the event keeps the key from travelling on to the parent widget.
        event->accept();
        close();
        return;
    }
    ui::Form::keyPressEvent(event);
}
