#pragma once
// The plot of a variant's jшп over one of its parameters as a scene: jшп as the
// main curve, its three parts T1, T2, T3 as thinner dashed ones, the legend,
// axes with round tick values in number texts (the horizontal one linear or
// logarithmic, jшп from 0 to a round top), the variant's value as an open ring
// and the optimum as a filled dot, each with a guide down to the axis, and a
// note across the plot when it has something to say.

#include "calc/ParameterCurve.h"
#include "chart/Scene.h"
#include "chart/TextMeasure.h"

#include <optional>
#include <string>
#include <vector>

namespace chart {

// A marked value of the parameter and jшп there.
struct SpanMark {
    long double x, S;
};

// What the plot shows.
struct SpanCurve {
    std::vector<CurvePoint> points; // sampled over `range` on `scale`
    CurveRange range{1, 2};
    AxisScale scale = AxisScale::Linear;
    std::string axisName = "a"; // the horizontal axis's name
    SpanMark variant{0, 0};
    std::optional<SpanMark> optimum;
    std::string note; // written across the plot when not empty
};

// The top of the jшп axis for the curve: a round value above its highest jшп.
long double SpanAxisTop(const SpanCurve& curve);

// The scene of `curve` in `area`, its texts measured by `measure`, numbers with
// `separator`. `column` is the width of one device pixel: a long curve is
// thinned to what the device can show (the first, lowest, highest and last
// point of each column). Too small an area gives the background alone.
Scene LayOutSpanPlot(const SpanCurve& curve, const Rect& area, const TextMeasure& measure,
                     const Palette& palette, char separator, double column = 1);

} // namespace chart
