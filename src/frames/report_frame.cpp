#include "frames/report_frame.h"

#include "core/grobals/tgrobals.h"
#include "core/pick_box.h"
#include "frames/document_print.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/input_methods.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace frames {

namespace {

QueryDescriptor firstView(ReportDescriptor& report) {
    if (!report.views.empty()) {
        report.query.resultTable = report.views.front().resultTable;
        report.query.columns = report.views.front().columns;
    }
    return report.query;
}

QLineEdit* readOnlyBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

}  // namespace

ReportForm::ReportForm(ReportDescriptor descriptor, QWidget* parent)
    : DocumentQueryForm(firstView(descriptor), parent), report_(std::move(descriptor)) {
    buildReport();
}

ReportForm::~ReportForm() = default;

void ReportForm::buildReport() {
    if (report_.sort) {
        const ReportSort& sort = *report_.sort;
        sortBox_ = new QComboBox(this);
        sortBox_->setObjectName(sort.control);
        sortBox_->setMinimumContentsLength(10);
        sortBoxEnter();
        if (sort.rebuiltOnEntry) pickbox::onEntered(sortBox_, [this] { sortBoxEnter(); });
        addFilterControl(sort.label, sortBox_);
    }
    if (report_.keyword) {
        keywordEdit_ = new QLineEdit(this);
        keywordEdit_->setObjectName(report_.keyword->control);
        if (report_.keyword->inputMethodOff) ui::InputMethods::switchOff(keywordEdit_);
        addFilterControl(report_.keyword->label, keywordEdit_);
    }
    for (const ReportTotal& total : report_.totals) addFilterControl(total.label, readOnlyBox(this, total.control));
    if (report_.progress) {
        progressLabel_ = new QLabel(this);
        progressLabel_->setObjectName(report_.progress->label);
        progressLabel_->setMinimumWidth(progressLabel_->fontMetrics().horizontalAdvance(report_.progress->running) + 8);
        progressBar_ = new QProgressBar(this);
        progressBar_->setObjectName(report_.progress->bar);
        progressBar_->setRange(0, report_.progress->steps);
        progressBar_->setValue(0);
        addFilterControl(progressLabel_, progressBar_);
    }
    if (!report_.fileColumns.empty()) {
        QPushButton* out = addButton(report_.exportButton, u"导出数据"_s);
        connect(out, &QPushButton::clicked, this, &ReportForm::out_dataBitBtnClick);
    }
}

void ReportForm::sortBoxEnter() {
    if (!sortBox_) return;
    const QSignalBlocker quiet(sortBox_);
    sortBox_->clear();
    for (const SortChoice& c : report_.sort->choices) sortBox_->addItem(c.caption);
    sortBox_->setCurrentIndex(-1);
}

// ---- What the operator chose ----

std::optional<size_t> ReportForm::sortChoice() const {
    if (!sortBox_) return std::nullopt;
    // By position, and only while the box shows that choice's caption: its text never reaches a statement.
    const int index = sortBox_->currentIndex();
    const auto& choices = report_.sort->choices;
    if (index < 0 || size_t(index) >= choices.size() || sortBox_->currentText() != choices[size_t(index)].caption)
        return std::nullopt;
    return size_t(index);
}

QString ReportForm::keyword() const { return keywordEdit_ ? keywordEdit_->text() : QString(); }

QString ReportForm::orderTerms() const {
    QStringList terms = report_.order;
    if (const std::optional<size_t> chosen = sortChoice()) {
        const QString term = report_.sort->choices[*chosen].column;
        if (!term.isEmpty() && !terms.contains(term))
            terms.insert(std::clamp<qsizetype>(report_.sortPosition, 0, terms.size()), term);
    }
    return terms.join(u", "_s);
}

// ---- Statement parts ----

QString goodsOfLine(const QString& field, const QString& line) {
    return u"(select w.%1 from wzdm w where w.code=%2.wz_code order by w.rowid limit 1)"_s.arg(field, line);
}

QString partnerNameOf(const PartnerDescriptor& partner, const QString& code) {
    // An alias of its own: `code` names the outer row, whose alias may be any short letter.
    return u"(select partner_row.%1 from %2 partner_row where partner_row.%3=%4 order by partner_row.rowid limit 1)"_s.arg(
        partner.nameField, partner.masterTable, partner.codeField, code);
}

QString firstRowJoin(const QString& table, const QString& alias, const QString& key, const QString& code) {
    // The row found by its rowid through the key's index, so that duplicate keys never repeat the outer row.
    return u"left join %1 %2 on %2.rowid=(select %2_first.rowid from %1 %2_first where %2_first.%3=%4 "
           u"order by %2_first.rowid limit 1)"_s.arg(table, alias, key, code);
}

BoundClause keywordMatch(const QStringList& fields, const QString& keyword, bool caseMatters, bool inEveryField) {
    BoundClause where;
    if (keyword.isEmpty() || fields.isEmpty()) return where;
    // instr, not like: the keyword is a plain text. upper() folds a to z only, as the keyword is folded.
    QStringList tests;
    for (const QString& field : fields)
        tests << (caseMatters ? u"(instr(coalesce(%1, ''), :keyword)>0)"_s.arg(field)
                              : u"(instr(upper(coalesce(%1, '')), :keyword)>0)"_s.arg(field));
    where.clause = u"("_s + tests.join(inEveryField ? u" and "_s : u" or "_s) + u")"_s;
    where.bound = {{u"keyword"_s, caseMatters ? keyword : TgrobalsForm::toUpperAscii(keyword)}};
    return where;
}

BoundClause ReportForm::keywordClause() const {
    if (!report_.keyword) return {};
    const ReportKeyword& k = *report_.keyword;
    return keywordMatch(k.fields, keyword(), k.caseMatters, k.inEveryField);
}

QString ReportForm::sourceLines(const QuerySelection& selection, const std::vector<SourceColumn>& columns,
                                QList<QPair<QString, QVariant>>& bound, const BoundClause& extra,
                                const QString& joins) const {
    BoundClause where = filterClause(selection, u"l.date1"_s);
    where.add(keywordClause());
    where.add(extra);
    QStringList parts;
    for (const ReportSource& source : report_.sources) {
        QStringList selected;
        for (const SourceColumn& c : columns)
            selected << u"%1 as %2"_s.arg(source.negated && c.signedValue ? u"-(%1)"_s.arg(c.expression) : c.expression,
                                          c.alias);
        QString part = u"select %1 from %2 l join %3 h on h.code=l.code"_s.arg(selected.join(u", "_s), source.lines,
                                                                                source.headers);
        if (!joins.isEmpty()) part += u' ' + joins;
        if (!where.clause.isEmpty()) part += u" where "_s + where.clause;
        parts << part;
    }
    // Every part binds the same names, so the values are bound once.
    bound += where.bound;
    return parts.join(u" union all "_s);
}

db::Selection ReportForm::sourceSelection(const QuerySelection& selection, const std::vector<SourceColumn>& columns,
                                          const BoundClause& extra, const QString& joins) const {
    db::Selection selected;
    const QString order = orderTerms();
    if (report_.sources.size() == 1) {
        BoundClause where = filterClause(selection, u"l.date1"_s);
        where.add(keywordClause());
        where.add(extra);
        const ReportSource& source = report_.sources.front();
        for (const SourceColumn& c : columns)
            selected.columns << (source.negated && c.signedValue ? u"-(%1)"_s.arg(c.expression) : c.expression);
        selected.rest = u"from %1 l join %2 h on h.code=l.code"_s.arg(source.lines, source.headers);
        if (!joins.isEmpty()) selected.rest += u' ' + joins;
        if (!where.clause.isEmpty()) selected.rest += u" where "_s + where.clause;
        selected.bound = where.bound;
    } else {
        for (const SourceColumn& c : columns) selected.columns << u"s."_s + c.alias;
        selected.rest = u"from (%1) s"_s.arg(sourceLines(selection, columns, selected.bound, extra, joins));
    }
    if (!order.isEmpty()) selected.rest += u" order by "_s + order;
    return selected;
}

// ---- Views ----

void ReportForm::setView(int view) {
    if (view < 0 || size_t(view) >= report_.views.size()) return;
    view_ = view;
    showResult(report_.views[size_t(view)].resultTable, report_.views[size_t(view)].columns);
}

// ---- Progress ----

void ReportForm::showProgress(int value) {
    // A progress bar paints itself at once on each new value. That keeps a long run visibly moving, but
    // painting each step of a run of a few milliseconds would cost more than the run: the bar paints at
    // once only where the last such paint is a tenth of a second old, else when the run is back.
    if (progressPainted_.isValid() && progressPainted_.elapsed() < 100) {
        progressBar_->setUpdatesEnabled(false);
        progressBar_->setValue(value);
        progressBar_->setUpdatesEnabled(true);  // painted with the window's next paint
        return;
    }
    progressBar_->setValue(value);
    progressPainted_.start();
}

void ReportForm::progressStart() {
    if (!report_.progress) return;
    progressLabel_->setText(report_.progress->running);
    progressPainted_.start();
    showProgress(0);
}

void ReportForm::step(int steps) {
    // A step never fills the bar: only a finished run does.
    if (progressBar_) showProgress(std::min(progressBar_->maximum() - 1, progressBar_->value() + steps));
}

void ReportForm::progressDone() {
    if (!report_.progress) return;
    showProgress(progressBar_->maximum());
    progressLabel_->setText(report_.progress->done);
}

void ReportForm::progressStopped() {
    if (!report_.progress) return;
    showProgress(0);
    progressLabel_->clear();
}

// ---- The run ----

QComboBox* ReportForm::addWarehouseBox(QStringList firstEntries) {
    warehouses_.setDatabase(TgrobalsForm::vaxol());
    warehouses_.setTableName(u"ck"_s);
    warehouseFirstEntries_ = std::move(firstEntries);
    warehouseBox_ = new QComboBox(this);
    warehouseBox_->setObjectName(u"storeBox"_s);
    warehouseBox_->setMinimumContentsLength(12);
    addFilterControl(u"仓库名"_s, warehouseBox_);
    pickbox::onEntered(warehouseBox_, [this] { storeBoxEnter(); });
    return warehouseBox_;
}

void ReportForm::storeBoxEnter() {
    if (!warehouseBox_) {
        DocumentQueryForm::storeBoxEnter();
        return;
    }
    QStringList items = warehouseFirstEntries_;
    QStringList stores;
    if (grobalsForm && grobalsForm->select11(warehouses_, u"storename"_s, QString(), stores)) items << stores;
    pickbox::setItems(warehouseBox_, items);  // a list only: nothing chosen
}

void ReportForm::refuse(const QString& text) {
    refused_ = true;
    ui::Dialogs::current().inform(text);
}

bool ReportForm::sortRefused() {
    if (!report_.sort || report_.sort->refusal.isEmpty() || sortChoice()) return false;
    refuse(report_.sort->refusal);
    return true;
}

bool ReportForm::searchAllowed() {
    refused_ = false;
    if (report_.sort && report_.sort->checkedFirst && sortRefused()) return false;
    // A period the boxes do not name makes no list: there is nothing to run.
    if (report_.query.period != QueryPeriod::None && (!firstDay().isValid() || !lastDay().isValid())) return false;
    if (!report_.totalsKeptWhenEmpty) clearTotals();
    progressStart();
    step();
    return true;
}

int ReportForm::fill(const QuerySelection& selection) { return DocumentQueryForm::search(selection); }

int ReportForm::search(const QuerySelection& selection) {
    const int copied = fill(selection);
    return refused_ ? -1 : copied;
}

void ReportForm::searched(int copied) {
    if (copied >= 0) {
        if (copied > 0 || !report_.totalsKeptWhenEmpty) computeTotals();
        progressDone();
    } else {
        if (!report_.totalsKeptWhenEmpty) clearTotals();
        progressStopped();
    }
    filled(copied);
}

// ---- Totals ----

QString ReportForm::totalText(const QString& control) const {
    const QLineEdit* box = lineEdit(control);
    return box ? box->text() : QString();
}

void ReportForm::clearTotals() {
    // An empty box is left alone: clearing it again costs a layout of its text all the same.
    for (const ReportTotal& total : report_.totals)
        if (QLineEdit* box = lineEdit(total.control); !box->text().isEmpty()) box->clear();
}

void ReportForm::computeTotals() {
    if (report_.totals.empty()) return;  // no box to fill
    db::Database* database = resultDatabase();
    if (!grobalsForm || !database) return clearTotals();
    // The rows and every sum in one statement; a highest, lowest or average figure is read by its service.
    const QString table = descriptor().resultTable;
    QStringList terms{u"count(*)"_s};
    for (const ReportTotal& total : report_.totals) {
        switch (total.aggregate) {
        case ReportTotal::Aggregate::Sum:
        case ReportTotal::Aggregate::QuantitySum:
            terms << u"sum(%1)"_s.arg(db::quotedName(total.field));
            break;
        case ReportTotal::Aggregate::SumOfRoundedRows:
            terms << u"coalesce(sum(round_half_even(%1, %2)), 0)"_s.arg(db::quotedName(total.field),
                                                                         QString::number(total.places));
            break;
        case ReportTotal::Aggregate::Highest:
        case ReportTotal::Aggregate::Lowest:
        case ReportTotal::Aggregate::Average:
            terms << u"null"_s;
            break;
        }
    }
    const QString from = db::quotedName(db::canonicalTableName(table));
    db::Query sums(*database, u"select %1 from %2"_s.arg(terms.join(u", "_s), from));
    if (!sums.exec()) {
        grobalsForm->error_db(table + u".db"_s);  // told once; the figures are left empty
        return clearTotals();
    }
    if (sums.value(0).asInteger() == 0) {
        if (!report_.totalsZeroWhenEmpty) return clearTotals();
        for (const ReportTotal& total : report_.totals) lineEdit(total.control)->setText(u"0"_s);
        return;
    }
    // Each box set once, to its figure or empty.
    for (size_t i = 0; i < report_.totals.size(); ++i) {
        const ReportTotal& total = report_.totals[i];
        const double sum = sums.value(int(i) + 1).asFloat();
        QString text;
        switch (total.aggregate) {
        case ReportTotal::Aggregate::Sum:
            // Money is summed as four-decimal amounts: the binary noise of the sum goes before it is rounded.
            text = total.places >= 0 ? moneyText(db::Currency::fromDouble(sum).toDouble()) : printText(sum);
            break;
        case ReportTotal::Aggregate::QuantitySum:
            text = printText(reportQuantity(sum));
            break;
        case ReportTotal::Aggregate::SumOfRoundedRows:
            text = printText(db::roundHalfEven(sum, total.places));
            break;
        // A figure that cannot be read is told by its service and left empty.
        case ReportTotal::Aggregate::Highest:
            if (!grobalsForm->max_price(table, total.field, text)) text.clear();
            break;
        case ReportTotal::Aggregate::Lowest:
            if (!grobalsForm->min_price(table, total.field, text)) text.clear();
            break;
        case ReportTotal::Aggregate::Average:
            if (!grobalsForm->average_price(table, total.field, text)) text.clear();
            break;
        }
        lineEdit(total.control)->setText(text);
    }
}

// ---- Export ----

void ReportForm::out_dataBitBtnClick() {
    if (exportList() && !report_.exportedMessage.isEmpty()) ui::Dialogs::current().inform(report_.exportedMessage);
}

bool ReportForm::exportList() {
    db::Database* database = resultDatabase();
    const QString table = descriptor().resultTable;
    if (!database || resultCount() == 0) return true;
    csv::Format format;
    format.columns = report_.fileColumns;
    QStringList fields = format.fields();
    fields.removeAll(QString());  // the kind's own columns are not read
    db::Query q(*database, u"select %1 from %2 order by rowid"_s.arg(fields.isEmpty() ? u"1"_s : fields.join(u','), table));
    if (!q.exec()) {
        grobalsForm->error_db(table + u".db"_s);
        return false;
    }
    // Each field as the grid shows it: figures in their plain decimal form.
    QList<QStringList> rows;
    for (bool row = !q.eof(); row; row = q.next()) {
        QStringList values;
        int read = 0;
        for (size_t i = 0; i < format.columns.size(); ++i) {
            if (format.columns[i].field.isEmpty()) {
                values << fileValue(i);
                continue;
            }
            const db::Value v = q.value(read++);
            const bool figure = v.type() == db::FieldType::Float || v.type() == db::FieldType::Money;
            values << (figure ? (v.isNull() ? QString() : report::plainText(v.asFloat())) : v.asString());
        }
        rows << values;
    }
    if (!q.errorText().isEmpty()) {  // no file of half the rows
        grobalsForm->error_db(table + u".db"_s);
        return false;
    }
    // The side files live in the current directory: it is made current again whatever the dialog did.
    const QString here = QDir::currentPath();
    // A file that cannot be written is told to the operator.
    const csv::ExportResult written = csv::exportRows(format, rows);
    QDir::setCurrent(here);
    return written.status != csv::ExportResult::Status::FileError;
}

}  // namespace frames
