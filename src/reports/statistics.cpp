#include "reports/statistics.h"

#include "core/grobals/tgrobals.h"
#include "core/launchers.h"
#include "core/pick_box.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "reports/report_sql.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace reports {

namespace {

using frames::QueryPeriod;

const QString kDatabaseError = u"数据库出错，恢复原来数据库"_s;

const StatisticsDescriptor kStatistics[] = {
    {StatisticsId::InDay, u"tj_in_day"_s, u"tj_in_dayForm"_s, u"进仓日统计"_s, QueryPeriod::Day, false, u"商品名称"_s,
     u"均价"_s, false, kDatabaseError, u"tj_in_dayprintForm"_s, u"日进仓统计单"_s, u"日期："_s, u"进仓数量"_s,
     u"进仓金额"_s, u"进仓金额合计："_s, u"进仓金额合计："_s,
     u"统计日期,商品代码,商品名称,商品规格,计量单位,进仓数量,进仓金额,仓库"_s.split(u',')},
    {StatisticsId::InMonth, u"tj_in_month"_s, u"tj_in_monthForm"_s, u"进仓月统计"_s, QueryPeriod::Month, false,
     u"商品名称"_s, u"均价"_s, false, kDatabaseError, u"tj_in_monthprintForm"_s, u"月进仓统计单"_s, u"统计月份："_s,
     u"进仓数量"_s, u"进仓金额"_s, u"金额合计："_s, u"金额合计(大写)："_s,
     u"统计年份,统计月份,商品代码,商品名称,商品规格,计量单位,数量,金额,仓库"_s.split(u',')},
    {StatisticsId::InYear, u"tj_in_year"_s, u"tj_in_yearForm"_s, u"进仓年统计"_s, QueryPeriod::Year, false,
     u"商品名称"_s, u"均价"_s, false, u"恢复原来数据库"_s, u"tj_in_yearprintForm"_s, u"年进仓统计单"_s,
     u"统计年份："_s, u"数量"_s, u"金额"_s, u"进仓金额合计："_s, u"进仓金额合计："_s,
     u"统计年份,商品代码,商品名称,商品规格,计量单位,数量,金额,仓库"_s.split(u',')},
    {StatisticsId::ShowDay, u"tj_show_day"_s, u"tj_show_dayForm"_s, u"销售按日统计"_s, QueryPeriod::Day, true,
     u"物资名称"_s, u"销售均价"_s, false, kDatabaseError, u"tj_show_dayprintForm"_s, u"日销售统计单"_s, u"日期："_s,
     u"销售数量"_s, u"销售金额"_s, u"金额合计："_s, u"金额合计(大写)："_s,
     u"统计日期,商品代码,商品名称,商品规格,计量单位,销售数量,销售金额,仓库"_s.split(u',')},
    {StatisticsId::ShowMonth, u"tj_show_month"_s, u"tj_show_monthForm"_s, u"销售按月统计"_s, QueryPeriod::Month, true,
     u"物资名称"_s, u"销售均价"_s, true, kDatabaseError, u"tj_show_monthprintForm"_s, u"月销售统计单"_s,
     u"统计月份："_s, u"销售数量"_s, u"销售金额"_s, u"销售金额合计："_s, u"销售金额合计："_s,
     u"统计年份,统计月份,商品代码,商品名称,商品规格,计量单位,销售数量,销售金额,仓库"_s.split(u',')},
    {StatisticsId::ShowYear, u"tj_show_year"_s, u"tj_show_yearForm"_s, u"销售按年统计"_s, QueryPeriod::Year, true,
     u"物资名称"_s, u"销售均价"_s, true, kDatabaseError, u"tj_show_yearprintForm"_s, u"年销售统计单"_s,
     u"统计年份："_s, u"销售数量"_s, u"销售金额"_s, u"销售金额合计："_s, u"销售金额合计(大写)："_s,
     u"统计年份,商品代码,商品名称,商品规格,计量单位,销售数量,销售金额,仓库"_s.split(u',')},
};

frames::ReportDescriptor reportOf(const StatisticsDescriptor& st) {
    frames::ReportDescriptor d;
    frames::QueryDescriptor& q = d.query;
    q.objectName = st.objectName;
    q.caption = st.caption;
    q.period = st.period;
    q.captionSuffix = false;
    q.plainFigures = true;
    q.resultTable = st.resultTable();
    q.errorTable = st.resultTable() + u".db"_s;
    q.columns = {{u"wz_code"_s, u"商品代码"_s, {}, {}, 12}, {u"wz_name"_s, st.nameTitle, {}, {}, 14},
                 {u"wz_type"_s, u"商品规格"_s, {}, {}, 12},  {u"wz_unit"_s, u"计量单位"_s, {}, {}, 6},
                 {u"wz_price"_s, st.priceTitle, {}, {}, 8},   {u"wz_num"_s, u"商品数量"_s, {}, {}, 8},
                 {u"wz_money"_s, u"商品金额"_s, {}, {}, 10}};
    if (st.periodColumns) q.columns.insert(q.columns.end(), {{u"year1"_s, u"年"_s, {}, {}, 4}, {u"month1"_s, u"月"_s, {}, {}, 2}});
    q.emptyMessage = u"统计结果，无业务数据"_s;
    q.print = [](frames::DocumentQueryForm& form) {
        auto* statistic = qobject_cast<StatisticsForm*>(&form);
        if (!statistic) return;
        StatisticsPrintForm printout(statistic->statistics(), {statistic->moneyText(), statistic->quantityText()});
        if (printout.ok()) printout.preview(&form);
    };
    d.totals = {{u"all_moneyEdit"_s, u"合计金额"_s, u"wz_money"_s, 2}, {u"all_numEdit"_s, u"合计数量"_s, u"wz_num"_s, -1, frames::ReportTotal::Aggregate::QuantitySum}};
    d.totalsZeroWhenEmpty = true;
    const QStringList fields = {u"wz_code"_s, u"wz_name"_s, u"wz_type"_s, u"wz_unit"_s, u"wz_num"_s, u"wz_money"_s};
    const int leading = st.periodFields();
    for (int i = 0; i < st.fileTitles.size(); ++i) {
        const int goods = i - leading;
        d.fileColumns.push_back({st.fileTitles[i], goods >= 0 && goods < fields.size() ? fields[goods] : QString()});
    }
    d.exportedMessage = u"数据导出完毕"_s;
    return d;
}

}  // namespace

QString StatisticsDescriptor::linesTable() const { return sales ? u"show_all"_s : u"in_all"_s; }
QString StatisticsDescriptor::returnsTable() const { return sales ? u"toxf_all"_s : u"togf_all"_s; }
QString StatisticsDescriptor::workTable() const { return sales ? u"show_alltemp"_s : u"in_alltemp"_s; }
QString StatisticsDescriptor::resultTable() const { return sales ? u"tj_show1"_s : u"tj_in1"_s; }
QString StatisticsDescriptor::amountField() const { return sales ? u"wz_money"_s : u"all_money"_s; }
int StatisticsDescriptor::periodFields() const { return period == QueryPeriod::Month ? 2 : 1; }

const StatisticsDescriptor& statisticsOf(StatisticsId id) {
    for (const StatisticsDescriptor& st : kStatistics)
        if (st.id == id) return st;
    Q_UNREACHABLE();
}

StatisticsForm::StatisticsForm(StatisticsId id, QWidget* parent)
    : frames::ReportForm(reportOf(statisticsOf(id)), parent), statistics_(statisticsOf(id)) {
    storeBox = addWarehouseBox({kEveryWarehouse});

    const QString returns = statistics_.sales ? u"toxf_"_s : u"togf_"_s;
    auto* choice = new QWidget(this);
    choice->setObjectName(returns + u"Choice"_s);
    auto* line = new QHBoxLayout(choice);
    line->setContentsMargins(0, 0, 0, 0);
    noButton_ = new QRadioButton(u"不包括退货退款"_s, choice);
    noButton_->setObjectName(returns + u"noButton"_s);
    yesButton_ = new QRadioButton(u"包括退货退款"_s, choice);
    yesButton_->setObjectName(returns + u"yesButton"_s);
    yesButton_->setChecked(true);
    line->addWidget(noButton_);
    line->addWidget(yesButton_);
    line->addStretch(1);
    addFilterControl(QString(), choice);
    connect(noButton_, &QRadioButton::clicked, this, &StatisticsForm::togf_noButtonClick);
    connect(yesButton_, &QRadioButton::clicked, this, &StatisticsForm::togf_yesButtonClick);

    // "统计" runs the statistic; the print button shows only its picture; the window's close box closes.
    findBitBtn->setObjectName(u"tjBitBtn"_s);
    findBitBtn->setText(u"统计"_s);
    printBitBtn->setText(QString());
    printBitBtn->setIcon(QIcon::fromTheme(u"document-print"_s, style()->standardIcon(QStyle::SP_FileIcon)));
    printBitBtn->setToolTip(u"打印"_s);
    quitBitBtn->hide();
}

StatisticsForm::~StatisticsForm() = default;

QString StatisticsForm::warehouseText() const { return storeBox->currentText(); }

void StatisticsForm::registerLaunchers() {
    launchers::registerFormClass<Ttj_in_dayForm>(statisticsOf(StatisticsId::InDay).rightsKey);
    launchers::registerFormClass<Ttj_in_monthForm>(statisticsOf(StatisticsId::InMonth).rightsKey);
    launchers::registerFormClass<Ttj_in_yearForm>(statisticsOf(StatisticsId::InYear).rightsKey);
    launchers::registerFormClass<Ttj_show_dayForm>(statisticsOf(StatisticsId::ShowDay).rightsKey);
    launchers::registerFormClass<Ttj_show_monthForm>(statisticsOf(StatisticsId::ShowMonth).rightsKey);
    launchers::registerFormClass<Ttj_show_yearForm>(statisticsOf(StatisticsId::ShowYear).rightsKey);
}

void StatisticsForm::FormActivate() {
    frames::ReportForm::FormActivate();  // the result emptied, the day picker on today
    if (db::Database* database = TgrobalsForm::vaxol()) {
        db::Query clear(*database, u"delete from %1"_s.arg(statistics_.workTable()));
        if (!clear.exec()) grobalsForm->error_db(statistics_.workTable() + u".db"_s);
    }
    yesButton_->setChecked(true);
    returnsCounted_ = true;
}

bool StatisticsForm::searchAllowed() {
    ui::Dialogs& dialogs = ui::Dialogs::current();
    if (storeBox->currentText().isEmpty()) {
        dialogs.inform(u"请选择仓库"_s);
        return false;
    }
    if (yearEdit) {
        const QString year = yearEdit->text().trimmed();
        const int number = year.toInt();
        if (!TgrobalsForm::isint(year) || number < 1 || number > 9999) {
            dialogs.inform(u"请输入正确的年份"_s);
            return false;
        }
    }
    if (monthBox && monthBox->currentIndex() < 0) {
        dialogs.inform(u"请选择月份"_s);
        return false;
    }
    return frames::ReportForm::searchAllowed();
}

QStringList StatisticsForm::periodTexts() const {
    switch (statistics_.period) {
    case QueryPeriod::Day: {
        const QDate day = DateTimePicker1->date();
        return {QString::number(day.year()), QString::number(day.month()), QString::number(day.day())};
    }
    case QueryPeriod::Month:
        return {QString::number(yearEdit->text().trimmed().toInt()), monthBox->currentText(), QString()};
    default:
        return {QString::number(yearEdit->text().trimmed().toInt()), QString(), QString()};
    }
}

int StatisticsForm::failed() {
    ui::Dialogs::current().inform(statistics_.errorText);
    return -1;
}

int StatisticsForm::fill(const frames::QuerySelection& selection) {
    db::Database* database = TgrobalsForm::vaxol();
    if (!database) return -1;
    const StatisticsDescriptor& st = statistics_;
    const QString work = st.workTable(), amount = st.amountField();
    db::Query clear(*database, u"delete from %1"_s.arg(work));
    if (!clear.exec()) return failed();

    // The period's lines, and its returns negated while they are counted, of the warehouse or of every one.
    const bool every = warehouseText() == kEveryWarehouse;
    frames::BoundClause where = filterClause(selection, u"l.date1"_s);
    if (!every) {
        where.clause += u" and (l.store=:store)"_s;
        where.bound.append({u"store"_s, database->storedForm(st.linesTable(), u"store"_s, warehouseText())});
    }
    QString lines = u"from %1 l where %2"_s.arg(st.linesTable(), where.clause);
    // The returns' values are stored as they come: no number, their goods code and money as their own
    // columns hold them, negated.
    if (returnsCounted_)
        lines += u" union all select null, l.wz_code, -l.wz_num, null, -l.all_money from %1 l where %2"_s.arg(
            st.returnsTable(), where.clause);
    db::Selection copy{{u"l.code"_s, u"l.wz_code"_s, u"l.wz_num"_s, every ? u"l.wz_price"_s : u"null"_s, u"l."_s + amount},
                       lines, where.bound};
    if (db::insertSelected(*database, work, {u"code"_s, u"wz_code"_s, u"wz_num"_s, u"wz_price"_s, amount}, *database,
                           copy) < 0)
        return failed();

    // Per goods code, in code order: the net quantity (as a report rounds it) and amount, the average price
    // (the amount as stored over the quantity, to 0.001; 0 without a quantity), the goods' texts and the period.
    const QString money = u"stored_money(sum(s.%1))"_s.arg(amount);
    const QString quantity = frames::reportQuantitySql(u"coalesce(sum(s.wz_num),0)"_s);
    const QString price = u"case when %2<>0 then round_half_even(%1/%2,3) else 0 end"_s.arg(money, quantity);
    const QStringList period = periodTexts();
    db::Selection grouped{{u"s.wz_code"_s, goodsText(u"s.wz_code"_s, u"name"_s),
                           goodsText(u"s.wz_code"_s, u"shape"_s), goodsText(u"s.wz_code"_s, u"units"_s), price,
                           quantity, money, u":year1"_s, u":month1"_s, u":day1"_s},
                          u"from %1 s group by s.wz_code order by s.wz_code"_s.arg(work),
                          {{u"year1"_s, period[0]}, {u"month1"_s, period[1]}, {u"day1"_s, period[2]}}};
    const int copied = db::insertSelected(*database, st.resultTable(),
                                          {u"wz_code"_s, u"wz_name"_s, u"wz_type"_s, u"wz_unit"_s, u"wz_price"_s,
                                           u"wz_num"_s, u"wz_money"_s, u"year1"_s, u"month1"_s, u"day1"_s},
                                          *database, grouped);
    return copied < 0 ? failed() : copied;
}

QString StatisticsForm::fileValue(size_t column) const {
    // The leading period fields as the boxes show them, the warehouse box's text last.
    if (column + 1 == report().fileColumns.size()) return warehouseText();
    switch (statistics_.period) {
    case QueryPeriod::Day:
        return DateTimePicker1->date().toString(u"yyyy-MM-dd"_s);
    case QueryPeriod::Month:
        return column == 0 ? yearEdit->text() : monthBox->currentText();
    default:
        return yearEdit->text();
    }
}

void StatisticsForm::FormClose() {
    if (!clearResult() && grobalsForm) grobalsForm->error_db(statistics_.resultTable() + u".db"_s);
}

void StatisticsForm::done(int result) {
    FormClose();
    frames::ReportForm::done(result);
}

// ---- The printout ----

QString StatisticsPrintForm::periodText(const StatisticsDescriptor& st, const QString& year, const QString& month,
                                        const QString& day) {
    switch (st.period) {
    case QueryPeriod::Day:
        return year + u"年"_s + month + u"月"_s + day + u"日"_s;
    case QueryPeriod::Month:
        return year + u"年"_s + month + u"月"_s;
    default:
        return year + u"年"_s;
    }
}

frames::PrintLayout StatisticsPrintForm::layout(const StatisticsDescriptor& st, const Labels& labels,
                                                const QString& periodText, const QHash<QString, QString>& company) {
    frames::PrintLayout layout;
    layout.caption = st.caption;
    layout.title = frames::printTitle(st.titleWord);
    layout.paper = report::Paper::a4Portrait();
    layout.header = {
        {{st.periodLabel, periodText}},
        {{u"本单位地址："_s, company.value(u"address"_s), 110}, {u"本单位电话："_s, company.value(u"tel"_s)}},
        {{u"e-mail："_s, company.value(u"email"_s), 110}, {u"传真："_s, company.value(u"fax"_s)}},
    };
    layout.columns = {
        {u"商品代码"_s, u"wz_code"_s, 30},
        {u"商品名称"_s, u"wz_name"_s, 40},
        {u"商品规格"_s, u"wz_type"_s, 34},
        {u"单位"_s, u"wz_unit"_s, 16},
        {st.quantityHeader, u"wz_num"_s, 28, Qt::AlignRight},
        {st.amountHeader, u"wz_money"_s, 32, Qt::AlignRight},
    };
    bool number = false;
    const double total = labels.money.toDouble(&number);
    layout.totals = {
        {{st.totalLabel, u"￥"_s + labels.money + u"元"_s}},
        {{st.capitalsLabel, TgrobalsForm::SmallTOBig(number ? total : 0.0)}},
        {{u"金额数量："_s, labels.quantity}},
        {{u"打印："_s, TgrobalsForm::get_print_label()}},
    };
    return layout;
}

StatisticsPrintForm::StatisticsPrintForm(const StatisticsDescriptor& st, const Labels& labels) {
    QHash<QString, QString> company;
    db::Database* database = TgrobalsForm::vaxol();
    const bool companyRead = database && frames::readCompany(*database, company);
    auto rows = std::make_unique<report::MemoryDataSource>();
    const bool rowsRead = frames::readResultRows(st.resultTable(),
                                                 {u"wz_code"_s, u"wz_name"_s, u"wz_type"_s, u"wz_unit"_s, u"wz_num"_s,
                                                  u"wz_money"_s, u"year1"_s, u"month1"_s, u"day1"_s},
                                                 *rows);
    // The period of the first row: every row carries the same.
    const QString period = rows->rowCount() > 0
                               ? periodText(st, rows->value(0, u"year1"_s).toString(), rows->value(0, u"month1"_s).toString(),
                                            rows->value(0, u"day1"_s).toString())
                               : QString();
    make(st.printName, layout(st, labels, period, company), std::move(rows), companyRead && rowsRead);
}

}  // namespace reports
