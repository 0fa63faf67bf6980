// The output module itself: built as a shared library loaded at run time.

#include "ui/output/OutputModule.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSvgGenerator>

namespace {

bool WriteSvg(QIODevice& device, const QSize& size, int dpi, const QString& title,
              const std::function<void(QPainter&, const QRectF&)>& paint)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(dpi);
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paint(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return true;
}

QPrinter* NewPrinter(const QPageLayout& layout, const QString& name)
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setPageLayout(layout);
    printer->setDocName(name);
    return printer;
}

void DeletePrinter(QPrinter* printer) { delete printer; }

void ShowPreview(QWidget* parent, QPrinter& printer, const QString& title, const QString& objectName,
                 const std::function<void(QPrinter*)>& paint)
{
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.exec();
}

constexpr OutputModule kModule{kOutputModuleVersion, WriteSvg, NewPrinter, DeletePrinter, ShowPreview};

} // namespace

extern "C" Q_DECL_EXPORT const OutputModule* VeltaronOutputModule() { return &kModule; }
