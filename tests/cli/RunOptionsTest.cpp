// The program's options from the command line: what it refuses and why, help
// and version, the optimum and the sweep.

#include "RunSupport.h"

#include "calc/NumberText.h"
#include "calc/OptimalSpan.h"
#include "calc/Stiffness.h"

#include <string>

using namespace run_test;

namespace {

const std::string kTryHelp = "По команде «veltaron-calc --help» можно получить дополнительную информацию.\n";

INSTANTIATE_TEST_SUITE_P(
    UsageErrors, RunTableTest,
    ::testing::Values(
        RunCase{"unknown_option",
                {"--optimal"},
                kRow1,
                "",
                "veltaron-calc: нераспознанный параметр «--optimal»\n" + kTryHelp,
                2},
        RunCase{"ambiguous_abbreviation",
                {"--de=,"},
                kRow1,
                "",
                "veltaron-calc: параметр «--de=,» неоднозначен\n" + kTryHelp,
                2},
        RunCase{"short_option",
                {"-d", ";"},
                kRow1,
                "",
                "veltaron-calc: неверный параметр «-d»: у программы только длинные параметры\n" + kTryHelp,
                2},
        RunCase{"missing_value",
                {"--sweep"},
                kRow1,
                "",
                "veltaron-calc: параметру --sweep нужно значение\n" + kTryHelp,
                2},
        RunCase{"value_given_to_a_flag",
                {"--optimum=1"},
                kRow1,
                "",
                "veltaron-calc: параметр --optimum не имеет значения\n" + kTryHelp,
                2},
        RunCase{"decimal_separator_other_than_point_or_comma",
                {"--decimal-separator", ";"},
                kRow1,
                "",
                "veltaron-calc: десятичный разделитель должен быть «.» или «,», а не «;»\n" + kTryHelp,
                2},
        RunCase{"delimiter_that_numbers_contain",
                {"--delimiter", "e"},
                kRow1,
                "",
                "veltaron-calc: символ «e» не может разделять поля: он встречается в числах или строках\n" +
                    kTryHelp,
                2},
        RunCase{"sweep_of_one_point",
                {"--sweep", "1:2:1"},
                kRow1,
                "",
                "veltaron-calc: число точек --sweep должно быть целым от 2 до 999999999, а не «1»\n" +
                    kTryHelp,
                2},
        RunCase{"sweep_without_count",
                {"--sweep", "1:2"},
                kRow1,
                "",
                "veltaron-calc: диапазон --sweep задаётся как ОТ:ДО:N или ПАРАМЕТР:ОТ:ДО:N, а не «1:2»\n" +
                    kTryHelp,
                2},
        RunCase{"sweep_end_in_the_wrong_notation",
                {"--sweep", "1,5:2:3"},
                kRow1,
                "",
                "veltaron-calc: --sweep: '1,5" + std::string("' is not a valid floating point value\n") +
                    kTryHelp,
                2},
        RunCase{"sweep_with_load",
                {"--load", "1000", "--sweep", "1:2:3"},
                kRow1,
                "",
                "veltaron-calc: параметры --sweep и --load не сочетаются\n" + kTryHelp,
                2},
        RunCase{"load_in_the_wrong_notation",
                {"--load", "1,5"},
                kRow1,
                "",
                "veltaron-calc: сила --load: '1,5' is not a valid floating point value\n" + kTryHelp,
                2},
        RunCase{"load_beyond_the_range",
                {"--load=1E5000"},
                kRow1,
                "",
                "veltaron-calc: сила --load: '1E5000' is not a valid floating point value\n" + kTryHelp,
                2},
        RunCase{"load_without_its_force",
                {"--load"},
                kRow1,
                "",
                "veltaron-calc: параметру --load нужно значение\n" + kTryHelp,
                2},
        RunCase{
            "sweep_over_d2",
            {"--sweep", "d2:1:2:3"},
            kRow1,
            "",
            "veltaron-calc: --sweep: d2 не входит в формулу, кривой по нему нет; можно a, b, j1, j2, d1 или "
            "do\n" +
                kTryHelp,
            2},
        RunCase{"sweep_over_an_unknown_parameter",
                {"--sweep", "B:1:2:3"},
                kRow1,
                "",
                "veltaron-calc: --sweep: неизвестный параметр «B»; можно a, b, j1, j2, d1 или do\n" +
                    kTryHelp,
                2},
        RunCase{
            "sweep_of_five_parts",
            {"--sweep", "b:0:1:2:3"},
            kRow1,
            "",
            "veltaron-calc: диапазон --sweep задаётся как ОТ:ДО:N или ПАРАМЕТР:ОТ:ДО:N, а не «b:0:1:2:3»\n" +
                kTryHelp,
            2},
        RunCase{"sweep_with_optimum",
                {"--sweep", "1:2:3", "--optimum"},
                kRow1,
                "",
                "veltaron-calc: параметры --sweep и --optimum не сочетаются\n" + kTryHelp,
                2},
        RunCase{
            "delimiter_of_several_bytes",
            {"--delimiter", "¦"},
            kRow1,
            "",
            "veltaron-calc: разделитель полей должен быть одним байтом (символом ASCII) или словом tab, а не "
            "«¦»\n" +
                kTryHelp,
            2},
        RunCase{"no_threads",
                {"--threads", "0"},
                kRow1,
                "",
                "veltaron-calc: число потоков --threads должно быть целым от 1 до 1024, а не «0»\n" +
                    kTryHelp,
                2},
        RunCase{"threads_not_a_number",
                {"--threads=two"},
                kRow1,
                "",
                "veltaron-calc: число потоков --threads должно быть целым от 1 до 1024, а не «two»\n" +
                    kTryHelp,
                2},
        RunCase{"two_files",
                {"a", "b"},
                kRow1,
                "",
                "veltaron-calc: лишний операнд «b»: читается один файл\n" + kTryHelp,
                2},
        RunCase{"unreadable_file",
                {"/nonexistent/rows.tsv"},
                kRow1,
                "",
                "veltaron-calc: /nonexistent/rows.tsv: No such file or directory\n",
                2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Run, HelpAndVersionGoToStandardOutput)
{
    const Result help = Calc({"--optimum", "--help"}, "");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.empty());
    // clang-format on
    EXPECT_EQ(help.out.rfind("Использование: veltaron-calc [ПАРАМЕТР]... [ФАЙЛ]\n", 0), 0u) << help.out;
    for (const char* option : {"--delimiter", "--decimal-separator", "--optimum", "--load", "--sweep",
                               "--threads", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    const Result version = Calc({"--version"}, "");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.substr(0, version.out.find('\n')), "veltaron-calc (Велтарон) " VELTARON_VERSION);
}

// The optimum of the example's first row: the span and the value there, in
// the row's notation, after the row's own result.
TEST(Run, OptimumAppendsTheSpanAndItsValue)
{
    const long double span = *OptimalSpan(/*b*/ 100, /*j1*/ 100, /*j2*/ 50, /*d1*/ 100, /*do*/ 50);
    const long double there = SpindleStiffness(span, 100, 100, 50, 100, 50);
    ASSERT_LT(there, 0.0200144866365979L); // the example's span of 300 is longer than the best
    const Result r = Calc({"--optimum", "--decimal-separator", ","}, kHeader + "\n" + kRow1 + "\n" +
                                                                         "100\t50\t100\t90\t300\t0\t50\n" +
                                                                         "100\t50\t100\t90\t0\t100\t50\n");
    EXPECT_EQ(r.out, kHeader + "\tjшп\tоптимальное a\tjшп при оптимальном a\n" + kRow1 +
                         "\t0,0200144866365979\t" + FormatNumberText(span, ',') + "\t" +
                         FormatNumberText(there, ',') + "\n" +
                         "100\t50\t100\t90\t300\t0\t50\t0,01\t\t\n" + // b = 0: S does not depend on a
                         "100\t50\t100\t90\t0\t100\t50\t\t\t\n");
    EXPECT_EQ(r.err, "veltaron-calc: line 4: Floating point division by zero\n");
    EXPECT_EQ(r.status, 1);
}

// The curve over a of the example's first row: its end at a = 300 is the row
// itself, with the three parts of the value. (The other points' texts agree
// with the formula in exact rational arithmetic, rounded to 15 digits.)
TEST(Run, SweepWritesTheCurveOfEachRow)
{
    const Result r = Calc({"--sweep=0:300:4"}, kHeader + "\n" + kRow1 + "\n" + kRow1 + "\n");
    const std::string block =
        "0\t\t\t\t\n"
        "100\t0.0600072433182989\t0.04\t0.02\t7.24331829893781E-6\n"
        "200\t0.0275108649774484\t0.0225\t0.005\t1.08649774484067E-5\n"
        "300\t0.0200144866365979\t0.0177777777777778\t0.00222222222222222\t1.44866365978756E-5\n";
    EXPECT_EQ(r.out, "a\tjшп\tT1\tT2\tT3\n" + block + "\n" + block);
    // a = 0 lies outside the plot's domain, as in the window.
    EXPECT_EQ(r.err, "veltaron-calc: line 2: a = 0: вне области формулы, где a > 0\n"
                     "veltaron-calc: line 3: a = 0: вне области формулы, где a > 0\n");
    EXPECT_EQ(r.status, 1);
}

// A row that does not convert still gets its block, the spans with empty
// fields, so that the blocks and the rows stay aligned; its a is never read.
TEST(Run, SweepGivesAFailingRowItsBlockAndIgnoresItsA)
{
    const Result r = Calc({"--sweep", "250,5:300:2", "--decimal-separator", ","},
                          "100\t50\t100\t90\tx\t100\t50\n" + std::string("100\t50\t100\t90\t300\ty\t50\n") +
                              "100\t50\t100\t90\t300\t100\t50\n");
    const std::string block =
        "250,5\t0,0227775832982297\t0,0195776510850554\t0,00318723829785539\t1,26939153188885E-5\n"
        "300\t0,0200144866365979\t0,0177777777777778\t0,00222222222222222\t1,44866365978756E-5\n";
    EXPECT_EQ(r.out, block + "\n250,5\t\t\t\t\n300\t\t\t\t\n\n" + block);
    EXPECT_EQ(r.err, "veltaron-calc: line 2, b: 'y' is not a valid floating point value\n");
    EXPECT_EQ(r.status, 1);
}

// A sweep over a named: the same points and values as the sweep over a unnamed.
TEST(Run, SweepOverANamedIsTheSweepOverA)
{
    const std::string input = kHeader + "\n" + kRow1 + "\n" + kRow2 + "\n";
    for (const char* range : {"0:300:4", "-1E4932:1E4932:5", "600:100:11"}) {
        const Result unnamed = Calc({"--sweep", range}, input);
        const Result named = Calc({"--sweep", std::string("a:") + range}, input);
        EXPECT_EQ(named.out, unnamed.out) << range;
        EXPECT_EQ(named.err, unnamed.err) << range;
        EXPECT_EQ(named.status, unnamed.status) << range;
    }
}

// Ends of opposite signs near the largest value: the step overflows, the points do not.
TEST(Run, SweepOverTheWholeRangeHasExactEnds)
{
    const Result r = Calc({"--sweep=-1E4932:1E4932:3"}, kRow1 + "\n");
    EXPECT_EQ(r.out, "-1E4932\t\t\t\t\n0\t\t\t\t\n1E4932\t\t\t\t\n");
    EXPECT_EQ(r.err, "veltaron-calc: line 1: a = -1E4932: вне области формулы, где a > 0\n");
    EXPECT_EQ(r.status, 1);
}

// The sweep's output has one line end, the first non-empty line's.
TEST(Run, SweepWritesEveryLineWithTheLineEndOfTheInput)
{
    const Result r = Calc({"--sweep=300:300:2"}, kHeader + "\r\n" + kRow1 + "\r\n" + kRow1 + "\n");
    const std::string point = "300\t0.0200144866365979\t0.0177777777777778\t0.00222222222222222\t"
                              "1.44866365978756E-5\r\n";
    EXPECT_EQ(r.out, "a\tjшп\tT1\tT2\tT3\r\n" + point + point + "\r\n" + point + point);
    EXPECT_EQ(r.status, 0);
}

} // namespace
