#pragma once
// What the window with the plot of one variant's jшп over a parameter shows,
// whichever window it is: the variant and its optimum, the chosen parameter,
// scale and range, the curve, the two lines under the plot (the variant's
// value; the optimal span or which way jшп goes), the note on points that do
// not compute, the title, the curve as copied text. Each window keeps only its
// controls and hands their input here; texts are UTF-8, numbers written with
// the separator given.

#include "calc/ParameterCurve.h"
#include "calc/ResultsTable.h"
#include "calc/SpindleParameter.h"
#include "chart/SpanPlotLayout.h"

#include <optional>
#include <string>

namespace chart {

// Whether data row `row` of `table` has a plot over a (its span, stiffnesses
// and diameters such that the curve is defined): what the table's "График по
// a…" is enabled by in either window.
bool HasSpanPlot(const ResultsTable& table, int row);

class SpanPlotView {
public:
    // Points of the plotted (and copied) curve.
    static constexpr int kCurvePoints = 201;

    explicit SpanPlotView(char separator = ',') : separator_(separator) {}

    // A new variant with its value S: its optimum computed, the range back to
    // the chosen parameter's starting one. Never throws: what cannot be
    // computed says so in its place.
    void ShowVariant(const SpindleParameters& variant, long double value);
    // Another parameter or scale: the starting range of the parameter; a new
    // scale keeps the range shown when it can draw it.
    void SetParameter(SpindleParameter parameter);
    void SetScale(AxisScale scale);
    // The range typed into "от" and "до" (number texts in the window's
    // separator): an empty text when plotted, else the refusal's words
    // ("Диапазон … не годится: нужно …"), the range shown left as it was.
    // A text that is not a number throws calc's EConvertError (ParseNumberText's
    // "'…' is not a valid floating point value"), "от" read first; nothing changes.
    std::string ApplyRange(const std::string& fromText, const std::string& toText);
    void SetSeparator(char separator) { separator_ = separator; }

    const SpindleParameters& Variant() const { return variant_; }
    long double Value() const { return value_; } // the variant's S
    SpindleParameter Parameter() const { return parameter_; }
    AxisScale Scale() const { return curve_.scale; }
    CurveRange Range() const { return curve_.range; }
    // The range's ends as the fields show them.
    std::string FromText() const;
    std::string ToText() const;
    // The optimal span, when it and jшп there compute.
    std::optional<SpanMark> Optimum() const;
    // The optimal span alone, when it computes (jшп there may not).
    std::optional<long double> OptimalA() const;

    const SpanCurve& Curve() const { return curve_; }
    std::string Title() const;       // "Велтарон — jшп по a"
    std::string VariantLine() const; // "Вариант: a = …, jшп = …"
    std::string OptimumLine() const; // the optimum, or which way jшп goes and why there is none
    std::string CurveNote() const;   // the points left out, empty when none
    // The curve as tab-separated rows of number texts under the header
    // "<parameter>\tjшп\tT1\tT2\tT3", rows joined by "\n".
    std::string CurveText() const;
    // The file name a saved picture is offered: "jшп по a.png".
    std::string SuggestedFileName() const;

private:
    void Plot(CurveRange range);

    char separator_;
    SpindleParameters variant_{};
    long double value_ = 0;
    SpindleParameter parameter_ = SpindleParameter::a;
    struct OptimumState {
        long double a;
        std::optional<long double> S; // empty: the formula faults there
        std::string fault;
    };
    std::optional<OptimumState> optimum_;
    std::string optimumMissing_; // why there is no optimum, when b > 0
    SpanCurve curve_;
    std::string curveNote_;
};

} // namespace chart
