#pragma once
// The table of functions of the output module: the plot's SVG file and the
// report's printing, the program's only uses of Qt's SVG and print support
// libraries. The module is a library of its own, loaded the first time one of
// them is used (OutputModuleLoader.h), so that a start-up does not load those
// libraries and resolve their symbols for a window that needs neither.

#include <QString>

#include <functional>

class QIODevice;
class QPainter;
class QPageLayout;
class QPrinter;
class QRectF;
class QSize;
class QWidget;

// The module's one exported symbol: extern "C" const OutputModule* VeltaronOutputModule().
inline constexpr char kOutputModuleEntry[] = "VeltaronOutputModule";

struct OutputModule {
    // This table's layout; a module built for another layout is refused.
    int version;

    // Writes to `device` an SVG picture of `size` logical pixels at `dpi`,
    // titled `title`, of what `paint` draws on that area. False, with nothing
    // drawn, when the picture cannot be started on the device.
    bool (*writeSvg)(QIODevice& device, const QSize& size, int dpi, const QString& title,
                     const std::function<void(QPainter&, const QRectF&)>& paint);

    // A new high-resolution printer with `layout` and the document name `name`;
    // destroyed with deletePrinter.
    QPrinter* (*newPrinter)(const QPageLayout& layout, const QString& name);
    void (*deletePrinter)(QPrinter* printer);

    // The standard print preview dialog for `printer` over `parent`, titled
    // `title`, named `objectName`: modal, `paint` paints the pages onto the
    // printer it is given.
    void (*showPreview)(QWidget* parent, QPrinter& printer, const QString& title, const QString& objectName,
                        const std::function<void(QPrinter*)>& paint);
};

inline constexpr int kOutputModuleVersion = 1;
