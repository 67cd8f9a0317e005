#include "platform/report/render.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPageSetupDialog>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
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

// The whole sheet is the page (the report draws from the paper's corner); the report's margins go with it, so
// that a page set-up shows them and a change made there lays the report out again within the new ones.
QPageLayout pageLayoutFor(const Paper& paper, const Margins& margins) {
    const QMarginsF mm(margins.leftMm, margins.topMm, margins.rightMm, margins.bottomMm);
    QPageLayout layout;
    // A4 either way round is named as A4, so a printer picks its A4 tray.
    if (near(paper.widthMm, 210.0) && near(paper.heightMm, 297.0)) {
        layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, mm, QPageLayout::Millimeter);
    } else if (near(paper.widthMm, 297.0) && near(paper.heightMm, 210.0)) {
        layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, mm, QPageLayout::Millimeter);
    } else {
        // Other sizes keep their width across the feed, as a form printer takes them.
        const QPageSize size(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter, QString(),
                             QPageSize::ExactMatch);
        layout = QPageLayout(size, QPageLayout::Portrait, mm, QPageLayout::Millimeter);
    }
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

QPageLayout pageLayoutFor(const Report& report) { return pageLayoutFor(report.paper, report.margins); }

Paper paperOf(const QPagedPaintDevice& device) {
    const QRectF full = device.pageLayout().fullRect(QPageLayout::Millimeter);
    return Paper{full.width(), full.height()};
}

Margins marginsOf(const QPagedPaintDevice& device) {
    const QMarginsF mm = device.pageLayout().margins(QPageLayout::Millimeter);
    return Margins{mm.left(), mm.top(), mm.right(), mm.bottom()};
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

// Draws the pages laid out; the painter is already active on the device.
void drawPages(detail::RunState& state, QPainter& painter, QPagedPaintDevice& device, const PageDrawn& pageDrawn) {
    MmPainter out(painter, device);
    const double left = state.report().margins.leftMm;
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
        if (pageDrawn) pageDrawn(index + 1);
    }
}

// Lays the report out on the device's page, within its margins, and draws it, wrapped by the caller's hook.
bool paintOn(const Report& report, QPagedPaintDevice& device, const PreviewHooks& hooks = {},
             Drawing what = Drawing::Preview) {
    Report onPage = report;
    onPage.margins = marginsOf(device);
    detail::RunState state(onPage, paperOf(device));
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const DrawPages draw = [&](const PageDrawn& pageDrawn) { drawPages(state, painter, device, pageDrawn); };
    if (hooks.drawing) {
        hooks.drawing(what, state.pageCount(), draw);
    } else {
        draw({});
    }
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

// One of the preview's own actions, found by the text it is made with ("Print", "Page setup").
QAction* previewAction(QPrintPreviewDialog& dialog, const char* text) {
    const QString shown = QCoreApplication::translate("QPrintPreviewDialog", text);
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == shown) return action;
    return nullptr;
}

// The page set-up lists named sizes only, and opens a page of any other size on the first of them (Letter),
// which its OK would then put on the printer. Such a page is shown as the custom size it is.
void showPageInSetUp(QPageSetupDialog& setUp, const QPageLayout& page) {
    auto* sizes = setUp.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* units = setUp.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    auto* width = setUp.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
    auto* height = setUp.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
    if (!sizes || !units || !width || !height) return;
    const QVariant shown = sizes->currentData();
    if (shown.metaType() == QMetaType::fromType<QPageSize>() &&
        qvariant_cast<QPageSize>(shown).isEquivalentTo(page.pageSize()))
        return;
    int custom = -1;
    for (int i = 0; i < sizes->count() && custom < 0; ++i)
        if (!sizes->itemData(i).isValid()) custom = i;
    if (custom < 0) return;
    sizes->setCurrentIndex(custom);
    // In the set-up's units, as the page lies (its width across, whatever the orientation).
    const QRectF full = page.fullRect(qvariant_cast<QPageLayout::Unit>(units->currentData()));
    width->setValue(full.width());
    height->setValue(full.height());
}

// The preview's page set-up, shown through the caller: it opens on the page the preview shows, and what it
// accepts is laid out again.
void pageSetUp(QPrintPreviewDialog& dialog, const PreviewHooks& hooks) {
    QPrinter& printer = *dialog.printer();
    QPageSetupDialog setUp(&printer, &dialog);
    setUp.setObjectName(QStringLiteral("pageSetupDialog"));
    showPageInSetUp(setUp, printer.pageLayout());
    if (!hooks.showModal || hooks.showModal(setUp) != QDialog::Accepted) return;
    const bool portrait = printer.pageLayout().orientation() == QPageLayout::Portrait;
    if (QAction* shown = previewAction(dialog, portrait ? "Portrait" : "Landscape")) shown->setChecked(true);
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) preview->updatePreview();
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
    const bool taken = takePage(device, pageLayoutFor(report));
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
    if (!paintOn(report, printer, hooks, Drawing::Print)) {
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
    if (!applyPaper(report, *dialog->printer())) tell(hooks, refusalOf(pageLayoutFor(report)));
    // The preview comes here; the printer's page is the report's paper, or whatever a page set-up made it.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [&report, hooks](QPrinter* printer) { paintOn(report, *printer, hooks); });
    // The print goes on the page the preview shows, whatever the printer set-up puts in.
    if (QAction* print = previewAction(*dialog, "Print")) {
        print->setObjectName(QStringLiteral("printAction"));
        QObject::disconnect(print, nullptr, dialog, nullptr);
        QObject::connect(print, &QAction::triggered, dialog, [&report, dialog, hooks] {
            if (printAfterSetUp(report, *dialog->printer(), dialog, hooks)) dialog->accept();
        });
    }
    if (QAction* setUp = previewAction(*dialog, "Page setup")) {
        setUp->setObjectName(QStringLiteral("pageSetupAction"));
        QObject::disconnect(setUp, nullptr, dialog, nullptr);
        QObject::connect(setUp, &QAction::triggered, dialog, [dialog, hooks] { pageSetUp(*dialog, hooks); });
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
