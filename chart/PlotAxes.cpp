/*
 * Lays out a plot rectangle from the tick texts, the legend's bottom and the area's margins, then
 * draws the grid, axes, ticks, tick texts and both axis names for that rectangle. AddAxes needs a
 * result of LayOutAxes, because PlotAxes::X and Y map values through the plot rectangle it sets.
 * The jшп ticks always run from 0 to the given top.
 */
#include "chart/PlotAxes.h"

#include <algorithm>

namespace chart {

std::optional<PlotAxes> LayOutAxes(const Rect& area, double legendBottom, CurveRange range, AxisScale scale,
                                   long double top, const std::string& xName, const TextMeasure& measure,
                                   char separator)
{
    const double lineHeight = measure.LineHeight();
    // The jшп ticks are made first: their widest text fixes the left margin, and that margin
    // narrows the width left for the horizontal ticks.
    PlotAxes axes{{}, range, scale, top, {}, Ticks(0, top, separator), 0};
    for (const TickLabel& tick : axes.sTicks)
        axes.sTextWidth = std::max(axes.sTextWidth, measure.Width(tick.text));
    axes.xTicks = FittingTicks(range.from, range.to, scale, area.width - 3 * kPad - axes.sTextWidth, measure,
                               separator);
    // A tick text is centred on its tick, so half of the last one hangs past the plot's right
    // edge.
    const double lastXHalf = axes.xTicks.empty() ? 0 : measure.Width(axes.xTicks.back().text) / 2;

    const double left = area.left + kPad + axes.sTextWidth + kGap + kTick;
    // The jшп axis's name above the axis, clear of the top tick's text.
    const double topEdge = legendBottom + kPad + lineHeight * 1.5 + kGap;
    // The right margin is the larger of that overhang and the horizontal axis's name with its
    // gaps, since AddAxes writes the name just right of the plot's bottom corner.
    const double right = area.right() - kPad - std::max(lastXHalf, measure.Width(xName) + 2 * kGap);
    const double bottom = area.bottom() - kPad - lineHeight - kGap - kTick;
    axes.plot = {left, topEdge, right - left, bottom - topEdge};
    // The negated test also gives nullopt when a width or height is NaN, not only when it is under
    // 10.
    if (!(axes.plot.width >= 10 && axes.plot.height >= 10))
        return std::nullopt;
    return axes;
}

void AddAxes(Layer& layer, const PlotAxes& axes, const Rect& area, const std::string& xName,
             Colour textColour, const TextMeasure& measure)
{
    const Rect& plot = axes.plot;
    const double lineHeight = measure.LineHeight();
    auto line = [&](Point from, Point to, Colour colour) {
        layer.shapes.push_back(Line{from, to, Pen{colour, 1, {}, Pen::Cap::Square, Pen::Join::Bevel}});
    };
    auto text = [&](const std::string& utf8, Rect box, Text::Align align) {
        layer.shapes.push_back(Text{utf8, box, align, false, textColour});
    };

    Colour grid = textColour;
    grid.a = 31; // an eighth of full strength
    for (const TickLabel& tick : axes.xTicks)
        line({axes.X(tick.value), plot.top}, {axes.X(tick.value), plot.bottom()}, grid);
    for (const TickLabel& tick : axes.sTicks)
        line({plot.left, axes.Y(tick.value)}, {plot.right(), axes.Y(tick.value)}, grid);

    // The horizontal axis along the bottom, then the vertical one at the left.
    line({plot.left, plot.bottom()}, {plot.right(), plot.bottom()}, textColour);
    line({plot.left, plot.bottom()}, {plot.left, plot.top}, textColour);
    for (const TickLabel& tick : axes.xTicks) {
        const double at = axes.X(tick.value);
        line({at, plot.bottom()}, {at, plot.bottom() + kTick}, textColour);
        const double width = measure.Width(tick.text);
        // Each text box is as wide as its text and centred on its tick, below the tick mark.
        text(tick.text, {at - width / 2, plot.bottom() + kTick + kGap, width, lineHeight},
             Text::Align::Centre);
    }
    for (const TickLabel& tick : axes.sTicks) {
        const double at = axes.Y(tick.value);
        line({plot.left - kTick, at}, {plot.left, at}, textColour);
        // Right-aligned in a column sTextWidth wide from the area's left margin, so every value
        // ends kGap short of its tick, as LayOutAxes reserved.
        text(tick.text, {area.left + kPad, at - lineHeight / 2, axes.sTextWidth, lineHeight},
             Text::Align::Right);
    }
    const double nameLeft = plot.right() + 2 * kGap;
    // The name's box runs to the area's right edge; max(0, …) keeps its width from going negative.
    text(xName, {nameLeft, plot.bottom() - lineHeight, std::max(0.0, area.right() - nameLeft), lineHeight},
         Text::Align::Left);
    // Above the plot, in the line and a half plus gap that LayOutAxes reserved below the legend.
    text("jшп",
         {plot.left, plot.top - kGap - lineHeight * 1.5, std::max(0.0, area.right() - plot.left), lineHeight},
         Text::Align::Left);
}

} // namespace chart
