#include "platform/report/render.h"

#include <QAction>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <cmath>

#include "platform/report/layout_p.h"

namespace report {

namespace {

constexpr double frameWidthMm = 0.2;
constexpr double lineWidthMm = 0.3;
// Text inside a framed cell keeps off its lines.
constexpr double cellPaddingMm = 0.8;

bool near(double a, double b) { return std::fabs(a - b) < 0.05; }
// A page as a device holds it is given in whole points: within half a millimetre is the same size.
bool sameSize(const QSizeF& a, const QSizeF& b) {
    return std::fabs(a.width() - b.width()) < 0.5 && std::fabs(a.height() - b.height()) < 0.5;
}

QPageLayout pageLayoutFor(const Paper& paper) {
    const QMarginsF noMargins(0, 0, 0, 0);
    // A4 either way round is named as A4, so a printer picks its A4 tray.
    if (near(paper.widthMm, 210.0) && near(paper.heightMm, 297.0)) {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, noMargins, QPageLayout::Millimeter);
    }
    if (near(paper.widthMm, 297.0) && near(paper.heightMm, 210.0)) {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, noMargins, QPageLayout::Millimeter);
    }
    // Other sizes keep their width across the feed, as a form printer takes them.
    const QPageSize size(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, noMargins, QPageLayout::Millimeter);
}

Paper paperOf(const QPagedPaintDevice& device) {
    const QRectF full = device.pageLayout().fullRect(QPageLayout::Millimeter);
    return Paper{full.width(), full.height()};
}

QFont fontFor(const FontDescriptor& wanted) {
    QFont font(wanted.family.isEmpty() ? QString::fromLatin1(defaultFontFamily) : wanted.family);
    font.setPointSizeF(wanted.pointSize > 0 ? wanted.pointSize : 10.0);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    // Glyph widths as the outline gives them, so a preview and a print break text alike.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Draws in millimetres from the paper's top left corner, whatever the device's own origin and resolution.
class MmPainter {
public:
    MmPainter(QPainter& painter, const QPagedPaintDevice& device) : painter_(painter) {
        xScale_ = device.logicalDpiX() / 25.4;
        yScale_ = device.logicalDpiY() / 25.4;
        origin_ = device.pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
    }

    QPointF point(double xMm, double yMm) const {
        return QPointF((xMm - origin_.x()) * xScale_, (yMm - origin_.y()) * yScale_);
    }
    QRectF rect(const QRectF& mm) const { return QRectF(point(mm.left(), mm.top()), point(mm.right(), mm.bottom())); }
    void setPenWidth(double mm) {
        QPen pen(Qt::black);
        pen.setWidthF(mm * xScale_);
        pen.setCapStyle(Qt::SquareCap);
        painter_.setPen(pen);
    }
    void line(double x1, double y1, double x2, double y2) { painter_.drawLine(point(x1, y1), point(x2, y2)); }
    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    double xScale_ = 1.0;
    double yScale_ = 1.0;
    QPointF origin_;
};

void drawItem(MmPainter& out, const Item& item, const QRectF& cell, const QString& text) {
    if (item.kind == Item::Kind::Line) {
        out.setPenWidth(lineWidthMm);
        out.line(cell.left(), cell.top(), cell.left() + item.rectMm.width(), cell.top() + item.rectMm.height());
        return;
    }
    if (!text.isEmpty()) {
        QRectF textRect = cell;
        if (item.frame & Side::Left) {
            textRect.setLeft(textRect.left() + cellPaddingMm);
        }
        if (item.frame & Side::Right) {
            textRect.setRight(textRect.right() - cellPaddingMm);
        }
        int flags = static_cast<int>(item.alignment);
        if (item.wordWrap) {
            flags |= Qt::TextWordWrap;
        }
        out.painter().setFont(fontFor(item.font));
        out.painter().setPen(Qt::black);
        out.painter().drawText(out.rect(textRect), flags, text);
    }
    if (item.frame) {
        out.setPenWidth(frameWidthMm);
        if (item.frame & Side::Top) {
            out.line(cell.left(), cell.top(), cell.right(), cell.top());
        }
        if (item.frame & Side::Bottom) {
            out.line(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        }
        if (item.frame & Side::Left) {
            out.line(cell.left(), cell.top(), cell.left(), cell.bottom());
        }
        if (item.frame & Side::Right) {
            out.line(cell.right(), cell.top(), cell.right(), cell.bottom());
        }
    }
}

// Lays the report out on the device's current page and draws it; the painter is already active on the device.
void drawPages(const Report& report, QPainter& painter, QPagedPaintDevice& device) {
    detail::RunState state(report, paperOf(device));
    MmPainter out(painter, device);
    const double left = report.margins.leftMm;
    for (int index = 0; index < state.pageCount(); ++index) {
        if (index > 0) {
            device.newPage();
        }
        for (const detail::PlacedBand& placed : state.pages()[static_cast<size_t>(index)].bands) {
            const Context context = state.contextFor(placed, index);
            for (const Item& item : placed.band->items) {
                const QRectF cell = item.rectMm.translated(left, placed.yMm);
                drawItem(out, item, cell, state.textOf(item, context));
            }
        }
    }
}

bool paintOn(const Report& report, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawPages(report, painter, device);
    return painter.end();
}

// Puts the page on the device; whether it holds that page now, in size and orientation.
bool takePage(QPagedPaintDevice& device, const QPageLayout& page) {
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(true);
    device.setPageLayout(page);
    return sameSize(device.pageLayout().fullRect(QPageLayout::Millimeter).size(),
                    page.fullRect(QPageLayout::Millimeter).size());
}

QString refusalOf(const QPageLayout& page) {
    const QSizeF size = page.fullRect(QPageLayout::Millimeter).size();
    return QStringLiteral("所选打印机不能使用%1×%2毫米的纸张").arg(plainText(qRound(size.width() * 10) / 10.0),
                                                                  plainText(qRound(size.height() * 10) / 10.0));
}

void tell(const PreviewHooks& hooks, const QString& text) {
    if (hooks.tell) hooks.tell(text);
}

// The preview's own print action, found by the text it is made with.
QAction* printActionOf(QPrintPreviewDialog& dialog) {
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == text) return action;
    return nullptr;
}

}  // namespace

double textWidthMm(const QString& text, const FontDescriptor& font) {
    if (text.isEmpty()) return 0.0;
    // Measured at a printer's resolution, where glyph widths are as the outline gives them.
    constexpr double kDotsPerMm = 1200.0 / 25.4;
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(kDotsPerMm * 1000.0));
        image.setDotsPerMeterY(qRound(kDotsPerMm * 1000.0));
        return image;
    }();
    return QFontMetricsF(fontFor(font), &device).horizontalAdvance(text) / kDotsPerMm;
}

int pageCount(const Report& report) { return detail::RunState(report, report.paper).pageCount(); }

bool applyPaper(const Report& report, QPagedPaintDevice& device) {
    const bool taken = takePage(device, pageLayoutFor(report.paper));
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) {
        if (report.paper.manualFeed) printer->setPaperSource(QPrinter::Manual);
        if (!report.name.isEmpty()) printer->setDocName(report.name);
    }
    return taken;
}

bool render(const Report& report, QPagedPaintDevice& device) {
    return applyPaper(report, device) && paintOn(report, device);
}

bool print(const Report& report, QPrinter& printer) { return render(report, printer); }

bool exportPdf(const Report& report, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Quorvel"));
    if (!report.name.isEmpty()) {
        writer.setTitle(report.name);
    }
    return render(report, writer);
}

bool printAfterSetUp(const Report& report, QPrinter& printer, QWidget* parent, const PreviewHooks& hooks) {
    const QPageLayout shown = printer.pageLayout();
    QPrintDialog setUp(&printer, parent);
    setUp.setObjectName(QStringLiteral("printDialog"));
    if (!hooks.showModal || hooks.showModal(setUp) != QDialog::Accepted) return false;
    if (!takePage(printer, shown)) {
        tell(hooks, refusalOf(shown) + QStringLiteral("，没有打印"));
        return false;
    }
    if (!paintOn(report, printer)) {
        tell(hooks, QStringLiteral("不能在所选打印机上打印"));
        return false;
    }
    return true;
}

QPrintPreviewDialog* makePreviewDialog(const Report& report, QWidget* parent, PreviewHooks hooks) {
    auto* dialog = new QPrintPreviewDialog(parent);
    if (!report.name.isEmpty()) {
        dialog->setWindowTitle(report.name);
    }
    if (!applyPaper(report, *dialog->printer())) tell(hooks, refusalOf(pageLayoutFor(report.paper)));
    // The preview comes here; the printer's page is the report's paper, or whatever a page set-up made it.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [&report](QPrinter* printer) { paintOn(report, *printer); });
    // The print goes on the page the preview shows, whatever the printer set-up puts in.
    if (QAction* print = printActionOf(*dialog)) {
        print->setObjectName(QStringLiteral("printAction"));
        QObject::disconnect(print, nullptr, dialog, nullptr);
        QObject::connect(print, &QAction::triggered, dialog, [&report, dialog, hooks] {
            if (printAfterSetUp(report, *dialog->printer(), dialog, hooks)) dialog->accept();
        });
    }
    if (hooks.exportText) {
        if (auto* toolBar = dialog->findChild<QToolBar*>()) {
            toolBar->addSeparator();
            QAction* action = toolBar->addAction(QStringLiteral("导出文本"));
            action->setObjectName(QStringLiteral("exportTextAction"));
            QObject::connect(action, &QAction::triggered, dialog, [exportText = hooks.exportText] { exportText(); });
        }
    }
    dialog->resize(900, 700);
    return dialog;
}

}  // namespace report
