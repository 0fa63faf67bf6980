#include "chart/AxisTicks.h"

#include "calc/LogTicks.h"
#include "calc/NumberText.h"
#include "calc/RoundTicks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace chart {

std::string NumberText(long double value, char separator) { return FormatNumberText(value, separator); }

std::string TickText(long double value, char separator)
{
    // A number text writes every subnormal as 0, but a tick there stands where
    // it is: its text comes from the value scaled into the normal range (one
    // rounding, far below the 15 digits shown), with the exponent put back.
    if (value == 0 || std::fabs(value) >= LDBL_MIN || !std::isfinite(value))
        return NumberText(value, separator);
    constexpr int kShift = 64;
    const std::string scaled = NumberText(value * 1E64L, separator);
    const std::size_t e = scaled.find('E');
    if (e == std::string::npos)
        return scaled;
    return scaled.substr(0, e + 1) + std::to_string(std::stoi(scaled.substr(e + 1)) - kShift);
}

std::vector<TickLabel> Ticks(long double low, long double high, char separator, int wanted, AxisScale scale)
{
    std::vector<TickLabel> labels;
    const long double widest = std::max(std::fabs(low), std::fabs(high));
    if (std::isfinite(widest) && high - low <= 16 * (std::nextafter(widest, LDBL_MAX) - widest)) {
        for (long double value : {low, high})
            labels.push_back({value, TickText(value, separator)});
        return labels;
    }
    for (long double value :
         scale == AxisScale::Logarithmic ? LogTicks(low, high, wanted) : RoundTicks(low, high, wanted))
        labels.push_back({value, TickText(value, separator)});
    return labels;
}

std::vector<TickLabel> FittingTicks(long double low, long double high, AxisScale scale, double length,
                                    const TextMeasure& measure, char separator)
{
    for (int wanted = kTicksWanted;; --wanted) {
        std::vector<TickLabel> labels = Ticks(low, high, separator, wanted, scale);
        double widest = 0;
        for (const TickLabel& tick : labels)
            widest = std::max(widest, measure.Width(tick.text));
        if (wanted == 1 || static_cast<double>(labels.size()) * (widest + 2 * kPad) <= length)
            return labels;
    }
}

namespace {

double Clamped(long double fraction) { return static_cast<double>(std::clamp(fraction, -1.0L, 2.0L)); }

} // namespace

double Fraction(long double value, long double low, long double high)
{
    if (low >= 0 || high <= 0)
        return Clamped((value - low) / (high - low));
    return Clamped((value / 2 - low / 2) / (high / 2 - low / 2));
}

double Fraction(long double value, CurveRange range, AxisScale scale)
{
    if (scale == AxisScale::Logarithmic) {
        const long double low = std::log2(range.from);
        return Clamped((std::log2(value) - low) / (std::log2(range.to) - low));
    }
    return Fraction(value, range.from, range.to);
}

long double AxisTop(long double highest)
{
    if (!(std::isfinite(highest) && highest > 0))
        return 1;
    // Some room above the highest value (a flat curve, as for b = 0, would
    // otherwise run along the plot's upper edge), then a multiple of the step
    // that the ticks of [0, top] will use, so the axis ends at a labelled
    // tick; two or three rounds settle it.
    const long double room = highest * 1.05L;
    long double top = room;
    for (int round = 0; round < 4 && std::isfinite(top); ++round) {
        const long double step = RoundTickStep(0, top, kTicksWanted);
        const long double next = std::ceil(room / step) * step;
        if (!std::isfinite(next) || next == top)
            break;
        top = next;
    }
    return std::isfinite(top) && top >= highest ? top : highest;
}

} // namespace chart
