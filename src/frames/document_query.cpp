#include "frames/document_query.h"

#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace frames {

namespace {

QLabel* captionLabel(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

QComboBox* pickBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(120);
    return box;
}

QDateTimeEdit* datePicker(const QString& name, QWidget* parent) {
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(u"yyyy-MM-dd"_s);
    picker->setCalendarPopup(true);
    return picker;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    QPushButton* b = ui::makeButton(parent, name, caption);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

void refillPersonBox(QComboBox* personBox, const QString& department) {
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    if (department.isEmpty() || !database) {
        return;
    }
    const QString typed = personBox->currentText();
    // Containment is literal and letter case counts, as in the other pick lists.
    QString statement = u"select name from name where department=:id1"_s;
    if (!typed.isEmpty()) {
        statement += u" and instr(name, :id2) > 0"_s;
    }
    statement += u" order by rowid"_s;
    db::Query query(*database, statement);
    query.bind(u"id1"_s, department);
    if (!typed.isEmpty()) {
        query.bind(u"id2"_s, typed);
    }
    QStringList names;
    if (!query.exec()) {
        grobalsForm->error_db(u"name"_s);
        return;
    }
    for (; !query.eof(); query.next()) {
        names << query.value(0).asString();
    }
    pickbox::setItems(personBox, names);
}

DocumentQueryForm::DocumentQueryForm(QueryKind kind, QWidget* parent) : ui::Form(parent), kind_(std::move(kind)) {
    setObjectName(kind_.objectName);
    setWindowTitle(kind_.caption);
    if (grobalsForm) {
        resultTable_.setDatabase(grobalsForm->vaxolTemp());
        departmentTable_.setDatabase(grobalsForm->vaxol());
        ckTable_.setDatabase(grobalsForm->vaxol());
    }
    resultTable_.setTableName(kind_.resultTable);
    departmentTable_.setTableName(u"department"_s);
    ckTable_.setTableName(u"ck"_s);
    buildControls();
}

DocumentQueryForm::~DocumentQueryForm() {
    model_.reset();
}

void DocumentQueryForm::buildControls() {
    auto* top = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    top->addLayout(filters);

    DateTimePicker1 = datePicker(u"DateTimePicker1"_s, this);
    DateTimePicker2 = datePicker(u"DateTimePicker2"_s, this);
    filters->addWidget(captionLabel(u"查询日期  从"_s, this), 0, 0, Qt::AlignRight);
    filters->addWidget(DateTimePicker1, 0, 1);
    filters->addWidget(captionLabel(u"到"_s, this), 0, 2, Qt::AlignRight);
    filters->addWidget(DateTimePicker2, 0, 3);

    int row = 1;
    if (kind_.partner) {
        const QueryPartner& p = *kind_.partner;
        partnerCheckBox = new QCheckBox(p.caption, this);
        partnerCheckBox->setObjectName(p.checkBoxName);
        partnerEdit = new QLineEdit(this);
        partnerEdit->setObjectName(p.editName);
        partnerEdit->setToolTip(u"可以按关键字查找"_s);
        partnerEdit->installEventFilter(this);
        partnerSelectButton = button(p.selectButtonName, u"选择"_s, this);
        filters->addWidget(partnerCheckBox, row, 0);
        filters->addWidget(partnerEdit, row, 1, 1, 3);
        filters->addWidget(partnerSelectButton, row, 4);
        connect(partnerSelectButton, &QPushButton::clicked, this, &DocumentQueryForm::partnerSelectClick);
        ++row;
    }
    if (kind_.warehouseFilter) {
        ckCheckBox = new QCheckBox(u"仓库"_s, this);
        ckCheckBox->setObjectName(u"ckCheckBox"_s);
        storeBox = pickBox(u"storeBox"_s, this);
        pickbox::onEntered(storeBox, [this] { storeBoxEnter(); });
        filters->addWidget(ckCheckBox, row, 0);
        filters->addWidget(storeBox, row, 1);
        ++row;
    }
    if (kind_.personFilter) {
        departmentCheckBox = new QCheckBox(u"部门"_s, this);
        departmentCheckBox->setObjectName(u"departmentCheckBox"_s);
        departmentBox = pickBox(u"departmentBox"_s, this);
        name1Box = pickBox(u"name1Box"_s, this);
        pickbox::onEntered(departmentBox, [this] { departmentBoxEnter(); });
        pickbox::onEntered(name1Box, [this] { name1BoxEnter(); });
        filters->addWidget(departmentCheckBox, row, 0);
        filters->addWidget(departmentBox, row, 1);
        filters->addWidget(captionLabel(kind_.personLabel, this), row, 2, Qt::AlignRight);
        filters->addWidget(name1Box, row, 3);
        ++row;
    }
    filters->setColumnStretch(5, 1);

    auto* buttons = new QHBoxLayout;
    findBitBtn = button(u"findBitBtn"_s, u"查询"_s, this);
    printBitBtn = button(u"printBitBtn"_s, u"打印"_s, this);
    quitBitBtn = button(u"quitBitBtn"_s, u"退出"_s, this);
    buttons->addWidget(findBitBtn);
    buttons->addWidget(printBitBtn);
    buttons->addWidget(quitBitBtn);
    buttons->addStretch(1);
    top->addLayout(buttons);
    connect(findBitBtn, &QPushButton::clicked, this, &DocumentQueryForm::findBitBtnClick);
    connect(printBitBtn, &QPushButton::clicked, this, &DocumentQueryForm::printBitBtnClick);
    connect(quitBitBtn, &QPushButton::clicked, this, &DocumentQueryForm::quitBitBtnClick);
    setCancelButton(quitBitBtn);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    model_ = std::make_unique<ui::TableModel>(resultTable_);
    std::vector<ui::GridColumn> columns;
    for (const QueryColumn& column : kind_.columns) {
        columns.push_back(ui::GridColumn{column.field, column.title, 0, true});
    }
    model_->setColumns(std::move(columns));
    model_->setReadOnly(true);
    DBGrid1->setModel(model_.get());
    top->addWidget(DBGrid1, 1);

    auto* footer = new QHBoxLayout;
    signer = new QLabel(this);
    signer->setObjectName(u"signer"_s);
    operatorLabel = new QLabel(this);
    operatorLabel->setObjectName(u"operator"_s);
    footer->addWidget(captionLabel(u"软件设计："_s, this));
    footer->addWidget(signer);
    footer->addSpacing(24);
    footer->addWidget(captionLabel(u"操作员："_s, this));
    footer->addWidget(operatorLabel);
    if (kind_.showsToday) {
        now_date = new QLabel(this);
        now_date->setObjectName(u"now_date"_s);
        footer->addSpacing(24);
        footer->addWidget(captionLabel(u"日期："_s, this));
        footer->addWidget(now_date);
    }
    footer->addStretch(1);
    top->addLayout(footer);

    resize(760, 520);
}

void DocumentQueryForm::activation() { FormActivate(); }

void DocumentQueryForm::FormActivate() {
    setWindowTitle(GrobalsEnvironment::withSoftwareName(kind_.caption));
    signer->setText(GrobalsEnvironment::get_print_label1());
    operatorLabel->setText(grobalsForm ? grobalsForm->get_Operator() : QString());
    const QDateTime now = os::Clock::now();
    if (now_date) {
        now_date->setText(now.date().toString(u"yyyy-MM-dd"_s));
    }
    clearResult();
    DateTimePicker1->setDateTime(now);
    DateTimePicker2->setDateTime(now);
}

bool DocumentQueryForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == partnerEdit) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            partnerEditKeyPress();
            focusNextChild();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void DocumentQueryForm::storeBoxEnter() { pickbox::refill(storeBox, ckTable_, u"storename"_s); }

void DocumentQueryForm::departmentBoxEnter() { pickbox::refill(departmentBox, departmentTable_, u"department"_s); }

void DocumentQueryForm::name1BoxEnter() { refillPersonBox(name1Box, departmentBox->currentText()); }

void DocumentQueryForm::partnerSelectClick() {
    if (!kind_.partner || !kind_.partner->pick || !kind_.partner->pick(this)) {
        return;  // no pick: the box stays as it was
    }
    const os::SideFileLine line = os::readSideFileFirstLine(QString::fromLatin1(os::kCodeFile));
    if (!line.ok()) {
        ui::Dialogs::current().inform(line.error);
        return;
    }
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    if (line.line.isEmpty() || !database) {
        return;
    }
    // The picked code is the leading part of the partner's code, letter case counting.
    db::Query query(*database, u"select unitname from %1 where substr(code, 1, length(:id1))=:id1 "
                               u"order by rowid limit 1"_s.arg(kind_.partner->masterTable));
    query.bind(u"id1"_s, line.line);
    if (!query.exec()) {
        grobalsForm->error_db(kind_.partner->masterTable);
        return;
    }
    if (query.eof()) {
        return;
    }
    partnerEdit->setText(query.value(0).asString());
    partnerEdit->setReadOnly(true);
}

void DocumentQueryForm::partnerEditKeyPress() {
    if (!kind_.partner || partnerEdit->isReadOnly() || !grobalsForm) {
        return;
    }
    const QString code = GrobalsLookups::toUpperAscii(partnerEdit->text());
    if (grobalsForm->seek11(kind_.partner->masterTable, u"code"_s, code)) {
        partnerEdit->setText(grobalsForm->Query1().value(u"unitname"_s).asString());
    }
}

QuerySelection DocumentQueryForm::selection() const {
    QuerySelection s;
    s.firstDay = firstDay();
    s.lastDay = lastDay();
    if (partnerCheckBox && partnerCheckBox->isChecked() && !partnerEdit->text().isEmpty()) {
        s.partnerName = partnerEdit->text();
    }
    if (ckCheckBox && ckCheckBox->isChecked() && !storeBox->currentText().isEmpty()) {
        s.warehouse = storeBox->currentText();
    }
    // The department only narrows the person list; the person is what is tested.
    if (departmentCheckBox && departmentCheckBox->isChecked() && !name1Box->currentText().isEmpty()) {
        s.person = name1Box->currentText();
    }
    return s;
}

db::Selection DocumentQueryForm::selectStatement(const QuerySelection& s) const {
    db::Selection selected;
    for (const QueryColumn& column : kind_.columns) {
        switch (column.source) {
            case QueryColumn::Source::Header:
                selected.columns << u"h.%1"_s.arg(column.headerField);
                break;
            case QueryColumn::Source::PartnerName:
                selected.columns << u"(select p.unitname from %1 p where p.code=h.%2 order by p.rowid limit 1)"_s.arg(
                    kind_.partner->masterTable, kind_.partner->headerField);
                break;
            case QueryColumn::Source::LinesAmount:
                selected.columns << u"(select sum(%1) from %2 l where l.code=h.code)"_s.arg(kind_.lineAmount,
                                                                                            kind_.linesTable);
                break;
        }
    }
    // Days are stored as 'YYYY-MM-DD'; from the first day up to, not including, the day after the last
    // takes in both end days whatever time of day a stored value or a picker carries.
    QString rest = u"from %1 h where (h.date1>=:dayFrom) and (h.date1<:dayAfter)"_s.arg(kind_.headerTable);
    selected.bound = {{u"dayFrom"_s, s.firstDay}, {u"dayAfter"_s, s.lastDay.addDays(1)}};
    if (s.partnerName) {
        // A name that no partner has gives no code, and then no document matches.
        rest += u" and (h.%1=(select p.code from %2 p where p.unitname=:partner order by p.rowid limit 1))"_s
                    .arg(kind_.partner->headerField, kind_.partner->masterTable);
        selected.bound.append({u"partner"_s, *s.partnerName});
    }
    if (s.warehouse) {
        rest += u" and (h.%1=:warehouse)"_s.arg(kind_.warehouseField);
        selected.bound.append({u"warehouse"_s, *s.warehouse});
    }
    if (s.person) {
        rest += u" and (h.%1=:person)"_s.arg(kind_.personField);
        selected.bound.append({u"person"_s, *s.person});
    }
    selected.rest = rest + u" order by h.code, h.rowid"_s;
    return selected;
}

bool DocumentQueryForm::selectHeaders(const QuerySelection& s) {
    pending_ = selectStatement(s);
    return grobalsForm && grobalsForm->vaxol();
}

int DocumentQueryForm::copyToResult() {
    db::Database* database = grobalsForm ? grobalsForm->vaxol() : nullptr;
    db::Database* result = grobalsForm ? grobalsForm->vaxolTemp() : nullptr;
    if (!pending_ || !database || !result) {
        return 0;
    }
    QStringList fields;
    for (const QueryColumn& column : kind_.columns) fields << column.field;
    // All of the selection or, when a statement fails, none of it.
    const int copied = db::insertSelected(*result, kind_.resultTable, fields, *database, *pending_);
    pending_.reset();
    if (copied < 0) {
        grobalsForm->error_db(kind_.errorTable);
    }
    return copied;
}

bool DocumentQueryForm::clearResult() {
    resultTable_.close();
    const bool ok = grobalsForm && grobalsForm->db_clear(resultTable_, kind_.resultTable);
    resultTable_.open();
    model_->reload();
    return ok;
}

int DocumentQueryForm::resultCount() {
    db::Database* database = grobalsForm ? grobalsForm->vaxolTemp() : nullptr;
    if (!database) {
        return 0;
    }
    db::Query count(*database, u"select count(*) from %1"_s.arg(kind_.resultTable));
    return count.exec() ? int(count.value(0).asInteger()) : 0;
}

db::Currency DocumentQueryForm::resultSum(const QString& field) {
    db::Currency sum;
    if (grobalsForm) {
        grobalsForm->All_money1(kind_.resultTable, field, sum);
    }
    return sum;
}

void DocumentQueryForm::findBitBtnClick() {
    int copied = -1;
    if (db::Database* result = grobalsForm ? grobalsForm->vaxolTemp() : nullptr) {
        // The old list emptied and the new one copied in one commit.
        db::Transaction newList(*result);
        if (!clearResult()) {
            newList.commit();
            return;
        }
        if (selectHeaders(selection())) copied = copyToResult();
        resultTable_.close();
        resultTable_.open();
        model_->reload();
        newList.commit();
    }
    if (copied == 0 && !kind_.emptyMessage.isEmpty()) {
        ui::Dialogs::current().inform(kind_.emptyMessage);
    }
}

void DocumentQueryForm::printBitBtnClick() { print1(); }

void DocumentQueryForm::print1() {
    if (resultCount() == 0) {
        ui::Dialogs::current().inform(u"没有数据，不能打印"_s);
        return;
    }
    if (kind_.print) {
        kind_.print(*this);
    }
}

void DocumentQueryForm::quitBitBtnClick() { close(); }

QDate DocumentQueryForm::firstDay() const { return DateTimePicker1->date(); }

QDate DocumentQueryForm::lastDay() const { return DateTimePicker2->date(); }

QString DocumentQueryForm::partnerText() const { return partnerEdit ? partnerEdit->text() : QString(); }

QString DocumentQueryForm::warehouseText() const { return storeBox ? storeBox->currentText() : QString(); }

QString DocumentQueryForm::personText() const { return name1Box ? name1Box->currentText() : QString(); }

}  // namespace frames
