#pragma once
// The Qt side of what every plot draws alike: pens, curves drawn in short
// pieces, and the layout below the windows (chart/: ticks, the legend, the
// axes and their shapes) in Qt's types, texts in the current decimal
// separator, measured in the painter's font. Each plot keeps its own curves,
// marks and look.

#include "calc/ParameterCurve.h"
#include "chart/PlotAxes.h"

#include <QColor>
#include <QList>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QFontMetricsF;
class QPainter;

namespace plot_drawing {

using chart::AxisTop;
using chart::Fraction;
using chart::kGap;
using chart::kPad;
using chart::kTick;
using chart::kTicksWanted;

// A curve's pen: flat ends, bevelled joins, dashes in pen widths (empty: solid).
QPen CurvePen(const QColor& colour, qreal width, const QList<qreal>& dashes);

// A long polyline drawn in short pieces: the rasterizer's cost grows with the
// square of the cells an outline covers on one scan line, and a flat stretch of
// a curve covers hundreds. Each piece's dashes go on where the last one's ended.
void DrawLongPolyline(QPainter& painter, QPen pen, const QPolygonF& line);

// A value as the window writes numbers, with the current decimal separator.
QString NumberText(long double value);
// A tick's label (chart::TickText) with the current decimal separator.
QString TickText(long double value);

struct TickLabel {
    long double value;
    QString text;
};

// chart::Ticks and chart::FittingTicks, in the current separator.
std::vector<TickLabel> Ticks(long double low, long double high, int wanted = kTicksWanted,
                             AxisScale scale = AxisScale::Linear);
std::vector<TickLabel> FittingTicks(long double low, long double high, AxisScale scale, qreal length,
                                    const QFontMetricsF& metrics);

// chart::LayOutLegend: each entry's top left corner, and below the last row.
struct LegendLayout {
    std::vector<QPointF> at;
    qreal bottom;
};
LegendLayout LayOutLegend(const QRectF& area, const QStringList& texts, qreal sample, qreal rowGap,
                          qreal entryGap, const QFontMetricsF& metrics);
// One entry: the pen's line sample and the text beside it.
void DrawLegendEntry(QPainter& painter, QPointF at, const QPen& pen, qreal sample, const QString& text,
                     const QColor& textColour, const QRectF& area, const QFontMetricsF& metrics);

// chart::PlotAxes in Qt's types.
struct PlotAxes {
    chart::PlotAxes laidOut;
    QRectF plot;
    CurveRange range;
    AxisScale scale;
    long double top;
    std::vector<TickLabel> xTicks, sTicks;
    qreal sTextWidth;

    qreal X(long double x) const { return laidOut.X(x); }
    qreal Y(long double s) const { return laidOut.Y(s); }
    bool Shows(long double x, long double S) const { return laidOut.Shows(x, S); }
};
std::optional<PlotAxes> LayOutAxes(const QRectF& area, qreal legendBottom, CurveRange range, AxisScale scale,
                                   long double top, const QString& xName, const QFontMetricsF& metrics);
// The grid, the two axes, their ticks and tick texts, and their names.
void DrawAxes(QPainter& painter, const PlotAxes& axes, const QRectF& area, const QString& xName,
              const QColor& textColour, const QFontMetricsF& metrics);

} // namespace plot_drawing
