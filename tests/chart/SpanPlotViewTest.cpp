// What the window of one variant's jшп shows, whichever window it is: the
// worked example's lines and starting range, every parameter with its own
// range and line, the refusal's words, the logarithmic axis keeping the range
// it can draw, the notes where nothing computes, the copied curve, and the
// separator given.

#include "chart/SpanPlotView.h"

#include "calc/NumberText.h"
#include "calc/OptimalSpan.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using chart::SpanPlotView;

// The tests below read this variant as a = 300, b = 100, j1 = 100, j2 = 50, d1 = 100 and do = 50.
// Its optimum lies far beyond a = 300, near 7577, and that sets where the starting range ends.
constexpr SpindleParameters kWorked{300, 100, 100, 50, 100, 50};

// Expected numbers go through the same FormatNumberText the view uses, so the tests compare
// against its rounding and separator rather than hand-typed digits.
std::string Text(long double value) { return FormatNumberText(value, ','); }

// Each test gets a fresh view of one variant. Its jšp is computed here with SpindleStiffness, so
// VariantLine can be checked against the same value.
SpanPlotView Shown(const SpindleParameters& variant, char separator = ',')
{
    SpanPlotView view(separator);
    view.ShowVariant(variant, SpindleStiffness(variant));
    return view;
}

TEST(SpanPlotView, TheWorkedExample)
{
    const SpanPlotView view = Shown(kWorked);
    const long double value = SpindleStiffness(kWorked);
    // The dereference relies on OptimalSpan giving a value for b = 100. The b = 0 test below gets
    // no optimum at all.
    const long double a = *OptimalSpan(kWorked.b, kWorked.j1, kWorked.j2, kWorked.d1, kWorked.do_);
    const long double S = SpindleStiffness(a, kWorked.b, kWorked.j1, kWorked.j2, kWorked.d1, kWorked.do_);
    EXPECT_EQ(view.Title(), "Велтарон — jшп по a");
    EXPECT_EQ(view.VariantLine(), "Вариант: a = 300, jшп = " + Text(value));
    EXPECT_EQ(view.OptimumLine(),
              "Оптимальное расстояние между опорами: a = " + Text(a) + ", jшп = " + Text(S));
    // Checks that the separator reaches the view's own optimum line, not just the expected text
    // built by Text.
    EXPECT_NE(view.OptimumLine().find(','), std::string::npos);
    // Half the smaller to twice the larger of a and the optimum (150 to
    // 15153,85), with round ends.
    EXPECT_EQ(view.FromText(), "100");
    // Traced: half of 300 is 150, rounded down to 100. Twice about 7576,9 is 15153,85, rounded up
    // to 16000.
    EXPECT_EQ(view.ToText(), "16000");
    // The later test's step of 2,5 over 100 … 600 (i = 0 … 200) shows that kCurvePoints is 201.
    EXPECT_EQ(view.Curve().points.size(), std::size_t(SpanPlotView::kCurvePoints));
    EXPECT_EQ(view.Curve().axisName, "a");
    EXPECT_EQ(view.Curve().variant.x, 300);
    EXPECT_EQ(view.Curve().variant.S, value);
    ASSERT_TRUE(view.Curve().optimum);
    EXPECT_EQ(view.Curve().optimum->x, a);
    EXPECT_EQ(view.Curve().optimum->S, S);
    EXPECT_TRUE(view.Curve().note.empty());
    EXPECT_TRUE(view.CurveNote().empty());
    EXPECT_EQ(view.SuggestedFileName(), "jшп по a.png");
}

TEST(SpanPlotView, WithoutOverhangJDoesNotDependOnA)
{
    // With b = 0 there is no optimum to widen the range, so the range falls back to 100 … 600.
    const SpanPlotView view = Shown({300, 0, 100, 50, 100, 50});
    EXPECT_EQ(view.OptimumLine(), "При b = 0 jшп не зависит от a");
    EXPECT_FALSE(view.Optimum());
    EXPECT_FALSE(view.Curve().optimum);
    EXPECT_EQ(view.FromText(), "100");
    EXPECT_EQ(view.ToText(), "600");
}

// For each parameter other than a, Optimum() stays true while Curve().optimum is empty. The
// optimum is a value of a, so it cannot be marked on another axis.
TEST(SpanPlotView, OverEveryParameter)
{
    struct Case {
        SpindleParameter parameter;
        const char *name, *from, *to, *line;
    } cases[] = {
        {SpindleParameter::b, "b", "0", "200", "jшп растёт с ростом b: оптимума нет"},
        {SpindleParameter::j1, "j1", "50", "200", "jшп убывает с ростом j1: оптимума нет"},
        {SpindleParameter::j2, "j2", "20", "100", "jшп убывает с ростом j2: оптимума нет"},
        {SpindleParameter::d1, "d1", "70", "200", "jшп убывает с ростом d1: оптимума нет"},
        {SpindleParameter::do_, "do", "0", "75", "jшп растёт с ростом do: оптимума нет"},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh view because SetParameter replaces the range, the curve and
        // every line the view shows.
        SpanPlotView view = Shown(kWorked);
        view.SetParameter(c.parameter);
        EXPECT_EQ(view.Parameter(), c.parameter);
        EXPECT_EQ(view.Title(), std::string("Велтарон — jшп по ") + c.name);
        EXPECT_EQ(view.FromText(), c.from);
        EXPECT_EQ(view.ToText(), c.to);
        EXPECT_EQ(view.OptimumLine(), c.line);
        EXPECT_EQ(view.VariantLine(), std::string("Вариант: ") + c.name + " = " +
                                          Text(ValueOf(kWorked, c.parameter)) +
                                          ", jшп = " + Text(SpindleStiffness(kWorked)));
        EXPECT_EQ(view.SuggestedFileName(), std::string("jшп по ") + c.name + ".png");
        const auto& points = view.Curve().points;
        ASSERT_EQ(points.size(), std::size_t(SpanPlotView::kCurvePoints));
        // The first and last samples, once formatted, equal FromText and ToText. So the curve
        // covers exactly the default range.
        EXPECT_EQ(Text(points.front().x), c.from);
        EXPECT_EQ(Text(points.back().x), c.to);
        // Each point is the formula with that one parameter replaced.
        EXPECT_EQ(points[100].terms.S, SpindleStiffness(WithValue(kWorked, c.parameter, points[100].x)));
        EXPECT_EQ(view.Curve().axisName, c.name);
        EXPECT_FALSE(view.Curve().optimum); // the optimum is a span
        EXPECT_TRUE(view.Optimum());
        // The first line of CurveText is a tab-separated header that names the plotted parameter.
        EXPECT_EQ(view.CurveText().substr(0, view.CurveText().find('\n')),
                  std::string(c.name) + "\tjшп\tT1\tT2\tT3");
    }
}

// A refused range must come back as words and leave the previous range and curve in place.
TEST(SpanPlotView, RangesOutsideTheDomainAreRefusedAndTheShownOneKept)
{
    struct Case {
        SpindleParameter parameter;
        AxisScale scale;
        const char *from, *to, *words;
    } cases[] = {
        {SpindleParameter::a, AxisScale::Linear, "0", "600", "Диапазон a не годится: нужно 0 < «от» < «до»"},
        {SpindleParameter::a, AxisScale::Linear, "600", "100",
         "Диапазон a не годится: нужно 0 < «от» < «до»"},
        {SpindleParameter::a, AxisScale::Linear, "250", "250",
         "Диапазон a не годится: нужно 0 < «от» < «до»"},
        {SpindleParameter::b, AxisScale::Linear, "-1", "200", "Диапазон b не годится: нужно 0 ≤ «от» < «до»"},
        {SpindleParameter::do_, AxisScale::Linear, "0", "100",
         "Диапазон do не годится: нужно 0 ≤ «от» < «до» < d1, здесь d1 = 100"},
        {SpindleParameter::d1, AxisScale::Linear, "50", "200",
         "Диапазон d1 не годится: нужно do < «от» < «до», здесь do = 50"},
        {SpindleParameter::b, AxisScale::Logarithmic, "0", "200",
         "Диапазон b не годится: на логарифмической оси нужно 0 < «от» < «до»"},
    };
    for (const Case& c : cases) {
        SpanPlotView view = Shown(kWorked);
        view.SetParameter(c.parameter);
        view.SetScale(c.scale);
        const CurveRange before = view.Range();
        const std::size_t points = view.Curve().points.size();
        // The rules differ by parameter. a needs 0 < from; b and do allow 0 on a linear axis. do
        // must stay below d1, and d1 above do, with the other's current value quoted. A
        // logarithmic axis needs 0 < from even for b.
        EXPECT_EQ(view.ApplyRange(c.from, c.to), c.words) << c.from << " " << c.to;
        EXPECT_EQ(view.Range().from, before.from);
        EXPECT_EQ(view.Range().to, before.to);
        EXPECT_EQ(view.Curve().points.size(), points);
    }
}

TEST(SpanPlotView, AGoodRangeIsPlottedAndCopied)
{
    SpanPlotView view = Shown(kWorked);
    // Spaces around the numbers are accepted. An empty string means the range was taken.
    EXPECT_EQ(view.ApplyRange(" 100", "600 "), "");
    EXPECT_EQ(view.Range().from, 100);
    EXPECT_EQ(view.Range().to, 600);
    // a = 100 + 2,5 i: every span written exactly.
    const std::string text = view.CurveText();
    std::vector<std::string> lines;
    // This split also keeps the part after the last newline. Expecting kCurvePoints + 1 lines
    // therefore means CurveText has no trailing newline; one would add an empty line.
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), std::size_t(SpanPlotView::kCurvePoints + 1));
    EXPECT_EQ(lines[0], "a\tjшп\tT1\tT2\tT3");
    for (int i : {0, 1, 80, 200}) {
        const long double a = 100 + 2.5L * i;
        const StiffnessTerms t = SpindleStiffnessTerms(a, 100, 100, 50, 100, 50);
        EXPECT_EQ(lines[i + 1],
                  Text(a) + "\t" + Text(t.S) + "\t" + Text(t.T1) + "\t" + Text(t.T2) + "\t" + Text(t.T3));
    }
    EXPECT_EQ(lines[81].substr(0, 4), "300\t");
}

TEST(SpanPlotView, ATextThatIsNotANumberThrowsTheConversionError)
{
    SpanPlotView view = Shown(kWorked);
    // A good range is set first so that to = 600 is known after every failed parse.
    view.ApplyRange("100", "600");
    struct Case {
        const char *from, *to, *message;
    } cases[] = {
        {"", "600", "'' is not a valid floating point value"},
        {"12x", "", "'12x' is not a valid floating point value"}, // "от" first
        {"100", "6.5", "'6.5' is not a valid floating point value"},
    };
    // In the second case both texts are bad, yet "12x" is reported. "от" is parsed first, and the
    // throw leaves the range unchanged.
    for (const Case& c : cases) {
        try {
            view.ApplyRange(c.from, c.to);
            ADD_FAILURE() << "no error for " << c.from << " " << c.to;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        EXPECT_EQ(view.Range().to, 600);
    }
}

TEST(SpanPlotView, TheLogarithmicAxisKeepsTheRangeItCanDraw)
{
    SpanPlotView view = Shown(kWorked);
    view.SetScale(AxisScale::Logarithmic);
    EXPECT_EQ(view.Scale(), AxisScale::Logarithmic);
    EXPECT_EQ(view.Curve().scale, AxisScale::Logarithmic);
    EXPECT_EQ(view.FromText(), "100");
    EXPECT_EQ(view.ToText(), "16000");
    const auto& points = view.Curve().points;
    // On a logarithmic axis the samples have a constant ratio. The middle one, points[100], is the
    // geometric mean √(100·16000) ≈ 1264,9.
    EXPECT_LT(std::fabs(points[100].x / std::sqrt(100.0L * 16000) - 1), 1e-15L); // a constant ratio

    // b's default 0 … 200 starts at 0, which a logarithmic axis cannot draw, so 10 … 1000 is taken
    // instead. Going back to linear keeps it.
    view.SetParameter(SpindleParameter::b); // 0 ... 200 would not do
    EXPECT_EQ(view.FromText(), "10");
    EXPECT_EQ(view.ToText(), "1000");
    view.SetScale(AxisScale::Linear); // back to linear: the range stays
    EXPECT_EQ(view.FromText(), "10");
    EXPECT_EQ(view.ToText(), "1000");

    // Once a range starting at 0 is applied, switching to logarithmic again yields 10 … 1000.
    view.ApplyRange("0", "200"); // from 0: the logarithmic axis starts anew
    view.SetScale(AxisScale::Logarithmic);
    EXPECT_EQ(view.FromText(), "10");
    EXPECT_EQ(view.ToText(), "1000");
}

TEST(SpanPlotView, AVariantWhoseOptimumOverflowsIsShownAllTheSame)
{
    SpanPlotView view = Shown(kWorked);
    // With b = 1E-4931, jšp at a = 300 still computes to 0,01, but at the optimal a it overflows.
    // The optimum line quotes that a and the error, and OptimalA still returns it.
    const SpindleParameters tiny{300, 1E-4931L, 100, 50, 100, 50};
    view.ShowVariant(tiny, SpindleStiffness(tiny));
    EXPECT_EQ(view.VariantLine(), "Вариант: a = 300, jшп = 0,01");
    const long double a = *OptimalSpan(1E-4931L, 100, 50, 100, 50);
    EXPECT_EQ(view.OptimumLine(),
              "Оптимум не вычисляется: jшп при оптимальном a = " + Text(a) + " — Floating point overflow");
    EXPECT_FALSE(view.Optimum());
    EXPECT_EQ(view.OptimalA(), a);
    // Without a usable optimum the range falls back to 100 … 600, as it does when b = 0.
    EXPECT_EQ(view.FromText(), "100");
    EXPECT_EQ(view.ToText(), "600");
    EXPECT_EQ(view.Curve().points[0].terms.S, SpindleStiffness(100, 1E-4931L, 100, 50, 100, 50));

    // Nowhere in the range: the note across the plot and under it.
    EXPECT_EQ(view.ApplyRange("1E2470", "1E2480"), "");
    EXPECT_TRUE(view.Curve().points.empty());
    const std::string nowhere =
        "В этом диапазоне jшп не вычисляется ни в одной точке: Floating point overflow.";
    EXPECT_EQ(view.Curve().note, nowhere);
    EXPECT_EQ(view.CurveNote(), nowhere);
    // Partly: the gap counted under the plot, nothing across it.
    view.ApplyRange("1E2460", "1E2470");
    EXPECT_FALSE(view.Curve().points.empty());
    EXPECT_TRUE(view.Curve().note.empty());
    EXPECT_EQ(view.CurveNote(), "В " + std::to_string(201 - view.Curve().points.size()) +
                                    " точках из 201 jшп не вычисляется (Floating point overflow): там кривая "
                                    "прерывается.");
    // A range that computes everywhere clears the note.
    view.ApplyRange("100", "600");
    EXPECT_TRUE(view.CurveNote().empty());
}

TEST(SpanPlotView, NumbersInTheSeparatorGiven)
{
    SpanPlotView view = Shown(kWorked, '.');
    // With '.', the only comma left in the optimum line is the one before ", jšp".
    EXPECT_EQ(view.OptimumLine().find(','), view.OptimumLine().find(", jшп"));
    EXPECT_NE(view.OptimumLine().find('.'), std::string::npos);
    EXPECT_EQ(view.ApplyRange("12.5", "600"), "");
    EXPECT_EQ(view.FromText(), "12.5");
    // Parsing follows the separator, so "12,5" throws. SetSeparator then rewrites the stored
    // "from" text with the new separator.
    EXPECT_THROW(view.ApplyRange("12,5", "600"), EConvertError);
    view.SetSeparator(',');
    EXPECT_EQ(view.FromText(), "12,5");

    SpanPlotView bore = Shown({300, 100, 100, 50, 100.5L, 50}, '.');
    bore.SetParameter(SpindleParameter::do_);
    // The d1 quoted in the refusal is written with the view's separator.
    EXPECT_EQ(bore.ApplyRange("0", "100.5"),
              "Диапазон do не годится: нужно 0 ≤ «от» < «до» < d1, здесь d1 = 100.5");
}

} // namespace

// "График по a…" is there for a data row whose curve over a is defined: not
// for the header, a row past the last, a negative overhang or a bore wider
// than the spindle.
TEST(SpanPlotView, WhichRowsHaveAPlot)
{
    // Four rows are added after Start, and indexes 0 through 5 are checked: one before the first
    // row's index and one past the last.
    ResultsTable table;
    table.Start();
    for (const FieldTexts& row : {FieldTexts{"100", "50", "100", "90", "300", "100", "50"},
                                  FieldTexts{"100", "50", "100", "", "300", "-10", "50"},
                                  FieldTexts{"100", "50", "100", "", "300", "100", "150"},
                                  FieldTexts{"100", "50", "100", "", "300", "0", "50"}})
        table.Add(row, '.');
    // Only indexes 1 and 4 plot. Row 4 differs from row 1 only by "0" in place of "100" in its
    // sixth field, and it still has a plot. The rows with "-10" and "150" do not.
    const bool expected[] = {false, true, false, false, true, false};
    for (int row = 0; row <= 5; ++row)
        EXPECT_EQ(chart::HasSpanPlot(table, row), expected[row]) << "row " << row;
}
