#pragma once
// A plot laid out below the windows (chart/Scene.h), painted with a QPainter
// onto the screen, an image, an SVG file or a report page; and the widget's
// font measured for the layout.

#include "chart/Scene.h"
#include "chart/TextMeasure.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPen>
#include <QRectF>

class QPainter;
class QPalette;

namespace plot_drawing {

// The scene's background, then its layers, each clipped to its rectangle
// within whatever clip the painter already has. Leaves the painter as it was.
void PaintScene(QPainter& painter, const chart::Scene& scene);
// One layer's shapes, in the painter's present clip.
void PaintShapes(QPainter& painter, const chart::Layer& layer);

// The text measure of a font, as the painter will draw with it.
class FontTextMeasure : public chart::TextMeasure {
public:
    explicit FontTextMeasure(const QFontMetricsF& metrics) : metrics_(metrics) {}
    double Width(std::string_view utf8) const override;
    double LineHeight() const override { return metrics_.height(); }
    chart::Rect WrappedBounds(const chart::Rect& room, std::string_view utf8) const override;

private:
    QFontMetricsF metrics_;
};

QColor QtColour(chart::Colour colour);
chart::Colour ChartColour(const QColor& colour);
QRectF QtRect(const chart::Rect& rect);
chart::Rect ChartRect(const QRectF& rect);
QPen QtPen(const chart::Pen& pen);
chart::Pen ChartPen(const QPen& pen);
// The text and base colours of a widget's palette.
chart::Palette ChartPalette(const QPalette& palette);

} // namespace plot_drawing
