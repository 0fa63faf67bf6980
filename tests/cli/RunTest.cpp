// The program from its arguments and input to its output, errors and exit
// status, run in-process on memory streams.

#include "cli/Run.h"
#include "calc/NumberText.h"
#include "calc/OptimalSpan.h"
#include "calc/Stiffness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Result {
    std::string out, err;
    int status;
};

Result Calc(const std::vector<std::string>& arguments, const std::string& input)
{
    MemorySource in(input);
    StringSink out, err;
    const int status = RunCalc(arguments, in, out, err);
    return {out.text, err.text, status};
}

struct RunCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input, out, err;
    int status;
};

class RunTableTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunTableTest, OutputErrorsAndStatus)
{
    const RunCase& c = GetParam();
    const Result r = Calc(c.arguments, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
}

// The three Adds of the window's example, as its Ctrl+C copies them.
const std::string kRow1 = "100\t50\t100\t90\t300\t100\t50";
const std::string kRow2 = "200\t100\t80\t\t250\t80\t40";
const std::string kRow3 = "50\t50\t100\t\t300\t100\t50";
const std::string kHeader = "j1\tj2\td1\td2\ta\tb\tdo";
const std::string kNotANumber = "' is not a valid floating point value\n";

// clang-format off: one case a line or two, as a table reads
INSTANTIATE_TEST_SUITE_P(
    Rows, RunTableTest,
    ::testing::Values(
        RunCase{"three_rows",
                {},
                kRow1 + "\n" + kRow2 + "\n" + kRow3 + "\n",
                kRow1 + "\t0.0200144866365979\n" + kRow2 + "\t0.00975467417998945\n" + kRow3 +
                    "\t0.0377922644143757\n",
                "",
                0},
        RunCase{"header_copied_and_its_result_column_named",
                {},
                kHeader + "\n" + kRow1 + "\n",
                kHeader + "\tjшп\n" + kRow1 + "\t0.0200144866365979\n",
                "",
                0},
        // The table's own copy, whole columns: header and old results replaced by new ones.
        RunCase{"eighth_column_replaced",
                {"--decimal-separator", ","},
                kHeader + "\tjшп\n" + kRow1 + "\t0,5\n",
                kHeader + "\tjшп\n" + kRow1 + "\t0,0200144866365979\n",
                "",
                0},
        RunCase{"fields_past_the_eighth_dropped",
                {},
                kRow1 + "\tx\ty\tz\n",
                kRow1 + "\t0.0200144866365979\n",
                "",
                0},
        RunCase{"crlf_kept_per_line",
                {},
                kHeader + "\r\n" + kRow1 + "\r\n\r\n" + kRow2 + "\n",
                kHeader + "\tjшп\r\n" + kRow1 + "\t0.0200144866365979\r\n\r\n" + kRow2 +
                    "\t0.00975467417998945\n",
                "",
                0},
        RunCase{"bom_skipped",
                {},
                "\xEF\xBB\xBF" + kHeader + "\n" + kRow1,
                kHeader + "\tjшп\n" + kRow1 + "\t0.0200144866365979\n",
                "",
                0},
        RunCase{"empty_lines_copied_and_the_header_is_the_first_non_empty_line",
                {},
                "\n\n" + kHeader + "\n\n" + kRow1 + "\n\n",
                "\n\n" + kHeader + "\tjшп\n\n" + kRow1 + "\t0.0200144866365979\n\n",
                "",
                0},
        RunCase{"semicolons_with_decimal_commas",
                {"--decimal-separator=,"},
                "j1;j2;d1;d2;a;b;do\n100,0;50;100;90,5;3E2;100;50\n",
                "j1;j2;d1;d2;a;b;do;jшп\n100,0;50;100;90,5;3E2;100;50;0,0200144866365979\n",
                "",
                0},
        RunCase{"commas_with_decimal_points",
                {},
                "100.0,50,100,90,300,100,50.\n",
                "100.0,50,100,90,300,100,50.,0.0200144866365979\n",
                "",
                0},
        RunCase{"tab_before_semicolon_and_comma",
                {"--decimal-separator", ","},
                "100\t50\t100\t9;0,5\t300\t100\t50\n",
                "100\t50\t100\t9;0,5\t300\t100\t50\t0,0200144866365979\n",
                "",
                0},
        RunCase{"delimiter_option_overrides",
                {"--delimiter", ";"},
                "100;50;100;9\t0;300;100;50\n",
                "100;50;100;9\t0;300;100;50;0.0200144866365979\n",
                "",
                0},
        RunCase{"delimiter_by_abbreviation_and_word",
                {"--delim=tab"},
                kRow1 + "\n",
                kRow1 + "\t0.0200144866365979\n",
                "",
                0},
        RunCase{"d2_never_converted",
                {},
                "100\t50\t100\tкакой угодно текст\t300\t100\t50\n",
                "100\t50\t100\tкакой угодно текст\t300\t100\t50\t0.0200144866365979\n",
                "",
                0},
        RunCase{"texts_kept_as_typed",
                {"--decimal-separator", ","},
                "0100\t50\t100\t90\t300\t100,\t50\n",
                "0100\t50\t100\t90\t300\t100,\t50\t0,0200144866365979\n",
                "",
                0},
        // A failing row keeps its texts, gets an empty result and a message; the rest go on.
        RunCase{"failures_reported_by_line_and_the_rest_computed",
                {},
                kRow1 + "\n" + "100\t50\t100\t90\t300\t1 2\t50\n" + "1\t1\t1\t1\t1\t1\t1\n" +
                    "0\t0\t0\t0\t0\t0\t0\n" + "100\t50\t1E1300\t90\t300\t100\t50\n" + kRow3 + "\n",
                kRow1 + "\t0.0200144866365979\n" + "100\t50\t100\t90\t300\t1 2\t50\t\n" +
                    "1\t1\t1\t1\t1\t1\t1\t\n" + "0\t0\t0\t0\t0\t0\t0\t\n" +
                    "100\t50\t1E1300\t90\t300\t100\t50\t\n" + kRow3 + "\t0.0377922644143757\n",
                "veltaron-calc: line 2: '1 2" + kNotANumber +
                    "veltaron-calc: line 3: Floating point division by zero\n" +
                    "veltaron-calc: line 4: Invalid floating point operation\n" +
                    "veltaron-calc: line 5: Floating point overflow\n",
                1},
        // a, b, j1, j2, d1, do: the window's order, so the same text is quoted.
        RunCase{"first_failing_field_in_the_windows_order",
                {},
                "x1\tx2\tx3\t\tx5\tx6\tx7\n" + std::string("x1\tx2\tx3\t\t5\tx6\tx7\n") +
                    "x1\tx2\tx3\t\t5\t6\tx7\n" + "1\tx2\tx3\t\t5\t6\tx7\n" + "1\t2\tx3\t\t5\t6\tx7\n" +
                    "1\t2\t3\t\t5\t6\tx7\n",
                "x1\tx2\tx3\t\tx5\tx6\tx7\tjшп\n" + std::string("x1\tx2\tx3\t\t5\tx6\tx7\t\n") +
                    "x1\tx2\tx3\t\t5\t6\tx7\t\n" + "1\tx2\tx3\t\t5\t6\tx7\t\n" + "1\t2\tx3\t\t5\t6\tx7\t\n" +
                    "1\t2\t3\t\t5\t6\tx7\t\n",
                "veltaron-calc: line 2: 'x6" + kNotANumber + "veltaron-calc: line 3: 'x1" + kNotANumber +
                    "veltaron-calc: line 4: 'x2" + kNotANumber + "veltaron-calc: line 5: 'x3" + kNotANumber +
                    "veltaron-calc: line 6: 'x7" + kNotANumber,
                1},
        RunCase{"a_second_header_is_a_failing_row",
                {},
                kHeader + "\n" + kHeader + "\n",
                kHeader + "\tjшп\n" + kHeader + "\t\n",
                "veltaron-calc: line 2: 'a" + kNotANumber,
                1},
        RunCase{"short_rows_padded_to_seven_fields",
                {},
                "100\t50\n",
                "100\t50\t\t\t\t\t\t\n",
                "veltaron-calc: line 1: '" + kNotANumber,
                1},
        RunCase{"point_refused_with_the_comma_separator",
                {"--decimal-separator", ","},
                "100\t50\t100\t90\t300\t1.5\t50\n",
                "100\t50\t100\t90\t300\t1.5\t50\t\n",
                "veltaron-calc: line 1: '1.5" + kNotANumber,
                1},
        RunCase{"a_field_quoted_with_its_spaces",
                {},
                "100\t50\t100\t90\t300\t 1 2\t50\n",
                "100\t50\t100\t90\t300\t 1 2\t50\t\n",
                "veltaron-calc: line 1: ' 1 2" + kNotANumber,
                1},
        RunCase{"stdin_by_dash_after_the_end_of_options",
                {"--", "-"},
                kRow1,
                kRow1 + "\t0.0200144866365979\n",
                "",
                0}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string kTryHelp = "По команде «veltaron-calc --help» можно получить дополнительную информацию.\n";

INSTANTIATE_TEST_SUITE_P(
    UsageErrors, RunTableTest,
    ::testing::Values(
        RunCase{
            "comma_twice",
            {"--delimiter", ",", "--decimal-separator", ","},
            kRow1,
            "",
            "veltaron-calc: разделитель полей «,» совпадает с десятичным разделителем: числа нельзя было бы "
            "отделить друг от друга\n" +
                kTryHelp,
            2},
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
                "veltaron-calc: диапазон --sweep задаётся как ОТ:ДО:N, а не «1:2»\n" + kTryHelp,
                2},
        RunCase{"sweep_end_in_the_wrong_notation",
                {"--sweep", "1,5:2:3"},
                kRow1,
                "",
                "veltaron-calc: --sweep: '1,5" + std::string("' is not a valid floating point value\n") +
                    kTryHelp,
                2},
        RunCase{"sweep_with_optimum",
                {"--sweep", "1:2:3", "--optimum"},
                kRow1,
                "",
                "veltaron-calc: параметры --sweep и --optimum не сочетаются\n" + kTryHelp,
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
    for (const char* option :
         {"--delimiter", "--decimal-separator", "--optimum", "--sweep", "--help", "--version"})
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
    EXPECT_EQ(r.err, "veltaron-calc: line 2: a = 0: Floating point division by zero\n"
                     "veltaron-calc: line 3: a = 0: Floating point division by zero\n");
    EXPECT_EQ(r.status, 1);
}

TEST(Run, SweepSkipsARowThatDoesNotConvertAndIgnoresItsA)
{
    const Result r = Calc({"--sweep", "250,5:300:2", "--decimal-separator", ","},
                          "100\t50\t100\t90\tx\t100\t50\n" + std::string("100\t50\t100\t90\t300\ty\t50\n"));
    EXPECT_EQ(r.out,
              "250,5\t0,0227775832982297\t0,0195776510850554\t0,00318723829785539\t1,26939153188885E-5\n"
              "300\t0,0200144866365979\t0,0177777777777778\t0,00222222222222222\t1,44866365978756E-5\n");
    EXPECT_EQ(r.err, "veltaron-calc: line 2: 'y' is not a valid floating point value\n");
    EXPECT_EQ(r.status, 1);
}

} // namespace
