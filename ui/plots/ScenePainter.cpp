#include "ui/plots/ScenePainter.h"

#include "ui/plots/PlotDrawing.h"

#include <QPainter>
#include <QPalette>

namespace plot_drawing {

QColor QtColour(chart::Colour colour) { return QColor(colour.r, colour.g, colour.b, colour.a); }

chart::Colour ChartColour(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue()), static_cast<std::uint8_t>(rgb.alpha())};
}

QRectF QtRect(const chart::Rect& rect) { return QRectF(rect.left, rect.top, rect.width, rect.height); }

chart::Rect ChartRect(const QRectF& rect) { return {rect.left(), rect.top(), rect.width(), rect.height()}; }

QPen QtPen(const chart::Pen& pen)
{
    QPen qt(QtColour(pen.colour), pen.width, Qt::SolidLine,
            pen.cap == chart::Pen::Cap::Square ? Qt::SquareCap : Qt::FlatCap,
            pen.join == chart::Pen::Join::Miter ? Qt::MiterJoin : Qt::BevelJoin);
    if (!pen.dashes.empty())
        qt.setDashPattern(QList<qreal>(pen.dashes.begin(), pen.dashes.end()));
    return qt;
}

chart::Pen ChartPen(const QPen& pen)
{
    chart::Pen chart{ChartColour(pen.color()), pen.widthF(), {}};
    if (pen.style() != Qt::SolidLine) {
        const QList<qreal> dashes = pen.dashPattern();
        chart.dashes.assign(dashes.begin(), dashes.end());
    }
    chart.cap = pen.capStyle() == Qt::SquareCap ? chart::Pen::Cap::Square : chart::Pen::Cap::Flat;
    chart.join = pen.joinStyle() == Qt::MiterJoin ? chart::Pen::Join::Miter : chart::Pen::Join::Bevel;
    return chart;
}

chart::Palette ChartPalette(const QPalette& palette)
{
    return {ChartColour(palette.color(QPalette::Text)), ChartColour(palette.color(QPalette::Base))};
}

double FontTextMeasure::Width(std::string_view utf8) const
{
    return metrics_.horizontalAdvance(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

chart::Rect FontTextMeasure::WrappedBounds(const chart::Rect& room, std::string_view utf8) const
{
    return ChartRect(
        metrics_.boundingRect(QtRect(room), Qt::AlignCenter | Qt::TextWordWrap,
                              QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))));
}

namespace {

QPointF QtPoint(chart::Point point) { return {point.x, point.y}; }

struct ShapePainter {
    QPainter& painter;

    void operator()(const chart::Line& line) const
    {
        painter.setPen(QtPen(line.pen));
        painter.drawLine(QtPoint(line.from), QtPoint(line.to));
    }
    void operator()(const chart::Polyline& line) const
    {
        QPolygonF points;
        points.reserve(static_cast<qsizetype>(line.points.size()));
        for (const chart::Point& point : line.points)
            points << QtPoint(point);
        painter.setBrush(Qt::NoBrush);
        DrawLongPolyline(painter, QtPen(line.pen), points);
    }
    void operator()(const chart::Ellipse& ellipse) const
    {
        painter.setPen(QtPen(ellipse.pen));
        painter.setBrush(ellipse.fill ? QBrush(QtColour(*ellipse.fill)) : QBrush(Qt::NoBrush));
        painter.drawEllipse(QtPoint(ellipse.centre), ellipse.rx, ellipse.ry);
    }
    void operator()(const chart::Polygon& polygon) const
    {
        QPolygonF points;
        for (const chart::Point& point : polygon.points)
            points << QtPoint(point);
        painter.setPen(QtPen(polygon.pen));
        painter.setBrush(polygon.fill ? QBrush(QtColour(*polygon.fill)) : QBrush(Qt::NoBrush));
        painter.drawPolygon(points);
    }
    void operator()(const chart::FilledRect& rect) const
    {
        painter.fillRect(QtRect(rect.rect), QtColour(rect.colour));
    }
    void operator()(const chart::Text& text) const
    {
        int flags = Qt::AlignCenter | Qt::TextWordWrap;
        if (!text.wrap)
            flags = Qt::AlignVCenter | (text.align == chart::Text::Align::Left     ? Qt::AlignLeft
                                        : text.align == chart::Text::Align::Centre ? Qt::AlignHCenter
                                                                                   : Qt::AlignRight);
        painter.setPen(QtColour(text.colour));
        painter.drawText(QtRect(text.box), flags, QString::fromStdString(text.utf8));
    }
};

} // namespace

void PaintShapes(QPainter& painter, const chart::Layer& layer)
{
    const ShapePainter paint{painter};
    for (const chart::Shape& shape : layer.shapes)
        std::visit(paint, shape);
}

void PaintScene(QPainter& painter, const chart::Scene& scene)
{
    painter.save();
    painter.fillRect(QtRect(scene.area), QtColour(scene.background));
    for (const chart::Layer& layer : scene.layers) {
        painter.save();
        if (layer.clip)
            painter.setClipRect(QtRect(*layer.clip), Qt::IntersectClip);
        PaintShapes(painter, layer);
        painter.restore();
    }
    painter.restore();
}

} // namespace plot_drawing
