#pragma once
// A plot's rectangle and its two axes, the horizontal one over a range on
// either scale, jшп from 0 to a round top: their layout in an area below the
// legend, and their shapes (grid, axes, ticks, tick texts, names).

#include "calc/ParameterCurve.h"
#include "chart/AxisTicks.h"
#include "chart/Scene.h"
#include "chart/TextMeasure.h"

#include <optional>
#include <string>
#include <vector>

namespace chart {

struct PlotAxes {
    Rect plot;
    CurveRange range;
    AxisScale scale;
    long double top;
    std::vector<TickLabel> xTicks, sTicks;
    double sTextWidth;

    double X(long double x) const { return plot.left + Fraction(x, range, scale) * plot.width; }
    double Y(long double s) const { return plot.bottom() - Fraction(s, 0, top) * plot.height; }
    // Whether a point at x with value S lies within the axes.
    bool Shows(long double x, long double S) const
    {
        return x >= range.from && x <= range.to && S >= 0 && S <= top;
    }
};

// Lays out the axes in `area` below the legend; empty when too little room is
// left for a plot.
std::optional<PlotAxes> LayOutAxes(const Rect& area, double legendBottom, CurveRange range, AxisScale scale,
                                   long double top, const std::string& xName, const TextMeasure& measure,
                                   char separator);

// The grid (the text colour, faint), the two axes, their ticks and tick
// texts, and their names, added to `layer`.
void AddAxes(Layer& layer, const PlotAxes& axes, const Rect& area, const std::string& xName,
             Colour textColour, const TextMeasure& measure);

} // namespace chart
