/*
 * Keeps one variant, its jшп, the parameter plotted, the scale and the range, and turns them into
 * the SpanCurve a span plot is laid out from, along with the texts around the plot. ShowVariant
 * computes the optimum once per variant and calls SetParameter, which picks a starting range and
 * calls Plot. SetScale and ApplyRange replot with the variant unchanged. The text getters read
 * only the state that Plot and ShowVariant leave behind.
 */
#include "chart/SpanPlotView.h"

#include "calc/NumberText.h"
#include "calc/OptimalSpan.h"
#include "platform/Exceptions.h"

#include <cmath>
#include <iterator>

namespace chart {

bool HasSpanPlot(const ResultsTable& table, int row)
{
    // Row numbers below 1 are never looked up; a row without values has no plot.
    const ResultsTable::RowValues* values = row > 0 ? table.Values(row) : nullptr;
    if (!values)
        return false;
    const SpindleParameters& p = values->parameters;
    return HasSpanCurve(p.a, p.b, p.j1, p.j2, p.d1, p.do_);
}

namespace {

std::string Name(SpindleParameter parameter) { return std::string(SpindleParameterName(parameter)); }

// What the range fields must hold for the parameter, in the refusal's words.
std::string RangeRule(const SpindleParameters& variant, SpindleParameter parameter, AxisScale scale,
                      char separator)
{
    const bool logarithmic = scale == AxisScale::Logarithmic;
    // A strict lower bound on a logarithmic axis or when the parameter's domain excludes its low
    // end; otherwise 0 itself is allowed.
    const std::string from = logarithmic || !DomainOf(variant, parameter).lowIncluded ? "0 <" : "0 ≤";
    std::string rule = logarithmic ? "на логарифмической оси нужно " : "нужно ";
    if (parameter == SpindleParameter::d1)
        rule += "do < «от» < «до», здесь do = " + FormatNumberText(std::fabs(variant.do_), separator);
    else if (parameter == SpindleParameter::do_)
        rule += from + " «от» < «до» < d1, здесь d1 = " + FormatNumberText(std::fabs(variant.d1), separator);
    else
        rule += from + " «от» < «до»";
    return rule;
}

} // namespace

void SpanPlotView::ShowVariant(const SpindleParameters& variant, long double value)
{
    // Everything here is this variant's, whatever fails: the optimum's value
    // may overflow where the variant's does not (b = 1E-4931).
    optimum_.reset();
    optimumMissing_.clear();
    if (const auto a = OptimalSpan(variant.b, variant.j1, variant.j2, variant.d1, variant.do_)) {
        OptimumState optimum{*a, std::nullopt, {}};
        try {
            // If jшп fails at the optimal a, the a is still kept with the fault's message, so
            // OptimumLine can name it.
            optimum.S = SpindleStiffness(*a, variant.b, variant.j1, variant.j2, variant.d1, variant.do_);
        } catch (const Exception& fault) {
            optimum.fault = fault.Message();
        }
        optimum_ = optimum;
    } else if (variant.b > 0) {
        optimumMissing_ = "оптимальное a лежит вне диапазона чисел";
    }
    variant_ = variant;
    value_ = value;
    SetParameter(parameter_);
}

void SpanPlotView::SetParameter(SpindleParameter parameter)
{
    parameter_ = parameter;
    const std::optional<SpanMark> optimum = Optimum();
    // Only an optimum whose jšp was computed passes its a to InitialCurveRange.
    Plot(InitialCurveRange(variant_, parameter_, optimum ? std::optional(optimum->x) : std::nullopt,
                           curve_.scale));
}

void SpanPlotView::SetScale(AxisScale scale)
{
    curve_.scale = scale;
    // The range shown stays where the new axis can draw it.
    if (IsPlottableRange(variant_, parameter_, curve_.range, scale))
        Plot(curve_.range);
    else
        SetParameter(parameter_);
}

std::string SpanPlotView::ApplyRange(const std::string& fromText, const std::string& toText)
{
    const long double from = ParseNumberText(fromText, separator_);
    const CurveRange range{from, ParseNumberText(toText, separator_)};
    // A refused range leaves the plot unchanged and returns the reason; an empty string means it
    // was plotted.
    if (!IsPlottableRange(variant_, parameter_, range, curve_.scale))
        return "Диапазон " + Name(parameter_) +
               " не годится: " + RangeRule(variant_, parameter_, curve_.scale, separator_);
    Plot(range);
    return {};
}

void SpanPlotView::Plot(CurveRange range)
{
    CurveSample sample = SampleParameterCurve(variant_, parameter_, range, curve_.scale, kCurvePoints);
    curveNote_.clear();
    if (sample.points.empty() && sample.faults > 0)
        curveNote_ = "В этом диапазоне jшп не вычисляется ни в одной точке: " + sample.commonFault + ".";
    else if (sample.faults > 0)
        curveNote_ = "В " + std::to_string(sample.faults) + " точках из " + std::to_string(kCurvePoints) +
                     " jшп не вычисляется (" + sample.commonFault + "): там кривая прерывается.";

    // Only a curve with no points at all gets the note across the plot; with some faults, the gaps
    // show in the curve and the note is left to CurveNote.
    curve_.note = sample.points.empty() && sample.faults > 0 ? curveNote_ : std::string();
    curve_.points = std::move(sample.points);
    curve_.range = range;
    curve_.axisName = Name(parameter_);
    curve_.variant = {ValueOf(variant_, parameter_), value_};
    curve_.optimum.reset();
    // The optimum is a value of a, so only the curve over a marks it.
    if (parameter_ == SpindleParameter::a)
        curve_.optimum = Optimum();
}

std::optional<long double> SpanPlotView::OptimalA() const
{
    return optimum_ ? std::optional(optimum_->a) : std::nullopt;
}

std::optional<SpanMark> SpanPlotView::Optimum() const
{
    if (optimum_ && optimum_->S)
        return SpanMark{optimum_->a, *optimum_->S};
    return std::nullopt;
}

std::string SpanPlotView::FromText() const { return FormatNumberText(curve_.range.from, separator_); }

std::string SpanPlotView::ToText() const { return FormatNumberText(curve_.range.to, separator_); }

std::string SpanPlotView::Title() const { return "Велтарон — jшп по " + Name(parameter_); }

std::string SpanPlotView::VariantLine() const
{
    return "Вариант: " + Name(parameter_) + " = " +
           FormatNumberText(ValueOf(variant_, parameter_), separator_) +
           ", jшп = " + FormatNumberText(value_, separator_);
}

std::string SpanPlotView::OptimumLine() const
{
    const std::string name = Name(parameter_);
    // On the curve over a, the checks run in order: b = 0, an optimum with jшп, an optimal a whose
    // jшп failed, then no optimal a.
    if (parameter_ == SpindleParameter::a) {
        if (variant_.b == 0)
            return "При b = 0 jшп не зависит от a";
        if (optimum_ && optimum_->S)
            return "Оптимальное расстояние между опорами: a = " + FormatNumberText(optimum_->a, separator_) +
                   ", jшп = " + FormatNumberText(*optimum_->S, separator_);
        if (optimum_)
            return "Оптимум не вычисляется: jшп при оптимальном a = " +
                   FormatNumberText(optimum_->a, separator_) + " — " + optimum_->fault;
        return "Оптимум не вычисляется: " + optimumMissing_;
    }
    try {
        // Only the sign of the trend is used; a failure to compute it becomes the line's text.
        const int trend = CurveTrend(variant_, parameter_);
        return trend > 0   ? "jшп растёт с ростом " + name + ": оптимума нет"
               : trend < 0 ? "jшп убывает с ростом " + name + ": оптимума нет"
                           : "При b = 0 jшп не зависит от " + name;
    } catch (const Exception& fault) {
        return "Ход jшп не вычисляется: " + fault.Message();
    }
}

std::string SpanPlotView::CurveNote() const { return curveNote_; }

std::string SpanPlotView::CurveText() const
{
    // Tab-separated columns, one line per point after the header: for two points, three lines in
    // all.
    std::string text = curve_.axisName + "\tjшп\tT1\tT2\tT3";
    for (const CurvePoint& point : curve_.points) {
        const long double row[] = {point.x, point.terms.S, point.terms.T1, point.terms.T2, point.terms.T3};
        for (std::size_t i = 0; i < std::size(row); ++i) {
            // A newline before each row's first value ends the previous line, so the text ends
            // without a trailing newline.
            text += i == 0 ? '\n' : '\t';
            text += FormatNumberText(row[i], separator_);
        }
    }
    return text;
}

std::string SpanPlotView::SuggestedFileName() const { return "jшп по " + Name(parameter_) + ".png"; }

} // namespace chart
