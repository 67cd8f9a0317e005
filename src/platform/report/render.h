#pragma once

#include <QString>
#include <functional>

#include "platform/report/report.h"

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

// Sets the device's page to the report's paper (full page, the report's own margins) and draws every page.
// Answers false when the device cannot be painted on.
[[nodiscard]] bool render(const Report& report, QPagedPaintDevice& device);

// Prints on the printer as it is set up, on the report's paper.
[[nodiscard]] bool print(const Report& report, QPrinter& printer);

// Writes the report as a PDF file on the report's paper.
[[nodiscard]] bool exportPdf(const Report& report, const QString& path);

// The preview window, with print and printer set-up, for the caller to show modally. It starts on the report's
// paper; a page set-up made in the window lays the report out again on the paper chosen there. With
// `exportText` set, a "导出文本" action in the tool bar calls it (the caller asks for the file and writes it with
// exportTextFile). The report and its data source must outlive the dialog; the dialog belongs to `parent`.
QPrintPreviewDialog* makePreviewDialog(const Report& report, QWidget* parent, std::function<void()> exportText = {});

}  // namespace report
