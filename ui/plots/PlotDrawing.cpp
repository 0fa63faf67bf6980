#include "ui/plots/PlotDrawing.h"

#include "chart/Legend.h"
#include "platform/DecimalSeparator.h"
#include "ui/plots/ScenePainter.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace plot_drawing {

QPen CurvePen(const QColor& colour, qreal width, const QList<qreal>& dashes)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
    if (!dashes.isEmpty())
        pen.setDashPattern(dashes);
    return pen;
}

void DrawLongPolyline(QPainter& painter, QPen pen, const QPolygonF& line)
{
    // Eight points a piece: the comparison's 201-point curves at pixel ratio 2
    // paint a quarter faster than with 24, the thinned long curve no slower.
    constexpr qsizetype kPiece = 8;
    qreal length = 0;
    for (qsizetype start = 0; start + 1 < line.size(); start += kPiece) {
        const qsizetype count = std::min(kPiece + 1, line.size() - start);
        pen.setDashOffset(length / pen.widthF());
        painter.setPen(pen);
        painter.drawPolyline(line.constData() + start, static_cast<int>(count));
        if (pen.style() != Qt::SolidLine)
            for (qsizetype i = start + 1; i < start + count; ++i)
                length += QLineF(line[i - 1], line[i]).length();
    }
}

QString NumberText(long double value)
{
    return QString::fromStdString(chart::NumberText(value, DecimalSeparator()));
}

QString TickText(long double value)
{
    return QString::fromStdString(chart::TickText(value, DecimalSeparator()));
}

namespace {

std::vector<TickLabel> QtTicks(const std::vector<chart::TickLabel>& ticks)
{
    std::vector<TickLabel> labels;
    labels.reserve(ticks.size());
    for (const chart::TickLabel& tick : ticks)
        labels.push_back({tick.value, QString::fromStdString(tick.text)});
    return labels;
}

} // namespace

std::vector<TickLabel> Ticks(long double low, long double high, int wanted, AxisScale scale)
{
    return QtTicks(chart::Ticks(low, high, DecimalSeparator(), wanted, scale));
}

std::vector<TickLabel> FittingTicks(long double low, long double high, AxisScale scale, qreal length,
                                    const QFontMetricsF& metrics)
{
    return QtTicks(
        chart::FittingTicks(low, high, scale, length, FontTextMeasure(metrics), DecimalSeparator()));
}

LegendLayout LayOutLegend(const QRectF& area, const QStringList& texts, qreal sample, qreal rowGap,
                          qreal entryGap, const QFontMetricsF& metrics)
{
    std::vector<std::string> utf8;
    utf8.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        utf8.push_back(text.toStdString());
    const chart::LegendLayout laidOut =
        chart::LayOutLegend(ChartRect(area), utf8, sample, rowGap, entryGap, FontTextMeasure(metrics));
    LegendLayout legend{{}, laidOut.bottom};
    for (const chart::Point& at : laidOut.at)
        legend.at.emplace_back(at.x, at.y);
    return legend;
}

void DrawLegendEntry(QPainter& painter, QPointF at, const QPen& pen, qreal sample, const QString& text,
                     const QColor& textColour, const QRectF& area, const QFontMetricsF& metrics)
{
    chart::Layer entry;
    chart::AddLegendEntry(entry, {at.x(), at.y()}, ChartPen(pen), sample, text.toStdString(),
                          ChartColour(textColour), ChartRect(area), FontTextMeasure(metrics));
    PaintShapes(painter, entry);
}

std::optional<PlotAxes> LayOutAxes(const QRectF& area, qreal legendBottom, CurveRange range, AxisScale scale,
                                   long double top, const QString& xName, const QFontMetricsF& metrics)
{
    const std::optional<chart::PlotAxes> laidOut =
        chart::LayOutAxes(ChartRect(area), legendBottom, range, scale, top, xName.toStdString(),
                          FontTextMeasure(metrics), DecimalSeparator());
    if (!laidOut)
        return std::nullopt;
    return PlotAxes{*laidOut,
                    QtRect(laidOut->plot),
                    range,
                    scale,
                    top,
                    QtTicks(laidOut->xTicks),
                    QtTicks(laidOut->sTicks),
                    laidOut->sTextWidth};
}

void DrawAxes(QPainter& painter, const PlotAxes& axes, const QRectF& area, const QString& xName,
              const QColor& textColour, const QFontMetricsF& metrics)
{
    chart::Layer frame;
    chart::AddAxes(frame, axes.laidOut, ChartRect(area), xName.toStdString(), ChartColour(textColour),
                   FontTextMeasure(metrics));
    PaintShapes(painter, frame);
}

} // namespace plot_drawing
