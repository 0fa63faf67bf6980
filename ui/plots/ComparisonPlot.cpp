#include "ui/plots/ComparisonPlot.h"

#include "chart/ComparisonLayout.h"
#include "platform/DecimalSeparator.h"
#include "ui/plots/ScenePainter.h"

#include <QPainter>

#include <array>

const ComparisonPlot::CurveStyle& ComparisonPlot::StyleOf(std::size_t index)
{
    // chart/'s looks in Qt's types, converted once.
    static const std::array<CurveStyle, kStyles> styles = [] {
        std::array<CurveStyle, kStyles> converted;
        for (std::size_t i = 0; i < converted.size(); ++i) {
            const chart::ComparisonStyle& style = chart::ComparisonStyleOf(i);
            converted[i] = {plot_drawing::QtColour(style.colour), style.width,
                            QList<qreal>(style.dashes.begin(), style.dashes.end()),
                            static_cast<MarkShape>(style.shape)};
        }
        return converted;
    }();
    return styles[index % kStyles];
}

QString ComparisonPlot::LegendText(int row)
{
    return QString::fromStdString(chart::ComparisonLegendText(row));
}

ComparisonPlot::ComparisonPlot(QWidget* parent) : PlotWidget(parent) {}

QSize ComparisonPlot::sizeHint() const { return {720, 440}; }

QSize ComparisonPlot::minimumSizeHint() const { return {380, 240}; }

void ComparisonPlot::SetCurves(std::vector<ComparisonCurve> curves, SpanRange range)
{
    curves_ = std::move(curves);
    range_ = range;
    update();
}

void ComparisonPlot::Paint(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const chart::Scene scene = chart::LayOutComparison(
        curves_, range_, plot_drawing::ChartRect(area), plot_drawing::FontTextMeasure(QFontMetricsF(font())),
        plot_drawing::ChartPalette(palette()), DecimalSeparator());
    plot_drawing::PaintScene(painter, scene);
    painter.restore();
}
