#pragma once
// The inbound and sales statistics: per goods item, what came in (inbound notes, purchase returns negated) or
// went out (sales slips, counter and cash sales, sales returns negated) in one warehouse or in all of them
// during one day, month or year; shown with its totals, printed and exported. The six forms are one class
// given their row of the table of differences (StatisticsDescriptor).
//
// A statistic is two statements in one commit: the period's lines (and its returns, while they are counted)
// copied into the side's work table, then grouped per goods code into the result table with the goods'
// texts, the average price and the period columns. "全部仓库" counts every line, of warehouses no longer
// listed too. A step that fails shows the form's error text and leaves no result behind; a year or month the
// boxes do not name makes no statistic and says so.
#include "frames/document_print.h"
#include "frames/report_frame.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QComboBox;
class QRadioButton;

namespace reports {

enum class StatisticsId { InDay, InMonth, InYear, ShowDay, ShowMonth, ShowYear };

// The warehouse box's first entry: every line, whatever its warehouse.
inline const QString kEveryWarehouse = QStringLiteral("全部仓库");

struct StatisticsDescriptor {
    StatisticsId id;
    QString rightsKey;   // "tj_in_month": the launcher's form key
    QString objectName;  // "tj_in_monthForm"
    QString caption;     // "进仓月统计"
    frames::QueryPeriod period;
    bool sales;  // else inbound
    // The grid's titles over the goods name and the price; the sales month and year forms show "年" and "月".
    QString nameTitle;
    QString priceTitle;
    bool periodColumns;
    QString errorText;  // a failed copy or grouping
    // The printout: its object name, the word after the firm's title, the period caption, the quantity and
    // amount headers, the total's labels in figures and in capitals.
    QString printName;
    QString titleWord;
    QString periodLabel;
    QString quantityHeader;
    QString amountHeader;
    QString totalLabel;
    QString capitalsLabel;
    // The export's title line: the period fields, the goods' six fields, the warehouse.
    QStringList fileTitles;

    QString linesTable() const;    // in_all, show_all
    QString returnsTable() const;  // togf_all, toxf_all
    QString workTable() const;     // in_alltemp, show_alltemp
    QString resultTable() const;   // tj_in1, tj_show1
    QString amountField() const;   // of the lines and of the work table: all_money, wz_money
    int periodFields() const;      // the export's leading period fields: day 1, month 2, year 1
};

const StatisticsDescriptor& statisticsOf(StatisticsId id);

class StatisticsForm : public frames::ReportForm {
    Q_OBJECT

public:
    ~StatisticsForm() override;

    const StatisticsDescriptor& statistics() const { return statistics_; }

    void FormActivate();
    // "不包括退货退款" and "包括退货退款": whether the next statistic counts the returns.
    void togf_noButtonClick() { returnsCounted_ = false; }
    void togf_yesButtonClick() { returnsCounted_ = true; }
    void toxf_noButtonClick() { togf_noButtonClick(); }
    void toxf_yesButtonClick() { togf_yesButtonClick(); }
    // "统计".
    void tjBitBtnClick() { findBitBtnClick(); }
    void FormClose();

    bool returnsCounted() const { return returnsCounted_; }
    QString warehouseText() const;
    // The totals as shown: "合计金额", "合计数量".
    QString moneyText() const { return totalText(QStringLiteral("all_moneyEdit")); }
    QString quantityText() const { return totalText(QStringLiteral("all_numEdit")); }

    // The six forms under their rights keys.
    static void registerLaunchers();

protected:
    StatisticsForm(StatisticsId id, QWidget* parent);

    bool searchAllowed() override;
    int fill(const frames::QuerySelection& selection) override;
    QString fileValue(size_t column) const override;
    void activation() override { FormActivate(); }
    void done(int result) override;

private:
    int failed();
    // The period columns of the result: year, month, day as the form writes them.
    QStringList periodTexts() const;

    const StatisticsDescriptor& statistics_;
    QComboBox* storeBox = nullptr;
    QRadioButton* noButton_ = nullptr;
    QRadioButton* yesButton_ = nullptr;
    bool returnsCounted_ = true;
};

// The printed statistic, A4 portrait: the firm's title and the form's word, the period of the result's rows
// and the firm's record above the rows, the total in figures and capitals and the quantity after them.
class StatisticsPrintForm : public frames::PrintForm {
public:
    struct Labels {
        QString money;     // "合计金额" as it shows
        QString quantity;  // "合计数量" as it shows
    };
    StatisticsPrintForm(const StatisticsDescriptor& statistics, const Labels& labels);

    // "2024年3月5日", "2024年3月", "2024年" from a result row's period columns.
    static QString periodText(const StatisticsDescriptor& statistics, const QString& year, const QString& month,
                              const QString& day);
    static frames::PrintLayout layout(const StatisticsDescriptor& statistics, const Labels& labels,
                                      const QString& periodText, const QHash<QString, QString>& company);
};

}  // namespace reports

// The six forms and their printouts under their own names.
class Ttj_in_dayForm : public reports::StatisticsForm {
    Q_OBJECT
public:
    explicit Ttj_in_dayForm(QWidget* parent = nullptr) : reports::StatisticsForm(reports::StatisticsId::InDay, parent) {}
};
class Ttj_in_monthForm : public reports::StatisticsForm {
    Q_OBJECT
public:
    explicit Ttj_in_monthForm(QWidget* parent = nullptr) : reports::StatisticsForm(reports::StatisticsId::InMonth, parent) {}
};
class Ttj_in_yearForm : public reports::StatisticsForm {
    Q_OBJECT
public:
    explicit Ttj_in_yearForm(QWidget* parent = nullptr) : reports::StatisticsForm(reports::StatisticsId::InYear, parent) {}
};
class Ttj_show_dayForm : public reports::StatisticsForm {
    Q_OBJECT
public:
    explicit Ttj_show_dayForm(QWidget* parent = nullptr) : reports::StatisticsForm(reports::StatisticsId::ShowDay, parent) {}
};
class Ttj_show_monthForm : public reports::StatisticsForm {
    Q_OBJECT
public:
    explicit Ttj_show_monthForm(QWidget* parent = nullptr) : reports::StatisticsForm(reports::StatisticsId::ShowMonth, parent) {}
};
class Ttj_show_yearForm : public reports::StatisticsForm {
    Q_OBJECT
public:
    explicit Ttj_show_yearForm(QWidget* parent = nullptr) : reports::StatisticsForm(reports::StatisticsId::ShowYear, parent) {}
};

class Ttj_in_dayprintForm : public reports::StatisticsPrintForm {
public:
    explicit Ttj_in_dayprintForm(const Labels& labels) : reports::StatisticsPrintForm(reports::statisticsOf(reports::StatisticsId::InDay), labels) {}
};
class Ttj_in_monthprintForm : public reports::StatisticsPrintForm {
public:
    explicit Ttj_in_monthprintForm(const Labels& labels)
        : reports::StatisticsPrintForm(reports::statisticsOf(reports::StatisticsId::InMonth), labels) {}
};
class Ttj_in_yearprintForm : public reports::StatisticsPrintForm {
public:
    explicit Ttj_in_yearprintForm(const Labels& labels) : reports::StatisticsPrintForm(reports::statisticsOf(reports::StatisticsId::InYear), labels) {}
};
class Ttj_show_dayprintForm : public reports::StatisticsPrintForm {
public:
    explicit Ttj_show_dayprintForm(const Labels& labels)
        : reports::StatisticsPrintForm(reports::statisticsOf(reports::StatisticsId::ShowDay), labels) {}
};
class Ttj_show_monthprintForm : public reports::StatisticsPrintForm {
public:
    explicit Ttj_show_monthprintForm(const Labels& labels)
        : reports::StatisticsPrintForm(reports::statisticsOf(reports::StatisticsId::ShowMonth), labels) {}
};
class Ttj_show_yearprintForm : public reports::StatisticsPrintForm {
public:
    explicit Ttj_show_yearprintForm(const Labels& labels)
        : reports::StatisticsPrintForm(reports::statisticsOf(reports::StatisticsId::ShowYear), labels) {}
};

