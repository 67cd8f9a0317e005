#pragma once
// The preview of any printout, as the operator meets it.
#include "platform/report/report.h"

#include <QString>

class QWidget;

namespace frames {

// A report's preview, named `objectName` and titled `title`, shown modally through the Dialogs service; the
// printer set-up of its print goes through it too, and a printer that cannot take the report's paper is told.
// The drawing of its pages, for the preview and for the print, shows its progress.
// Its "导出文本" asks for a file and writes the text export into it (GBK); a file that cannot be written is told.
void previewReport(const report::Report& report, const QString& objectName, const QString& title, QWidget* parent);
// That "导出文本": asks for the file and writes it. False when cancelled or not written.
bool exportReportTextAsked(const report::Report& report);

}  // namespace frames
