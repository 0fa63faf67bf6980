#pragma once
// The plot of several variants' jшп over the span a on one pair of axes as a
// scene: one curve per variant, each in a colour, line and mark shape of its
// own (told apart in grey print too), a legend by the table's row number above
// the plot, each variant's own span as an open mark and its optimum as a
// filled one.

#include "calc/SpanComparison.h"
#include "chart/Scene.h"
#include "chart/TextMeasure.h"

#include <cstddef>
#include <string>
#include <vector>

namespace chart {

// The curves that have a look of their own; a window shows no more.
inline constexpr int kComparisonStyles = 12;

enum class MarkShape { Circle, Square, Triangle, Diamond };

struct ComparisonStyle {
    Colour colour;
    double width;
    std::vector<double> dashes; // in pen widths; empty: solid
    MarkShape shape;
};

// The look of the curve at `index` (0 the first), repeating after kComparisonStyles.
const ComparisonStyle& ComparisonStyleOf(std::size_t index);
// The legend's text for a table row: "строка 3".
std::string ComparisonLegendText(int row);

// The top of the jшп axis: a round value above every curve.
long double ComparisonAxisTop(const std::vector<ComparisonCurve>& curves);

// The scene of `curves` over `range` in `area` (the first curve on top, every
// mark above all curves), texts measured by `measure`, numbers with
// `separator`. Too small an area gives the background alone.
Scene LayOutComparison(const std::vector<ComparisonCurve>& curves, SpanRange range, const Rect& area,
                       const TextMeasure& measure, const Palette& palette, char separator);

} // namespace chart
