#include "ui/plots/SpanPlot.h"

#include "platform/DecimalSeparator.h"
#include "ui/plots/ScenePainter.h"

#include <QPainter>

SpanPlot::SpanPlot(QWidget* parent) : PlotWidget(parent) {}

QSize SpanPlot::sizeHint() const { return {640, 400}; }

QSize SpanPlot::minimumSizeHint() const { return {360, 220}; }

void SpanPlot::SetCurve(chart::SpanCurve curve)
{
    curve_ = std::move(curve);
    axisName_ = QString::fromStdString(curve_.axisName);
    note_ = QString::fromStdString(curve_.note);
    update();
}

void SpanPlot::SetCurve(std::vector<CurvePoint> points, CurveRange range, AxisScale scale, QString axisName,
                        Mark variant, std::optional<Mark> optimum, QString note)
{
    SetCurve(chart::SpanCurve{std::move(points), range, scale, axisName.toStdString(), variant, optimum,
                              note.toStdString()});
}

void SpanPlot::Paint(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    // A long curve is thinned to the device's pixels, not the widget's.
    const qreal deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const chart::Scene scene = chart::LayOutSpanPlot(
        curve_, plot_drawing::ChartRect(area), plot_drawing::FontTextMeasure(QFontMetricsF(font())),
        plot_drawing::ChartPalette(palette()), DecimalSeparator(), 1 / deviceRatio);
    plot_drawing::PaintScene(painter, scene);
    painter.restore();
}
