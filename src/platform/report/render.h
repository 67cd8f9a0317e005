#pragma once

#include <QString>
#include <functional>

#include "platform/report/report.h"

class QDialog;
class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace report {

// The width a text takes when drawn in `font`, in millimetres, as every device draws it (glyph widths as the
// outline gives them): what a layout measures so that a text keeps clear of what stands after it.
double textWidthMm(const QString& text, const FontDescriptor& font);

// The number of pages the report takes on its own paper, from the layout pass alone.
int pageCount(const Report& report);

// Puts the report's paper on the device: its size and orientation as the page, the full page (the report keeps
// its own margins), and on a printer the manual feed where the paper asks for it and the report's name as the
// document's. The preview, a printer and a PDF file all get their page here. Answers whether the device took
// the paper: a printer that cannot take the size keeps a page of another.
[[nodiscard]] bool applyPaper(const Report& report, QPagedPaintDevice& device);

// Puts the report's paper on the device and draws every page. Answers false when the device does not take the
// paper or cannot be painted on.
[[nodiscard]] bool render(const Report& report, QPagedPaintDevice& device);

// Prints on the printer as it is set up, on the report's paper.
[[nodiscard]] bool print(const Report& report, QPrinter& printer);

// Writes the report as a PDF file on the report's paper.
[[nodiscard]] bool exportPdf(const Report& report, const QString& path);

// What the preview asks of its caller.
struct PreviewHooks {
    // Shows the printer set-up of the print action modally and answers its result.
    std::function<int(QDialog&)> showModal;
    // Tells the operator of a printer that cannot take the paper, or of a print that could not be made.
    std::function<void(const QString&)> tell;
    // With it set, a "导出文本" action in the tool bar calls it (the caller asks for the file and writes it with
    // exportTextFile).
    std::function<void()> exportText;
};

// The preview's print: the printer set-up (a QPrintDialog named "printDialog", over `parent`), then the report
// printed on the page the printer had before it, the one the preview shows, since the set-up puts the chosen
// printer's own default paper in. A printer that cannot take that page prints nothing and is told. True when
// the report was printed.
bool printAfterSetUp(const Report& report, QPrinter& printer, QWidget* parent, const PreviewHooks& hooks);

// The preview window, with print (printAfterSetUp, its action named "printAction") and printer set-up, for the
// caller to show modally. It starts on the report's paper, a printer that cannot take it being told; a page
// set-up made in the window lays the report out again on the paper chosen there, and the print takes that.
// The report and its data source must outlive the dialog; the dialog belongs to `parent`.
QPrintPreviewDialog* makePreviewDialog(const Report& report, QWidget* parent, PreviewHooks hooks = {});

}  // namespace report
