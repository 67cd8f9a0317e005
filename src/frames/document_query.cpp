/*
 * Builds a query window from a descriptor and runs its searches. A search reads the boxes into a
 * selection, turns it into one SQL statement, copies the rows that statement finds into a result
 * table and reopens that table; the grid, the row count, the sum and the printing then work from
 * the table and not from the documents. Controls are found again by the object name they were
 * remembered under, so a control has to be remembered before its filter can be read. Filters and
 * their values are paired by position, and so are the selected columns and the fields they are
 * copied into. The free functions at the end put together the descriptor's usual filters.
 */
#include "frames/document_query.h"

#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"
#include "kinds/document_total.h"
#include "platform/os/clock.h"
#include "platform/os/sidefiles.h"
#include "platform/report/report.h"
#include "platform/ui/date_box.h"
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
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace frames {

namespace {

QLabel* captionLabel(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// A caption stands and goes with the label it names: a kind that hides the label leaves no caption alone.
class CaptionFollowsLabel : public QObject {
public:
    // The caption is the parent of this object, so the filter goes when the caption goes and
    // nobody has to delete it.
    CaptionFollowsLabel(QLabel* caption, QWidget* label) : QObject(caption), caption_(caption) {
        label->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The ToParent events tell of the label being hidden or shown within its parent, even
        // while the window itself is not on screen. A kind can therefore hide a label before the
        // form is first shown and the caption still follows.
        if (event->type() == QEvent::HideToParent) caption_->hide();
        else if (event->type() == QEvent::ShowToParent) caption_->show();
        // The event is only watched: the base class returns false, so the label still gets it.
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* caption_;
};

QLabel* captionOf(const QString& text, QWidget* label, QWidget* parent) {
    QLabel* caption = captionLabel(text, parent);
    new CaptionFollowsLabel(caption, label);
    return caption;
}

QComboBox* pickBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // The boxes are editable so that text can be typed to narrow or filter. Without NoInsert,
    // Enter would add the typed text to the list as if it were a stored name.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(120);
    return box;
}

pickbox::Listing listingOf(const QueryFilter& filter) {
    return filter.narrowsByText ? pickbox::Listing::Containing : pickbox::Listing::Every;
}

QDateTimeEdit* datePicker(const QString& name, const QString& label, QWidget* parent) {
    return new ui::DateBox(parent, name, label);
}

// Figures shown in their plain decimal form; everything else as the table gives it.
class FigureModel : public ui::TableModel {
public:
    using ui::TableModel::TableModel;
    QVariant data(const QModelIndex& index, int role) const override {
        // A view asks each cell for many roles; only these two depend on the value.
        if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole) return ui::TableModel::data(index, role);
        // The type is tested on the edit role's value, which is still a number, because the
        // display role may already be text. Both the figure's text and its right alignment hang on
        // this one test, so they cannot disagree.
        const QVariant v = ui::TableModel::data(index, Qt::EditRole);
        if (role == Qt::DisplayRole && v.typeId() == QMetaType::Double) return report::plainText(v.toDouble());
        if (role == Qt::TextAlignmentRole && v.typeId() == QMetaType::Double)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return ui::TableModel::data(index, role);
    }
};

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    QPushButton* b = ui::makeButton(parent, name, caption);
    // In a dialog an auto-default button can take Enter as a click, while Enter in the partner box
    // means looking up the typed code.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Fills the person list with the names of one department. With no department or no database the
// box keeps the list it has, and the same holds after a failed read, because the names are
// gathered first and handed to the box only at the end.
void refillPersonBox(QComboBox* personBox, const QString& department, pickbox::Listing listing) {
    db::Database* database = TgrobalsForm::vaxol();
    if (department.isEmpty() || !database) {
        return;
    }
    const QString typed = listing == pickbox::Listing::Every ? QString() : personBox->currentText();
    // Containment is literal and letter case counts, as in the other pick lists.
    QString statement = u"select name from name where department=:id1"_s;
    // The typed text adds both a condition and a parameter, so the two tests on it must agree: a
    // bound :id2 needs its place in the statement. With an empty box the whole department is
    // listed.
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
    // exec() already stands on the first row, so the loop asks eof() before it ever calls next();
    // calling next() first would lose the first name.
    for (bool onRow = !query.eof(); onRow; onRow = query.next()) {
        names << query.value(0).asString();
    }
    // next() ends the loop at the last row and on a failure alike. Only this test tells them
    // apart, and it must come before setItems, or a half-read list would replace a full one.
    if (query.failed()) {
        grobalsForm->error_db(u"name"_s);
        return;
    }
    pickbox::setItems(personBox, names);
}

// The descriptor has been moved from, so the body reads desc_ only. The tables get their database
// and name before buildControls, which lays the grid's model over resultTable_.
DocumentQueryForm::DocumentQueryForm(QueryDescriptor descriptor, QWidget* parent)
    : ui::Form(parent), desc_(std::move(descriptor)) {
    setObjectName(desc_.objectName);
    setWindowTitle(desc_.caption);
    if (grobalsForm) {
        resultTable_.setDatabase(resultDatabase());
        departmentTable_.setDatabase(TgrobalsForm::vaxol());
        ckTable_.setDatabase(TgrobalsForm::vaxol());
    }
    resultTable_.setTableName(desc_.resultTable);
    departmentTable_.setTableName(u"department"_s);
    ckTable_.setTableName(u"ck"_s);
    buildControls();
}

DocumentQueryForm::~DocumentQueryForm() {
    // The model reads resultTable_ and the grid does not own it, so it is dropped here, before the
    // members are destroyed and before the base class deletes the child widgets.
    model_.reset();
}

// Fills row 0 of the grid with just the controls the period needs, which is why other methods test
// the pickers and yearEdit for null. Day has one picker that serves as both first and last day,
// and Month is Year with a month box added.
void DocumentQueryForm::buildPeriod(QGridLayout* filters) {
    switch (desc_.period) {
    case QueryPeriod::Range:
        DateTimePicker1 = datePicker(u"DateTimePicker1"_s, u"查询日期从"_s, this);
        DateTimePicker2 = datePicker(u"DateTimePicker2"_s, u"查询日期"_s + desc_.rangeTo, this);
        filters->addWidget(captionLabel(u"查询日期  从"_s, this), 0, 0, Qt::AlignRight);
        filters->addWidget(DateTimePicker1, 0, 1);
        filters->addWidget(captionLabel(desc_.rangeTo, this), 0, 2, Qt::AlignRight);
        filters->addWidget(DateTimePicker2, 0, 3);
        break;
    case QueryPeriod::Day:
        DateTimePicker1 = datePicker(u"DateTimePicker1"_s, u"日期"_s, this);
        filters->addWidget(captionLabel(u"日期"_s, this), 0, 0, Qt::AlignRight);
        filters->addWidget(DateTimePicker1, 0, 1);
        break;
    case QueryPeriod::Month:
    case QueryPeriod::Year:
        yearEdit = new QLineEdit(this);
        remember(yearEdit, u"yearEdit"_s);
        filters->addWidget(captionLabel(u"年"_s, this), 0, 0, Qt::AlignRight);
        filters->addWidget(yearEdit, 0, 1);
        if (desc_.period == QueryPeriod::Month) {
            monthBox = new QComboBox(this);
            remember(monthBox, u"monthBox"_s);
            for (int month = 1; month <= 12; ++month) monthBox->addItem(QString::number(month));
            // No month is chosen at first. Until one is, firstDay gives an invalid date and a
            // search finds nothing, instead of quietly taking January.
            monthBox->setCurrentIndex(-1);
            filters->addWidget(captionLabel(u"月"_s, this), 0, 2, Qt::AlignRight);
            filters->addWidget(monthBox, 0, 3);
        }
        break;
    case QueryPeriod::None:
        break;
    }
}

void DocumentQueryForm::buildControls() {
    auto* top = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    top->addLayout(filters);

    buildPeriod(filters);

    // Row 0 belongs to the period, even when there is none. Each filter then takes one row, in the
    // descriptor's order.
    int row = 1;
    for (const QueryFilter& f : desc_.filters) {
        using C = QueryFilter::Control;
        QWidget* head = nullptr;
        if (!f.checkBox.isEmpty()) head = remember(new QCheckBox(f.caption, this), f.checkBox);
        else head = captionLabel(f.caption, this);
        filters->addWidget(head, row, 0);
        switch (f.control) {
        case C::Partner: {
            Q_ASSERT(desc_.partner);  // a partner filter tests the descriptor's partner
            const PartnerDescriptor& p = *desc_.partner;
            partnerEdit_ = new QLineEdit(this);
            remember(partnerEdit_, f.controlName);
            partnerEdit_->setToolTip(p.hint);
            // This watch is what makes Enter in the box look the code up; see eventFilter.
            partnerEdit_->installEventFilter(this);
            QPushButton* select = button(p.querySelectButton, u"选择"_s, this);
            remember(select, p.querySelectButton);
            filters->addWidget(partnerEdit_, row, 1, 1, 3);
            filters->addWidget(select, row, 4);
            connect(select, &QPushButton::clicked, this, &DocumentQueryForm::partnerSelectClick);
            break;
        }
        case C::Warehouse: {
            QComboBox* box = pickBox(f.controlName, this);
            remember(box, f.controlName);
            // The list is read by the callback and not here, so it shows what the table holds at
            // that time. The listing mode is captured by value, so the callback keeps no reference
            // to the filter.
            pickbox::onListed(box, [this, box, listing = listingOf(f)] {
                pickbox::refill(box, ckTable_, u"storename"_s, listing);
            });
            filters->addWidget(box, row, 1);
            break;
        }
        case C::Department: {
            QComboBox* department = pickBox(f.controlName, this);
            remember(department, f.controlName);
            pickbox::onListed(department, [this, department, listing = listingOf(f)] {
                pickbox::refill(department, departmentTable_, u"department"_s, listing);
            });
            filters->addWidget(department, row, 1);
            break;
        }
        case C::Person: {
            // A Department filter before this one has made the department box already.
            QComboBox* department = comboBox(f.departmentControl);
            // With its own department box the row reads department, label, person; when it shares
            // one, the person stands alone in column 1. The shared box is found by name, so a
            // Department filter has to stand before the Person filter that uses it.
            const bool ownDepartment = !department;
            if (ownDepartment) {
                department = pickBox(f.departmentControl, this);
                remember(department, f.departmentControl);
                pickbox::onListed(department, [this, department, listing = listingOf(f)] {
                    pickbox::refill(department, departmentTable_, u"department"_s, listing);
                });
            }
            QComboBox* person = pickBox(f.controlName, this);
            remember(person, f.controlName);
            // The department's text is read each time the callback runs, so the persons follow a
            // department changed in between.
            pickbox::onListed(person, [person, department, listing = listingOf(f)] {
                refillPersonBox(person, department->currentText(), listing);
            });
            if (ownDepartment) {
                filters->addWidget(department, row, 1);
                filters->addWidget(captionLabel(f.personLabel, this), row, 2, Qt::AlignRight);
                filters->addWidget(person, row, 3);
            } else {
                filters->addWidget(person, row, 1);
            }
            break;
        }
        case C::Choice: {
            auto* choices = new QWidget(this);
            auto* line = new QHBoxLayout(choices);
            line->setContentsMargins(0, 0, 0, 0);
            // Captions and control names are paired by position, and filterText relies on the same
            // pairing to turn the checked button back into its text.
            for (int i = 0; i < f.choices.size(); ++i) {
                auto* radio = new QRadioButton(f.choices[i], choices);
                remember(radio, f.choiceControls.value(i));
                // The first choice is checked from the start, so a choice filter without a check
                // box takes part in every search unless the checked choice's text is empty. An
                // empty text is thus the way to offer a choice that does not filter.
                radio->setChecked(i == 0);
                line->addWidget(radio);
            }
            filters->addWidget(choices, row, 1, 1, 3);
            break;
        }
        case C::ListPick: {
            QComboBox* box = pickBox(f.controlName, this);
            remember(box, f.controlName);
            auto table = std::make_unique<db::Table>();
            table->setDatabase(TgrobalsForm::vaxol());
            table->setTableName(f.list.first);
            // The plain pointer is taken before the table moves into listTables_. The table itself
            // stays where it is on the heap when that vector grows, so the callback can go on
            // using it as long as the form keeps the entry.
            db::Table* source = table.get();
            listTables_.push_back(std::move(table));
            pickbox::onListed(box, [box, source, field = f.list.second, listing = listingOf(f)] {
                pickbox::refill(box, *source, field, listing);
            });
            filters->addWidget(box, row, 1);
            break;
        }
        }
        ++row;
    }
    filters->setColumnStretch(5, 1);
    // Kept so that addFilterControl can go on below the last filter row.
    filterGrid_ = filters;
    filterRows_ = row;

    auto* buttons = new QHBoxLayout;
    findBitBtn = button(u"findBitBtn"_s, u"查询"_s, this);
    printBitBtn = button(u"printBitBtn"_s, u"打印"_s, this);
    quitBitBtn = button(u"quitBitBtn"_s, u"退出"_s, this);
    buttons->addWidget(findBitBtn);
    buttons->addWidget(printBitBtn);
    buttons->addWidget(quitBitBtn);
    buttons->addStretch(1);
    top->addLayout(buttons);
    buttonRow_ = buttons;
    connect(findBitBtn, &QPushButton::clicked, this, &DocumentQueryForm::findBitBtnClick);
    connect(printBitBtn, &QPushButton::clicked, this, &DocumentQueryForm::printBitBtnClick);
    connect(quitBitBtn, &QPushButton::clicked, this, &DocumentQueryForm::quitBitBtnClick);
    setCancelButton(quitBitBtn);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    model_ = desc_.plainFigures ? std::make_unique<FigureModel>(resultTable_) : std::make_unique<ui::TableModel>(resultTable_);
    model_->setReadOnly(true);
    DBGrid1->setModel(model_.get());
    // Needs both the model and the grid: the columns are set on the model, and only then can their
    // widths be set on the view.
    setGridColumns(desc_.columns);
    top->addWidget(DBGrid1, 1);

    auto* footer = new QHBoxLayout;
    signer = new QLabel(this);
    signer->setObjectName(u"signer"_s);
    operatorLabel = new QLabel(this);
    operatorLabel->setObjectName(u"operator"_s);
    // Either the caption is a label of its own, made here, or FormActivate writes it into the
    // label's text. Both test the same flag, so the caption appears once.
    if (!desc_.footerCaptionsInLabels) footer->addWidget(captionOf(u"软件设计："_s, signer, this));
    footer->addWidget(signer);
    footer->addSpacing(24);
    if (!desc_.footerCaptionsInLabels) footer->addWidget(captionOf(u"操作员："_s, operatorLabel, this));
    footer->addWidget(operatorLabel);
    if (desc_.showsToday) {
        now_date = new QLabel(this);
        now_date->setObjectName(u"now_date"_s);
        footer->addSpacing(24);
        footer->addWidget(captionOf(u"日期："_s, now_date, this));
        footer->addWidget(now_date);
    }
    footer->addStretch(1);
    top->addLayout(footer);

    resize(760, 520);
}

void DocumentQueryForm::activation() { FormActivate(); }

// Sets the form up anew at each activation: labels, an emptied or reopened list, and both pickers
// back to the present, so a range begins as today only.
void DocumentQueryForm::FormActivate() {
    // Built from the descriptor's caption and not from the title now showing, so a second
    // activation does not add the software's name twice.
    if (desc_.captionSuffix) setWindowTitle(TgrobalsForm::withSoftwareName(desc_.caption));
    const QString signerCaption = desc_.footerCaptionsInLabels ? u"软件设计："_s : QString();
    const QString operatorCaption = desc_.footerCaptionsInLabels ? u"操作员："_s : QString();
    signer->setText(signerCaption + TgrobalsForm::get_print_label1());
    operatorLabel->setText(operatorCaption + (grobalsForm ? grobalsForm->get_Operator() : QString()));
    const QDateTime now = os::Clock::now();
    if (now_date) {
        now_date->setText(now.date().toString(u"yyyy-MM-dd"_s));
    }
    // An old list that cannot be emptied is told; the form opens all the same. A stored one is shown.
    if (desc_.resultStored) (void)reopenResult();
    else (void)clearResult();
    if (DateTimePicker1) DateTimePicker1->setDateTime(now);
    if (DateTimePicker2) DateTimePicker2->setDateTime(now);
}

bool DocumentQueryForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && partnerEdit_ && watched == partnerEdit_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The main Enter key and the one on the number pad are different keys in Qt, so both are
        // tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            partnerEditKeyPress();
            focusNextChild();
            // The key is used up here; passed on, it could still set off whatever the form does on
            // Enter.
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Names the widget and files it under that name. The lookups below and every filter reach their
// control this way, so a name must be used once in a form.
QWidget* DocumentQueryForm::remember(QWidget* widget, const QString& name) {
    widget->setObjectName(name);
    controls_.insert(name, widget);
    return widget;
}

// These three give null when the control is of another class. buildControls counts on null for a
// name not yet filed, to learn whether a department box has been made.
QCheckBox* DocumentQueryForm::checkBox(const QString& name) const { return qobject_cast<QCheckBox*>(control(name)); }
QComboBox* DocumentQueryForm::comboBox(const QString& name) const { return qobject_cast<QComboBox*>(control(name)); }
QLineEdit* DocumentQueryForm::lineEdit(const QString& name) const { return qobject_cast<QLineEdit*>(control(name)); }

// Gives the first filter with that control, so with two lists or two choices in a form the second
// is not reached through here.
const QueryFilter* DocumentQueryForm::filterOf(QueryFilter::Control c) const {
    for (const QueryFilter& f : desc_.filters)
        if (f.control == c) return &f;
    return nullptr;
}

void DocumentQueryForm::storeBoxEnter() {
    if (const QueryFilter* f = filterOf(QueryFilter::Control::Warehouse))
        pickbox::refill(comboBox(f->controlName), ckTable_, u"storename"_s, listingOf(*f));
}

// The box is found through the Person filter, which names its department box; a form with a
// Department filter alone gets no refill from this method.
void DocumentQueryForm::departmentBoxEnter() {
    if (const QueryFilter* f = filterOf(QueryFilter::Control::Person))
        pickbox::refill(comboBox(f->departmentControl), departmentTable_, u"department"_s, listingOf(*f));
}

void DocumentQueryForm::name1BoxEnter() {
    if (const QueryFilter* f = filterOf(QueryFilter::Control::Person))
        refillPersonBox(comboBox(f->controlName), comboBox(f->departmentControl)->currentText(), listingOf(*f));
}

void DocumentQueryForm::partnerSelectClick() {
    if (!partnerEdit_ || !desc_.partner || !desc_.partner->pick || !desc_.partner->pick(this)) {
        return;  // no pick: the box stays as it was
    }
    // The pick leaves its code in a side file, so the file is read only after the pick has
    // reported success; read earlier, it could hold the code of a former pick.
    const os::SideFileLine line = os::readSideFileFirstLine(QString::fromLatin1(os::kCodeFile));
    if (!line.ok()) {
        ui::Dialogs::current().inform(line.error);
        return;
    }
    db::Database* database = TgrobalsForm::vaxol();
    if (line.line.isEmpty() || !database) {
        return;
    }
    // The picked code is the leading part of the partner's code, letter case counting.
    db::Query query(*database, u"select unitname from %1 where substr(code, 1, length(:id1))=:id1 "
                               u"order by rowid limit 1"_s.arg(desc_.partner->masterTable));
    // One bind fills both places of :id1. A picked "01" matches the codes "01" and "0102" alike,
    // and the partner stored first is taken.
    query.bind(u"id1"_s, line.line);
    if (!query.exec()) {
        grobalsForm->error_db(desc_.partner->masterTable);
        return;
    }
    if (query.eof()) {
        return;
    }
    partnerEdit_->setText(query.value(0).asString());
    // Unless the descriptor allows editing, a picked name is locked, and partnerEditKeyPress then
    // leaves it alone.
    partnerEdit_->setReadOnly(!desc_.partnerEditableAfterPick);
}

void DocumentQueryForm::partnerEditKeyPress() {
    if (!desc_.partner || !partnerEdit_ || partnerEdit_->isReadOnly() || !grobalsForm) {
        return;
    }
    // A typed "ab1" is looked up as "AB1". When no partner has that code the text stays as typed,
    // so a name typed in full can be followed by Enter too.
    const QString code = TgrobalsForm::toUpperAscii(partnerEdit_->text());
    if (grobalsForm->seek11(desc_.partner->masterTable, desc_.partner->codeField, code)) {
        // seek11 leaves the row it found in the shared Query1, so the name is taken at once,
        // before another lookup can replace it.
        partnerEdit_->setText(grobalsForm->Query1().value(desc_.partner->nameField).asString());
    }
}

// What the control shows, whether or not its filter is ticked; the tick is weighed in selection().
// Choices are handled first because they have several controls and are not found under
// controlName.
QString DocumentQueryForm::filterText(const QueryFilter& f) const {
    if (f.control == QueryFilter::Control::Choice) {
        for (int i = 0; i < f.choiceControls.size(); ++i)
            if (auto* radio = qobject_cast<QRadioButton*>(control(f.choiceControls[i])); radio && radio->isChecked())
                return f.choices.value(i);
        return {};
    }
    QWidget* w = control(f.controlName);
    if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    return {};
}

// Gives nothing both for a name no filter has and for a filter that does not count, so a caller
// cannot tell the two apart.
std::optional<QVariant> QuerySelection::value(const QString& name) const {
    for (qsizetype i = 0; i < names.size() && size_t(i) < values.size(); ++i)
        if (names[i] == name) return values[size_t(i)];
    return std::nullopt;
}

// The clauses are joined by a bare "and", so a clause holding an "or" must bring its own brackets,
// as the terms of filterClause do. Parameter names must differ between the two, since the bound
// values are simply put one after the other.
void BoundClause::add(const BoundClause& other) {
    if (other.clause.isEmpty()) return;
    clause = clause.isEmpty() ? other.clause : clause + u" and "_s + other.clause;
    bound += other.bound;
}

QuerySelection DocumentQueryForm::selection() const {
    QuerySelection s;
    s.firstDay = firstDay();
    s.lastDay = lastDay();
    for (const QueryFilter& f : desc_.filters) {
        s.names << f.name();
        // A filter counts when its box is ticked (or it has none) and its control is not empty; the
        // department only narrows the person list, the person is what is tested.
        const QCheckBox* box = f.checkBox.isEmpty() ? nullptr : checkBox(f.checkBox);
        const QString text = filterText(f);
        if ((box && !box->isChecked()) || text.isEmpty()) {
            // An empty entry is stored instead of none. Left out, it would shift the later values,
            // and filterClause would test them against the wrong columns.
            s.values.emplace_back();
            continue;
        }
        s.values.emplace_back(f.boundAs ? f.boundAs(text) : QVariant(text));
    }
    return s;
}

db::Selection DocumentQueryForm::selectStatement(const QuerySelection& s) const {
    db::Selection selected;
    // Gives one expression for each descriptor column, in order. copyToResult lists the fields in
    // the same order, so a source added to this switch must add exactly one expression too.
    for (const QueryColumn& column : desc_.columns) {
        switch (column.source) {
            case QueryColumn::Source::Header:
                selected.columns << u"h.%1"_s.arg(column.headerField);
                break;
            case QueryColumn::Source::PartnerName:
            case QueryColumn::Source::PartnerNameOrCode: {
                // A subquery that takes one row, not a join: two partners sharing a code would
                // otherwise print the same document twice.
                QString name = u"(select p.%1 from %2 p where p.%3=h.%4 order by p.rowid limit 1)"_s.arg(
                    desc_.partner->nameField, desc_.partner->masterTable, desc_.partner->codeField,
                    desc_.partner->headerField);
                // The code stands in when the subquery gives null, which is when no partner has
                // the code or the partner's name is null. An empty name is kept as it is.
                if (column.source == QueryColumn::Source::PartnerNameOrCode)
                    name = u"coalesce(%1, h.%2)"_s.arg(name, desc_.partner->headerField);
                selected.columns << name;
                break;
            }
            case QueryColumn::Source::LinesAmount:
                // The document's total as the document shows it.
                selected.columns << u"(select %1 from %2 l where l.code=h.code)"_s.arg(
                    kinds::documentTotalSql(desc_.lineAmount), desc_.linesTable());
                break;
        }
    }
    const BoundClause where = filterClause(s, u"h.date1"_s);
    QString rest = u"from %1 h"_s.arg(desc_.headerTable());
    if (!where.clause.isEmpty()) rest += u" where "_s + where.clause;
    selected.bound = where.bound;
    // This is also the order in which the rows go into the result table; rowid settles documents
    // with equal codes.
    selected.rest = rest + u" order by h.code, h.rowid"_s;
    return selected;
}

// Builds the conditions shared by the kinds' statements. `headers` must be the alias the caller's
// statement gives the header table. With no period and no counting filter the clause is empty, so
// the caller must then leave out its "where".
BoundClause DocumentQueryForm::filterClause(const QuerySelection& s, const QString& dayColumn,
                                            const QString& headers) const {
    BoundClause where;
    QStringList terms;
    if (desc_.period != QueryPeriod::None) {
        // Days are stored as 'YYYY-MM-DD'; from the first day up to, not including, the day after the last
        // takes in both end days whatever time of day a stored value or a picker carries. A period the
        // boxes do not name binds nothing, and then nothing matches.
        terms << u"(%1>=:dayFrom) and (%1<:dayAfter)"_s.arg(dayColumn);
        const bool named = s.firstDay.isValid() && s.lastDay.isValid();
        where.bound = {{u"dayFrom"_s, named ? QVariant(s.firstDay) : QVariant()},
                       {u"dayAfter"_s, named ? QVariant(s.lastDay.addDays(1)) : QVariant()}};
    }
    db::Database* database = TgrobalsForm::vaxol();
    for (size_t i = 0; i < desc_.filters.size() && i < s.values.size(); ++i) {
        if (!s.values[i]) continue;
        const QueryFilter& f = desc_.filters[i];
        // Numbered by the filter's place in the descriptor: the third filter is filter3 even when
        // the first two do not count, so names never clash.
        const QString param = u"filter%1"_s.arg(i + 1);
        switch (f.binding) {
        case QueryFilter::Binding::Equals:
            terms << u"(%1.%2=:%3)"_s.arg(headers, f.column, param);
            break;
        case QueryFilter::Binding::PartnerCode:
            // A name that no partner has gives no code, and then no document matches.
            terms << u"(%1.%2=(select p.%3 from %4 p where p.%5=:%6 order by p.rowid limit 1))"_s.arg(
                headers, f.column, desc_.partner->codeField, desc_.partner->masterTable, desc_.partner->nameField, param);
            break;
        }
        // Compared as the column keeps it: a value cut to the column's width as the write path cuts it.
        QVariant value = *s.values[i];
        // A partner filter binds the partner's name, not the code in the header, so its value is
        // fitted to the master table's name column; the others are fitted to the header column
        // they are compared with.
        if (database && f.binding == QueryFilter::Binding::PartnerCode)
            value = database->storedForm(desc_.partner->masterTable, desc_.partner->nameField, value);
        else if (database && !desc_.headerTable().isEmpty())
            value = database->storedForm(desc_.headerTable(), f.column, value);
        where.bound.append({param, value});
    }
    where.clause = terms.join(u" and "_s);
    return where;
}

// Only prepares the statement. Nothing is read until copyToResult runs it, so the two are called
// in this order.
bool DocumentQueryForm::selectHeaders(const QuerySelection& s) {
    pending_ = selectStatement(s);
    return TgrobalsForm::vaxol();
}

int DocumentQueryForm::copyToResult() {
    db::Database* database = TgrobalsForm::vaxol();
    db::Database* result = TgrobalsForm::vaxolTemp();
    if (!pending_ || !database || !result) {
        return 0;
    }
    QStringList fields;
    for (const QueryColumn& column : desc_.columns) fields << column.field;
    // All of the selection or, when a statement fails, none of it.
    const int copied = db::insertSelected(*result, desc_.resultTable, fields, *database, *pending_);
    // Dropped on success and failure alike, so a statement is run once; a second call without a
    // new selectHeaders copies nothing and returns 0.
    pending_.reset();
    if (copied < 0) {
        grobalsForm->error_db(desc_.errorFile());
    }
    return copied;
}

bool DocumentQueryForm::clearResult() {
    const bool ok = emptyResult();
    // reopenResult stands first on purpose: with the operands swapped, a failed emptying would
    // skip it and leave the table closed under the grid.
    return reopenResult() && ok;
}

bool DocumentQueryForm::emptyResult() {
    // Closed first, so that no read is open on the rows about to be deleted.
    resultTable_.close();
    return grobalsForm && grobalsForm->db_clear(resultTable_, desc_.resultTable);
}

bool DocumentQueryForm::reopenResult() {
    resultTable_.close();
    const bool opened = resultTable_.open();
    if (!opened && grobalsForm) grobalsForm->error_db(desc_.resultTable);
    // Reloaded even when the table did not open, so that the grid does not go on showing rows of
    // the list before.
    model_->reload();
    return opened;
}

db::Database* DocumentQueryForm::resultDatabase() const {
    if (!grobalsForm) return nullptr;
    return desc_.resultStored ? TgrobalsForm::vaxol() : TgrobalsForm::vaxolTemp();
}

// A count that cannot be read gives 0 too, which print1 then treats as an empty list.
int DocumentQueryForm::resultCount() {
    db::Database* database = resultDatabase();
    if (!database) {
        return 0;
    }
    db::Query count(*database, u"select count(*) from %1"_s.arg(desc_.resultTable));
    return count.exec() ? int(count.value(0).asInteger()) : 0;
}

db::Currency DocumentQueryForm::resultSum(const QString& field) {
    db::Currency sum;
    if (grobalsForm) {
        // A sum that cannot be read is told by All_money1 and shows as 0.
        (void)grobalsForm->All_money1(desc_.resultTable, field, sum);
    }
    return sum;
}

void DocumentQueryForm::findBitBtnClick() {
    if (!searchAllowed()) return;
    // Stays -1 when there is no database or the run fails; 0 means a run that found nothing, and a
    // positive number is the rows copied.
    int copied = -1;
    if (db::Database* result = resultDatabase()) {
        {
            // The old list emptied and the new one copied in one commit.
            db::Transaction newList(*result);
            // A list that cannot be emptied (told) is left as it was; a stored one is only closed, so that no
            // read stays open on the rows its run replaces.
            if (desc_.resultStored) {
                resultTable_.close();
            } else if (!emptyResult()) {
                (void)reopenResult();
                return;
            }
            copied = search(selection());
            // The commit comes before the table is reopened, and the inner braces end the
            // transaction there, so the grid reads the finished list.
            if (!newList.commit()) {
                ui::Dialogs::current().inform(result->sqliteError());
                copied = -1;
            }
        }
        (void)reopenResult();  // told when it fails; the grid shows what the table holds
    }
    // Called after a failed run as well, with -1, and only once the table has been reopened. The
    // empty message below is kept for 0, so a failure is not reported as an empty list.
    searched(copied);
    if (copied == 0 && !desc_.emptyMessage.isEmpty()) {
        ui::Dialogs::current().inform(desc_.emptyMessage);
    }
}

int DocumentQueryForm::search(const QuerySelection& selection) {
    return selectHeaders(selection) ? copyToResult() : -1;
}

void DocumentQueryForm::addFilterControl(const QString& label, QWidget* control) {
    addFilterControl(captionLabel(label, this), control);
}

void DocumentQueryForm::addFilterControl(QWidget* label, QWidget* control) {
    filterGrid_->addWidget(label, filterRows_, 0);
    filterGrid_->addWidget(control, filterRows_, 1, 1, 3);
    ++filterRows_;
    // The control is filed under the object name it already has, so the caller must set that name
    // before handing it over.
    remember(control, control->objectName());
}

QPushButton* DocumentQueryForm::addButton(const QString& name, const QString& caption) {
    QPushButton* b = button(name, caption, this);
    remember(b, name);
    // Put in just before the quit button, which therefore stays the last one, while added buttons
    // keep the order of their calls.
    buttonRow_->insertWidget(buttonRow_->indexOf(quitBitBtn), b);
    return b;
}

void DocumentQueryForm::showResult(const QString& resultTable, const std::vector<QueryColumn>& columns) {
    resultTable_.close();
    // The descriptor is changed along with the table, because copying, counting, summing and
    // clearing take the table's name from it. Later searches thus fill the new table with the new
    // columns.
    desc_.resultTable = resultTable;
    desc_.columns = columns;
    resultTable_.setTableName(resultTable);
    setGridColumns(columns);
    (void)reopenResult();  // told when it fails
}

void DocumentQueryForm::setGridColumns(const std::vector<QueryColumn>& columns) {
    std::vector<ui::GridColumn> grid;
    for (const QueryColumn& column : columns)
        grid.push_back(ui::GridColumn{column.field, column.title, column.displayWidth, true});
    model_->setColumns(std::move(grid));
    const int charWidth = DBGrid1->fontMetrics().horizontalAdvance(u'0');
    // Two characters are added as room for the cell's edges: a display width of 10 with digits 8
    // pixels wide gives 96 pixels. A width of 0 leaves the column at the view's own size.
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].displayWidth > 0) DBGrid1->setColumnWidth(int(i), (columns[i].displayWidth + 2) * charWidth);
}

void DocumentQueryForm::printBitBtnClick() { print1(); }

void DocumentQueryForm::print1() {
    // The table is counted afresh, not the rows in the grid, and only for a kind that refuses to
    // print an empty list.
    if (!desc_.printsWhenEmpty && resultCount() == 0) {
        ui::Dialogs::current().inform(u"没有数据，不能打印"_s);
        return;
    }
    if (desc_.print) {
        desc_.print(*this);
    }
}

void DocumentQueryForm::quitBitBtnClick() { close(); }

QDate DocumentQueryForm::firstDay() const {
    bool number = false;
    const int year = yearEdit ? yearEdit->text().trimmed().toInt(&number) : 0;
    switch (desc_.period) {
    case QueryPeriod::Range:
    case QueryPeriod::Day:
        return DateTimePicker1->date();
    case QueryPeriod::Month:
        // The box counts from 0, so index 1 is February. A year that is not a number or a month
        // not chosen gives an invalid date, which filterClause turns into a search that finds
        // nothing.
        return number && monthBox->currentIndex() >= 0 ? QDate(year, monthBox->currentIndex() + 1, 1) : QDate();
    case QueryPeriod::Year:
        return number ? QDate(year, 1, 1) : QDate();
    case QueryPeriod::None:
        break;
    }
    return {};
}

QDate DocumentQueryForm::lastDay() const {
    switch (desc_.period) {
    case QueryPeriod::Range:
        return DateTimePicker2->date();
    case QueryPeriod::Day:
        return DateTimePicker1->date();
    case QueryPeriod::Month:
    case QueryPeriod::Year: {
        const QDate first = firstDay();
        if (!first.isValid()) return {};
        // One period on and one day back, so the calendar settles the month's length: 1 February
        // goes to 1 March and back to the 28th, or the 29th in a leap year. A year goes to 1
        // January and back to 31 December.
        return first.addMonths(desc_.period == QueryPeriod::Month ? 1 : 12).addDays(-1);
    }
    case QueryPeriod::None:
        break;
    }
    return {};
}

// This and the next two give the text as shown, for printing; a box that is not ticked is given
// too, though the search left it out.
QString DocumentQueryForm::partnerText() const {
    const QueryFilter* f = filterOf(QueryFilter::Control::Partner);
    return f ? filterText(*f) : QString();
}

QString DocumentQueryForm::warehouseText() const {
    const QueryFilter* f = filterOf(QueryFilter::Control::Warehouse);
    return f ? filterText(*f) : QString();
}

QString DocumentQueryForm::personText() const {
    const QueryFilter* f = filterOf(QueryFilter::Control::Person);
    return f ? filterText(*f) : QString();
}

// The operator works with the partner's name while the header keeps the code, hence the
// PartnerCode binding. The query's descriptor must carry the same partner, since the control and
// the SQL are built from that one.
QueryFilter partnerFilter(const PartnerDescriptor& partner, const QString& caption) {
    return {QueryFilter::Control::Partner, partner.checkBox, caption, partner.control, partner.headerField,
            QueryFilter::Binding::PartnerCode};
}

std::vector<QueryFilter> narrowingByText(std::vector<QueryFilter> filters) {
    for (QueryFilter& f : filters) f.narrowsByText = true;
    return filters;
}

QueryFilter warehouseFilter() {
    return {QueryFilter::Control::Warehouse, u"ckCheckBox"_s, u"仓库"_s, u"storeBox"_s, u"store"_s};
}

// The tick is captioned as the department, but the column tested is the person's. With a
// department chosen and no person, the text is empty and the filter does not count, so documents
// of every department are listed.
QueryFilter personFilter() {
    return {QueryFilter::Control::Person, u"departmentCheckBox"_s, u"部门"_s, u"name1Box"_s, u"name1"_s,
            QueryFilter::Binding::Equals, u"经手人"_s, u"departmentBox"_s};
}

QueryDescriptor headerQuery(const QString& objectName, const QString& caption, const DocumentKind& kind,
                            const QString& resultTable, const PartnerDescriptor& partner) {
    QueryDescriptor d;
    d.objectName = objectName;
    d.caption = caption;
    // Only the address is kept, so the kind must outlive the descriptor and each form made from
    // it.
    d.kind = &kind;
    d.resultTable = resultTable;
    d.partner = partner;
    d.filters = {partnerFilter(partner, partner.label), warehouseFilter(), personFilter()};
    return d;
}

}  // namespace frames
