#pragma once
// Round tick values in number texts, where a value falls along an axis, and
// the round top of a jшп axis: what every plot's axes are made of.

#include "calc/ParameterCurve.h"
#include "chart/TextMeasure.h"

#include <string>
#include <vector>

namespace chart {

inline constexpr double kPad = 10; // around everything
inline constexpr double kTick = 4; // tick mark length
inline constexpr double kGap = 3;  // between a tick and its text
inline constexpr int kTicksWanted = 6;

// A value as the window writes numbers, with its decimal separator.
std::string NumberText(long double value, char separator);
// A tick's label: its number text, but a subnormal tick is written with its
// own exponent, not as the 0 its number text would be.
std::string TickText(long double value, char separator);

struct TickLabel {
    long double value;
    std::string text;
};

// Round tick values of [low, high] with their texts (powers of ten and their
// multiples on a logarithmic axis); the two ends alone for a range a few units
// in the last place wide, where no tick search is worth running.
std::vector<TickLabel> Ticks(long double low, long double high, char separator, int wanted = kTicksWanted,
                             AxisScale scale = AxisScale::Linear);

// The horizontal axis's ticks, fewer where their texts would not fit side by
// side into `length`.
std::vector<TickLabel> FittingTicks(long double low, long double high, AxisScale scale, double length,
                                    const TextMeasure& measure, char separator);

// Where a value falls between two ends of a linear axis, as a fraction;
// computed in the numbers' own format, which holds values far beyond a
// double's range (in halves for ends of both signs, whose distance may
// overflow), and kept within [-1, 2], so that no coordinate handed to a
// painter is out of all proportion.
double Fraction(long double value, long double low, long double high);
// The same on either scale of the horizontal axis.
double Fraction(long double value, CurveRange range, AxisScale scale);

// The top of a jшп axis that starts at 0 and shows values up to `highest`: a
// round value with some room above it, at a tick of [0, top]; 1 when nothing
// positive and finite is shown.
long double AxisTop(long double highest);

} // namespace chart
