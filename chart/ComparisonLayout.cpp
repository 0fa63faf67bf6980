#include "chart/ComparisonLayout.h"

#include "chart/AxisTicks.h"
#include "chart/Legend.h"
#include "chart/PlotAxes.h"

#include <algorithm>

namespace chart {

namespace {

constexpr double kSample = 34; // a legend entry's line sample
constexpr double kMarkRadius = 4.5;

// Dark colours of different lightness, so that neighbours in the legend stay
// apart in grey print, and each with a dash pattern and mark of its own.
const ComparisonStyle kStyles[kComparisonStyles] = {
    {{0x1f, 0x4e, 0x9e}, 2.5, {}, MarkShape::Circle},
    {{0xc0, 0x50, 0x00}, 2, {5, 2}, MarkShape::Square},
    {{0x1b, 0x7a, 0x3e}, 2, {1, 1.5}, MarkShape::Triangle},
    {{0x8a, 0x2b, 0x8e}, 2, {7, 2, 1.5, 2}, MarkShape::Diamond},
    {{0x20, 0x20, 0x20}, 1.5, {10, 3}, MarkShape::Circle},
    {{0xd0, 0x1c, 0x5b}, 2, {3, 3}, MarkShape::Square},
    {{0x00, 0x7c, 0x8a}, 2.5, {7, 2, 1.5, 2, 1.5, 2}, MarkShape::Triangle},
    {{0x7a, 0x5c, 0x00}, 2, {12, 2, 4, 2}, MarkShape::Diamond},
    {{0x5a, 0x3f, 0xc0}, 1.5, {1, 3}, MarkShape::Circle},
    {{0x6b, 0x7a, 0x00}, 2, {10, 2, 1.5, 2, 1.5, 2, 1.5, 2}, MarkShape::Square},
    {{0xa0, 0x30, 0x20}, 2.5, {2.5, 1.5}, MarkShape::Triangle},
    {{0x50, 0x60, 0x70}, 2, {14, 4}, MarkShape::Diamond},
};

Pen CurvePen(const ComparisonStyle& style) { return Pen{style.colour, style.width, style.dashes}; }

void AddMark(Layer& layer, Point c, const ComparisonStyle& style, bool filled, Colour base)
{
    const double r = kMarkRadius;
    const Pen pen{style.colour, 1.8, {}, Pen::Cap::Square, Pen::Join::Miter};
    const Colour fill = filled ? style.colour : base;
    switch (style.shape) {
    case MarkShape::Circle: layer.shapes.push_back(Ellipse{c, r, r, pen, fill}); break;
    case MarkShape::Square: {
        const double h = r * 0.9;
        layer.shapes.push_back(Polygon{
            {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}}, pen, fill});
        break;
    }
    case MarkShape::Triangle:
        layer.shapes.push_back(
            Polygon{{{c.x, c.y - r * 1.2}, {c.x + r * 1.1, c.y + r * 0.8}, {c.x - r * 1.1, c.y + r * 0.8}},
                    pen,
                    fill});
        break;
    case MarkShape::Diamond:
        layer.shapes.push_back(Polygon{
            {{c.x, c.y - r * 1.25}, {c.x + r * 1.05, c.y}, {c.x, c.y + r * 1.25}, {c.x - r * 1.05, c.y}},
            pen,
            fill});
        break;
    }
}

} // namespace

const ComparisonStyle& ComparisonStyleOf(std::size_t index) { return kStyles[index % kComparisonStyles]; }

std::string ComparisonLegendText(int row) { return "строка " + std::to_string(row); }

long double ComparisonAxisTop(const std::vector<ComparisonCurve>& curves)
{
    // Every value is positive, so the axis starts at 0.
    long double highest = 0;
    for (const ComparisonCurve& curve : curves)
        for (const CurvePoint& point : curve.points)
            highest = std::max(highest, point.terms.S);
    return AxisTop(highest);
}

Scene LayOutComparison(const std::vector<ComparisonCurve>& curves, SpanRange range, const Rect& area,
                       const TextMeasure& measure, const Palette& palette, char separator)
{
    Scene scene{area, palette.base, {}};
    scene.layers.reserve(3); // the axes, the curves with their marks, the legend

    // The legend: rows of entries above the plot, in the table's order,
    // wrapped where the next would not fit.
    std::vector<std::string> legendTexts;
    for (const ComparisonCurve& curve : curves)
        legendTexts.push_back(ComparisonLegendText(curve.row));
    const LegendLayout legend = LayOutLegend(area, legendTexts, kSample, 4, 2 * kPad, measure);

    const std::optional<PlotAxes> laidOut = LayOutAxes(area, legend.bottom, range, AxisScale::Linear,
                                                       ComparisonAxisTop(curves), "a", measure, separator);
    if (!laidOut)
        return scene;
    const PlotAxes& axes = *laidOut;
    AddAxes(scene.layers.emplace_back(), axes, area, "a", palette.text, measure);

    // The curves, the first on top; then every variant's marks above all curves.
    Layer& plot = scene.layers.emplace_back();
    constexpr double kRoom = kMarkRadius + 2;
    plot.clip = Rect{axes.plot.left - kRoom, axes.plot.top - kRoom, axes.plot.width + 2 * kRoom,
                     axes.plot.height + 2 * kRoom};
    for (std::size_t i = curves.size(); i-- > 0;) {
        Polyline line{{}, CurvePen(ComparisonStyleOf(i))};
        line.points.reserve(curves[i].points.size());
        for (const CurvePoint& point : curves[i].points)
            line.points.push_back({axes.X(point.x), axes.Y(point.terms.S)});
        plot.shapes.push_back(std::move(line));
    }
    auto mark = [&](const SpanPoint& at, std::size_t i, bool filled) {
        if (axes.Shows(at.a, at.S))
            AddMark(plot, {axes.X(at.a), axes.Y(at.S)}, ComparisonStyleOf(i), filled, palette.base);
    };
    for (std::size_t i = curves.size(); i-- > 0;) {
        mark(curves[i].variant, i, false);
        if (curves[i].optimum.optimum)
            mark(*curves[i].optimum.optimum, i, true);
    }

    // The legend last, in its own band above the plot: the line, the row, and
    // the mark on the line.
    Layer& top = scene.layers.emplace_back();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const Point at = legend.at[i];
        AddLegendEntry(top, at, CurvePen(ComparisonStyleOf(i)), kSample, legendTexts[i], palette.text, area,
                       measure);
        AddMark(top, {at.x + kSample / 2, at.y + measure.LineHeight() / 2}, ComparisonStyleOf(i), false,
                palette.base);
    }
    return scene;
}

} // namespace chart
