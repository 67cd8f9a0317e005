#pragma once
// `TwzdmprintForm`: the goods list printout, one framed line per goods item in table order on A4
// landscape, under the title "<print title>商品资料" and the day of printing. The operator meets it in the
// report preview, which prints it, sets the printer up and exports it as text.
#include "platform/report/datasource.h"
#include "platform/report/report.h"

#include <QString>

class QWidget;

class TwzdmprintForm {
public:
    // The preview window's object name.
    static inline const QString kObjectName = QStringLiteral("wzdmprintForm");

    TwzdmprintForm();
    TwzdmprintForm(const TwzdmprintForm&) = delete;
    TwzdmprintForm& operator=(const TwzdmprintForm&) = delete;

    // Reads the goods and the print title through "vaxol_temp" and lays the report out. False, after
    // telling the operator, when they cannot be read: nothing is printed then.
    bool open();

    // `userunit`.`userunit` followed by "商品资料".
    const QString& titlename() const { return titlename_; }
    const report::Report& report() const { return report_; }
    int rowCount() const { return rows_.rowCount(); }

    // The text export, and the number of pages.
    QString text() const;
    int pageCount() const;

    // Shows the preview modally; its "导出文本" asks for a file and writes the text export into it (GBK).
    void preview(QWidget* parent = nullptr);
    // The preview's "导出文本". False when cancelled or not written (a write failure is told).
    bool exportTextAsked();

private:
    void build();

    report::MemoryDataSource rows_;
    report::Report report_;
    QString titlename_;
};
