#include "chart/SpanPlotLayout.h"

#include "chart/AxisTicks.h"
#include "chart/Legend.h"
#include "chart/PlotAxes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace chart {

namespace {

constexpr double kSample = 30; // a legend entry's line sample
constexpr double kMarkRadius = 5;

// One curve: its legend text, colour and line. Dark, saturated colours that
// read on a light base and stay apart for most kinds of colour blindness; the
// three parts also differ by their dashes.
struct CurveStyle {
    const char* legend;
    Colour colour;
    double width;
    std::vector<double> dashes; // empty: solid
    long double StiffnessTerms::*term;
};

const CurveStyle kCurves[] = {
    {"jшп", {0x1f, 0x4e, 0x9e}, 2.5, {}, &StiffnessTerms::S},
    {"передняя опора", {0xc0, 0x50, 0x00}, 1.5, {5, 3}, &StiffnessTerms::T1},
    {"задняя опора", {0x1b, 0x7a, 0x3e}, 1.5, {1.5, 2.5}, &StiffnessTerms::T2},
    {"изгиб шпинделя", {0x8a, 0x2b, 0x8e}, 1.5, {8, 2.5, 2, 2.5}, &StiffnessTerms::T3},
};

Pen CurvePen(const CurveStyle& style) { return Pen{style.colour, style.width, style.dashes}; }

// A long curve thinned to what the device can show: of the points that fall
// into one column `column` wide, the first, the lowest, the highest and the
// last, in their order. Peaks stay; thousands of points per pixel go.
std::vector<Point> Thinned(const std::vector<Point>& line, double column)
{
    if (line.size() <= 2)
        return line;
    std::vector<Point> kept;
    kept.reserve(line.size());
    std::size_t start = 0;
    while (start < line.size()) {
        const double edge = std::floor(line[start].x / column) * column + column;
        std::size_t end = start, low = start, high = start;
        while (end < line.size() && line[end].x < edge) {
            if (line[end].y < line[low].y)
                low = end;
            if (line[end].y > line[high].y)
                high = end;
            ++end;
        }
        if (end == start) // a point that is not a number: keep it and go on
            end = start + 1;
        const std::size_t picks[] = {start, std::min(low, high), std::max(low, high), end - 1};
        for (std::size_t i = 0; i < 4; ++i)
            if (i == 0 || picks[i] != picks[i - 1])
                kept.push_back(line[picks[i]]);
        start = end;
    }
    return kept;
}

} // namespace

long double SpanAxisTop(const SpanCurve& curve)
{
    // Every part is positive, so S is the largest curve and the axis starts at 0.
    long double highest = 0;
    for (const CurvePoint& point : curve.points)
        highest = std::max(highest, point.terms.S);
    return AxisTop(highest);
}

Scene LayOutSpanPlot(const SpanCurve& curve, const Rect& area, const TextMeasure& measure,
                     const Palette& palette, char separator, double column)
{
    Scene scene{area, palette.base, {}};
    scene.layers.reserve(3); // the axes, the curves with their marks, the note and the legend

    // The legend: one row of entries above the plot, wrapped when narrow.
    std::vector<std::string> legendTexts;
    for (const CurveStyle& style : kCurves)
        legendTexts.emplace_back(style.legend);
    const LegendLayout legend = LayOutLegend(area, legendTexts, kSample, 2, 3 * kPad, measure);

    const std::optional<PlotAxes> laidOut =
        LayOutAxes(area, legend.bottom, curve.range, curve.scale, SpanAxisTop(curve), curve.axisName, measure,
                   separator);
    if (!laidOut)
        return scene;
    const PlotAxes& axes = *laidOut;
    const Rect& plot = axes.plot;
    Layer& frame = scene.layers.emplace_back();
    AddAxes(frame, axes, area, curve.axisName, palette.text, measure);

    // The curves, S last so it lies on top of its parts, and the marks, within
    // a little more than the plot.
    Layer& curves = scene.layers.emplace_back();
    curves.clip = Rect{plot.left - 3, plot.top - 3, plot.width + 6, plot.height + 6};
    std::vector<Point> line; // one buffer for the four: a long curve's is large
    line.reserve(curve.points.size());
    for (auto style = std::rbegin(kCurves); style != std::rend(kCurves); ++style) {
        line.clear();
        for (const CurvePoint& point : curve.points)
            line.push_back({axes.X(point.x), axes.Y(point.terms.*style->term)});
        curves.shapes.push_back(Polyline{Thinned(line, column), CurvePen(*style)});
    }

    // The variant as an open ring, the optimum as a filled dot, each with a
    // guide down to the horizontal axis.
    const Colour mainColour = kCurves[0].colour;
    auto mark = [&](const SpanMark& at, bool filled) {
        if (!axes.Shows(at.x, at.S))
            return;
        const Point centre{axes.X(at.x), axes.Y(at.S)};
        Colour guide = palette.text;
        guide.a = 110;
        curves.shapes.push_back(Line{{centre.x, centre.y + kMarkRadius},
                                     {centre.x, plot.bottom()},
                                     Pen{guide, 1, {4, 2}, Pen::Cap::Square, Pen::Join::Bevel}});
        curves.shapes.push_back(Ellipse{centre, kMarkRadius, kMarkRadius,
                                        Pen{mainColour, 2, {}, Pen::Cap::Square, Pen::Join::Bevel},
                                        filled ? mainColour : palette.base});
    };
    mark(curve.variant, false);
    if (curve.optimum)
        mark(*curve.optimum, true);

    Layer& top = scene.layers.emplace_back();
    // The note across the middle of the plot, on the base colour so that no
    // curve runs through its words.
    if (!curve.note.empty()) {
        const Rect room{plot.left + 2 * kPad, plot.top + 2 * kPad, plot.width - 4 * kPad,
                        plot.height - 4 * kPad};
        const Rect bounds = measure.WrappedBounds(room, curve.note);
        top.shapes.push_back(FilledRect{
            {bounds.left - kPad, bounds.top - kGap, bounds.width + 2 * kPad, bounds.height + 2 * kGap},
            palette.base});
        top.shapes.push_back(Text{curve.note, room, Text::Align::Centre, true, palette.text});
    }

    // The legend last, in its own band above the plot.
    for (std::size_t i = 0; i < std::size(kCurves); ++i)
        AddLegendEntry(top, legend.at[i], CurvePen(kCurves[i]), kSample, legendTexts[i], palette.text, area,
                       measure);
    return scene;
}

} // namespace chart
