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

// Puts the report's paper on the device: its size and orientation as the page, the whole sheet to draw on with
// the report's margins kept in the page (where a page set-up shows them), and on a printer the manual feed where
// the paper asks for it and the report's name as the document's. The preview, a printer and a PDF file all get their page here. Answers whether the device took
// the paper: a printer that cannot take the size keeps a page of another.
[[nodiscard]] bool applyPaper(const Report& report, QPagedPaintDevice& device);

// Puts the report's paper on the device and draws every page. Drawing lays the report out on the device's page
// and within its margins, which are the report's own unless a page set-up changed them. Answers false when the device does not take the
// paper or cannot be painted on.
[[nodiscard]] bool render(const Report& report, QPagedPaintDevice& device);

// Prints on the printer as it is set up, on the report's paper.
[[nodiscard]] bool print(const Report& report, QPrinter& printer);

// Writes the report as a PDF file on the report's paper.
[[nodiscard]] bool exportPdf(const Report& report, const QString& path);

// Drawing the pages of a long report takes a while. `DrawPages` draws them all, calling its `PageDrawn` after
// each page with the number of pages drawn so far.
using PageDrawn = std::function<void(int drawn)>;
using DrawPages = std::function<void(const PageDrawn& pageDrawn)>;
enum class Drawing { Preview, Print };

// What the preview asks of its caller.
struct PreviewHooks {
    // Shows the printer set-up of the print action modally and answers its result.
    std::function<int(QDialog&)> showModal;
    // Tells the operator of a printer that cannot take the paper, or of a print that could not be made.
    std::function<void(const QString&)> tell;
    // With it set, a "导出文本" action in the tool bar calls it (the caller asks for the file and writes it with
    // exportTextFile).
    std::function<void()> exportText;
    // With it set, the pages of the preview and of its print are drawn through it: it calls `draw` once (and may
    // show meanwhile that the work goes on); `pages` is how many there are.
    std::function<void(Drawing what, int pages, const DrawPages& draw)> drawing;
};

// The preview's print: the printer set-up (a QPrintDialog named "printDialog", over `parent`), then the report
// printed on the page the printer had before it, the one the preview shows, since the set-up puts the chosen
// printer's own default paper in. A printer that cannot take that page prints nothing and is told. True when
// the report was printed.
bool printAfterSetUp(const Report& report, QPrinter& printer, QWidget* parent, const PreviewHooks& hooks);

// The preview window, with print (printAfterSetUp, its action named "printAction") and page set-up (its action
// named "pageSetupAction", a QPageSetupDialog named "pageSetupDialog" shown through `showModal`), for the caller
// to show modally. It starts on the report's paper, a printer that cannot take it being told. The page set-up
// opens on the page the preview shows, its size, orientation and margins, whatever its size; what it accepts is
// laid out again, and the print takes that page.
// The report and its data source must outlive the dialog; the dialog belongs to `parent`.
QPrintPreviewDialog* makePreviewDialog(const Report& report, QWidget* parent, PreviewHooks hooks = {});

}  // namespace report
