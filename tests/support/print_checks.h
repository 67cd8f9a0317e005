#pragma once
// A printout's lines of captioned fields checked through its report model, as the renderer will draw them.
#include "platform/report/render.h"
#include "platform/report/report.h"

#include <QAction>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSizeF>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace print_test {

// Whether each line of captioned fields of `band` (its unframed labels at one height) keeps every text inside
// its box, every box clear of the next one on the line, and a visible gap after every text but a caption's
// (its closing colon is its gap): no field's text runs into the caption after it.
// With `widthMm`, no text reaches past that width either (the paper within its margins).
inline ::testing::AssertionResult fieldsKeepClear(const report::Band& band, double widthMm = 0.0) {
    std::map<double, std::vector<const report::Item*>> lines;
    for (const report::Item& item : band.items)
        if (item.kind == report::Item::Kind::Label && !item.frame) lines[item.rectMm.top()].push_back(&item);
    if (lines.empty()) return ::testing::AssertionFailure() << "no line of fields";
    constexpr double kSlack = 1e-6;
    constexpr double kGapMm = 1.5;
    for (auto& [top, items] : lines) {
        std::sort(items.begin(), items.end(),
                  [](const report::Item* a, const report::Item* b) { return a->rectMm.left() < b->rectMm.left(); });
        for (size_t i = 0; i < items.size(); ++i) {
            const report::Item& item = *items[i];
            const double text = report::textWidthMm(item.text, item.font);
            if (text > item.rectMm.width() + kSlack)
                return ::testing::AssertionFailure() << "\"" << item.text.toStdString() << "\" takes " << text
                                                     << " mm in a box of " << item.rectMm.width() << " mm";
            if (widthMm > 0.0 && item.rectMm.left() + text > widthMm + kSlack)
                return ::testing::AssertionFailure() << "\"" << item.text.toStdString() << "\" runs to "
                                                     << item.rectMm.left() + text << " mm, past " << widthMm << " mm";
            if (i + 1 == items.size()) continue;
            const report::Item& next = *items[i + 1];
            if (item.rectMm.right() > next.rectMm.left() + kSlack)
                return ::testing::AssertionFailure() << "\"" << item.text.toStdString() << "\" reaches to "
                                                     << item.rectMm.right() << " mm, into \"" << next.text.toStdString()
                                                     << "\" at " << next.rectMm.left() << " mm";
            const bool caption = item.text.endsWith(u'：') || item.text.endsWith(u':');
            if (!caption && !item.text.isEmpty() && item.rectMm.left() + text + kGapMm > next.rectMm.left() + kSlack)
                return ::testing::AssertionFailure() << "\"" << item.text.toStdString() << "\" ends at "
                                                     << item.rectMm.left() + text << " mm, too close to \""
                                                     << next.text.toStdString() << "\" at " << next.rectMm.left() << " mm";
        }
    }
    return ::testing::AssertionSuccess();
}

// The left edge of the label that reads `text` on `band`; -1 when there is none.
inline double leftOf(const report::Band& band, const QString& text) {
    for (const report::Item& item : band.items)
        if (item.kind == report::Item::Kind::Label && item.text == text) return item.rectMm.left();
    return -1;
}

// The pages of a PDF file as its media boxes give them, in whole millimetres; none when the
// file cannot be read.
inline std::vector<QSizeF> pdfPagesMm(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression mediaBox(QStringLiteral(R"(/MediaBox\s*\[0 0 ([\d.]+) ([\d.]+)\])"));
    std::vector<QSizeF> pages;
    const auto mm = [](const QString& points) { return std::round(points.toDouble() / 72 * 25.4); };
    for (const auto& m : mediaBox.globalMatch(QString::fromLatin1(file.readAll())))
        pages.emplace_back(mm(m.captured(1)), mm(m.captured(2)));
    return pages;
}

// The operator's OK in the printer set-up of a preview's print (a QPrintDialog): the set-up puts its own
// paper on the printer (Letter here, where the machine has no printer but the PDF file), and the print goes to
// the PDF file `path`. Answers the set-up's result.
inline int acceptPrintSetUp(QDialog& dialog, const QString& path) {
    auto* setUp = dynamic_cast<QPrintDialog*>(&dialog);
    EXPECT_NE(setUp, nullptr);
    if (!setUp) return QDialog::Rejected;
    EXPECT_EQ(setUp->objectName(), QStringLiteral("printDialog"));
    setUp->accept();
    setUp->printer()->setOutputFileName(path);
    return setUp->result();
}

// The operator's OK in a preview's page set-up, changing nothing: the set-up runs as it does for the operator
// and puts on the printer what it showed. Answers its result.
inline int acceptPageSetUpAsItOpens(QDialog& dialog) {
    auto* setUp = qobject_cast<QPageSetupDialog*>(&dialog);
    EXPECT_NE(setUp, nullptr);
    if (!setUp) return QDialog::Rejected;
    EXPECT_EQ(setUp->objectName(), QStringLiteral("pageSetupDialog"));
    QTimer::singleShot(0, setUp, &QDialog::accept);
    return setUp->exec();
}

// The page set-up action of a preview, pressed.
inline void pressPageSetUp(QDialog& preview) {
    auto* setUp = preview.findChild<QAction*>(QStringLiteral("pageSetupAction"));
    ASSERT_NE(setUp, nullptr);
    setUp->trigger();
}

// The print action of a preview, pressed.
inline void pressPrint(QDialog& preview) {
    auto* print = preview.findChild<QAction*>(QStringLiteral("printAction"));
    ASSERT_NE(print, nullptr);
    print->trigger();
}

}  // namespace print_test
