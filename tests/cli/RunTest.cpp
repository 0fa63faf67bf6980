// The program from its arguments and input to its output, errors and exit
// status, run in-process on memory streams: rows, numbers and their texts.

#include "RunSupport.h"

#include "calc/NumberText.h"
#include "calc/OptimalSpan.h"
#include "calc/Stiffness.h"

using namespace run_test;

namespace {

TEST_P(RunTableTest, OutputErrorsAndStatus)
{
    const RunCase& c = GetParam();
    const Result r = Calc(c.arguments, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
}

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
        // The chosen delimiter, although the line has a tab: a tab in a cell
        // would shift the table's columns, so the row is refused.
        RunCase{"delimiter_option_overrides",
                {"--delimiter", ";"},
                "100;50;100;9\t0;300;100;50\n",
                "100;50;100;9\t0;300;100;50;\n",
                "veltaron-calc: line 1, d2: в поле табуляция: в ячейке таблицы её быть не может\n",
                1},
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
                "veltaron-calc: line 2, b: '1 2" + kNotANumber +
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
                "veltaron-calc: line 2, b: 'x6" + kNotANumber + "veltaron-calc: line 3, j1: 'x1" +
                    kNotANumber + "veltaron-calc: line 4, j2: 'x2" + kNotANumber +
                    "veltaron-calc: line 5, d1: 'x3" + kNotANumber + "veltaron-calc: line 6, do: 'x7" +
                    kNotANumber,
                1},
        RunCase{"a_second_header_is_a_failing_row",
                {},
                kHeader + "\n" + kHeader + "\n",
                kHeader + "\tjшп\n" + kHeader + "\t\n",
                "veltaron-calc: line 2, a: 'a" + kNotANumber,
                1},
        RunCase{"short_rows_padded_to_seven_fields",
                {},
                "100\t50\n",
                "100\t50\t\t\t\t\t\t\n",
                "veltaron-calc: line 1, a: '" + kNotANumber,
                1},
        RunCase{"point_refused_with_the_comma_separator",
                {"--decimal-separator", ","},
                "100\t50\t100\t90\t300\t1.5\t50\n",
                "100\t50\t100\t90\t300\t1.5\t50\t\n",
                "veltaron-calc: line 1, b: '1.5" + kNotANumber,
                1},
        RunCase{"a_field_quoted_with_its_spaces",
                {},
                "100\t50\t100\t90\t300\t 1 2\t50\n",
                "100\t50\t100\t90\t300\t 1 2\t50\t\n",
                "veltaron-calc: line 1, b: ' 1 2" + kNotANumber,
                1},
        // A first row with a typo is a variant that fails, not a header.
        RunCase{"first_row_with_a_typo_fails_as_a_row",
                {},
                "1OO\t50\t100\t90\t300\t100\t50\n" + kRow1 + "\n",
                "1OO\t50\t100\t90\t300\t100\t50\t\n" + kRow1 + "\t0.0200144866365979\n",
                "veltaron-calc: line 1, j1: '1OO" + kNotANumber,
                1},
        RunCase{"first_row_with_a_decimal_comma_fails_as_a_row",
                {},
                "10,0;50;100;90;300;100;50\n",
                "10,0;50;100;90;300;100;50;\n",
                "veltaron-calc: line 1, j1: '10,0" + kNotANumber,
                1},
        RunCase{"first_row_with_an_empty_j1_fails_as_a_row",
                {},
                "\t50\t100\t90\t300\t100\t50\n",
                "\t50\t100\t90\t300\t100\t50\t\n",
                "veltaron-calc: line 1, j1: '" + kNotANumber,
                1},
        RunCase{"first_row_with_a_j1_out_of_range_fails_as_a_row",
                {},
                "1E5000\t50\t100\t90\t300\t100\t50\n",
                "1E5000\t50\t100\t90\t300\t100\t50\t\n",
                "veltaron-calc: line 1, j1: '1E5000" + kNotANumber,
                1},
        RunCase{"header_of_other_names",
                {"--decimal-separator", ","},
                "Жёсткость 1;Жёсткость 2;d1;;a;b;do\n100;50;100;90;300;100;50\n",
                "Жёсткость 1;Жёсткость 2;d1;;a;b;do;jшп\n100;50;100;90;300;100;50;0,0200144866365979\n",
                "",
                0},
        RunCase{"line_of_empty_fields_is_a_failing_row",
                {},
                "\t\t\t\t\t\t\n",
                "\t\t\t\t\t\t\t\n",
                "veltaron-calc: line 1, a: '" + kNotANumber,
                1},
        // Old spreadsheet exports end lines in a lone CR; the output keeps it.
        RunCase{"lone_cr_ends_a_line",
                {},
                kHeader + "\r" + kRow1 + "\r" + kRow3 + "\r",
                kHeader + "\tjшп\r" + kRow1 + "\t0.0200144866365979\r" + kRow3 + "\t0.0377922644143757\r",
                "",
                0},
        RunCase{"bom_alone_is_an_empty_input", {}, "\xEF\xBB\xBF", "", "", 0},
        // The optimum overflows where jшп does not: jшп stays, the optimum's fields are empty.
        RunCase{"optimum_that_cannot_be_computed_keeps_the_rows_value",
                {"--optimum"},
                "100\t50\t100\t90\t300\t1E-4931\t50\n" + kRow1 + "\n",
                "100\t50\t100\t90\t300\t1E-4931\t50\t0.01\t\t\n" + kRow1 + "\t0.0200144866365979\t" +
                    FormatNumberText(*OptimalSpan(100, 100, 50, 100, 50), '.') + "\t" +
                    FormatNumberText(
                        SpindleStiffness(*OptimalSpan(100, 100, 50, 100, 50), 100, 100, 50, 100, 50), '.') +
                    "\n",
                "veltaron-calc: line 1: оптимальное a не вычисляется: Floating point overflow\n",
                1},
        // Messages show no raw control character and no more than a readable start of a long field.
        RunCase{"control_characters_escaped_in_messages",
                {"--delimiter", ";"},
                "100;50;100;90;300;1\x1B\x01\x7F;50\n",
                "100;50;100;90;300;1\x1B\x01\x7F;50;\n",
                "veltaron-calc: line 1, b: '1\\x1B\\x01\\x7F" + kNotANumber,
                1},
        RunCase{"long_field_quoted_in_part_with_its_length",
                {},
                "100\t50\t100\t90\t300\tx" + Repeated("я", 100) + "\t50\n",
                "100\t50\t100\t90\t300\tx" + Repeated("я", 100) + "\t50\t\n",
                "veltaron-calc: line 1, b: 'x" + Repeated("я", 29) +
                    "…' is not a valid floating point value (в поле 201 байт)\n",
                1},
        // The load: y, θ₁ and θ after jшп. With b = 0 both tilts are P / (j1 a) = 1/30, y = P / j1.
        RunCase{"load_after_the_rows_value",
                {"--load", "1000"},
                kHeader + "\n100\t50\t100\t90\t300\t0\t50\n",
                kHeader + "\tjшп\ty\tθ₁\tθ\n100\t50\t100\t90\t300\t0\t50\t0.01\t10\t0.0333333333333333"
                          "\t0.0333333333333333\n",
                "",
                0},
        RunCase{"load_of_the_other_way_in_the_rows_notation",
                {"--decimal-separator", ",", "--load=-2,5"},
                "100;50;100;90;300;0;50\n",
                "100;50;100;90;300;0;50;0,01;-0,025;-8,33333333333333E-5;-8,33333333333333E-5\n",
                "",
                0},
        RunCase{"no_load", {"--load", "0"}, kRow1 + "\n", kRow1 + "\t0.0200144866365979\t0\t0\t0\n", "", 0},
        // b = 0 has no optimum: its five fields are empty, and that is no failure.
        RunCase{"load_with_optimum_names_its_eight_columns",
                {"--optimum", "--load", "1000"},
                kHeader + "\n100\t50\t100\t90\t300\t0\t50\n",
                kHeader +
                    "\tjшп\ty\tθ₁\tθ\tоптимальное a\tjшп при оптимальном a\ty при оптимальном a"
                    "\tθ₁ при оптимальном a\tθ при оптимальном a\n100\t50\t100\t90\t300\t0\t50\t0.01\t10"
                    "\t0.0333333333333333\t0.0333333333333333\t\t\t\t\t\n",
                "",
                0},
        // jшп = 1E10 stands; P jшп overflows. With b = 1E-4931 the optimum overflows too: one message.
        RunCase{"load_that_overflows_keeps_the_rows_value",
                {"--load", "1E4932", "--optimum"},
                "1E-10\t50\t100\t90\t300\t0\t50\n1E-10\t50\t100\t90\t300\t1E-4931\t50\n" + kRow1 + "\n",
                "1E-10\t50\t100\t90\t300\t0\t50\t10000000000\t\t\t\t\t\t\t\t\n"
                "1E-10\t50\t100\t90\t300\t1E-4931\t50\t10000000000\t\t\t\t\t\t\t\t\n" +
                    kRow1 +
                    "\t0.0200144866365979\t2.00144866365979E4930\t6.67753164411507E4927"
                    "\t6.68296413283928E4927\t" +
                    FormatNumberText(*OptimalSpan(100, 100, 50, 100, 50), '.') + "\t" +
                    FormatNumberText(
                        SpindleStiffness(*OptimalSpan(100, 100, 50, 100, 50), 100, 100, 50, 100, 50), '.') +
                    "\t1.05472169698778E4930\t4.11615673585824E4926\t4.17048162310028E4926\n",
                "veltaron-calc: line 1: y, θ₁ и θ не вычисляются: Floating point overflow\n"
                "veltaron-calc: line 2: y, θ₁ и θ не вычисляются: Floating point overflow; оптимальное a не "
                "вычисляется: Floating point overflow\n",
                1},
        RunCase{"failing_row_with_load_and_optimum_empties_all_nine_fields",
                {"--load", "1", "--optimum"},
                "1\t1\t1\t1\t1\t1\t1\n",
                "1\t1\t1\t1\t1\t1\t1\t\t\t\t\t\t\t\t\t\n",
                "veltaron-calc: line 1: Floating point division by zero\n",
                1},
        // The sweep over b: its column is never read ("x"); b = 0 leaves 1 / j1, b = 100 is the row
        // itself, b = 200 has T1 = 500² / (j1 a²) and T2 = 200² / (j2 a²), T3 five times the row's.
        RunCase{"sweep_over_b",
                {"--sweep", "b:0:200:3"},
                kHeader + "\n100\t50\t100\t90\t300\tx\t50\n",
                "b\tjшп\tT1\tT2\tT3\n0\t0.01\t0.01\t0\t0\n"
                "100\t0.0200144866365979\t0.0177777777777778\t0.00222222222222222\t1.44866365978756E-5\n"
                "200\t0.036739099849656\t0.0277777777777778\t0.00888888888888889\t7.24331829893781E-5\n",
                "",
                0},
        // do = 0: T3 = b² (a + b) 64 / (60000 π d1⁴); do = d1 is outside the domain.
        RunCase{"sweep_over_do_up_to_d1",
                {"--sweep=do:0:100:3"},
                kRow1 + "\n",
                "0\t0.0200135812218105\t0.0177777777777778\t0.00222222222222222\t1.35812218105084E-5\n"
                "50\t0.0200144866365979\t0.0177777777777778\t0.00222222222222222\t1.44866365978756E-5\n"
                "100\t\t\t\t\n",
                "veltaron-calc: line 1: do = 100: вне области формулы, где 0 ≤ do < 100\n",
                1},
        RunCase{"sweep_over_d1_from_below_the_bore",
                {"--sweep=d1:0:100:3", "--decimal-separator=,"},
                kRow1 + "\n",
                "0\t\t\t\t\n50\t\t\t\t\n"
                "100\t0,0200144866365979\t0,0177777777777778\t0,00222222222222222\t1,44866365978756E-5\n",
                "veltaron-calc: line 1: d1 = 0: вне области формулы, где d1 > 50\n",
                1},
        RunCase{"sweep_domain_in_the_rows_notation",
                {"--sweep=d1:0:50,5:2", "--decimal-separator=,"},
                "100\t50\t100\t90\t300\t100\t50,5\n",
                "0\t\t\t\t\n50,5\t\t\t\t\n",
                "veltaron-calc: line 1: d1 = 0: вне области формулы, где d1 > 50,5\n",
                1},
        RunCase{"sweep_over_j1_from_below_zero",
                {"--sweep=j1:-100:100:3"},
                kRow1 + "\n",
                "-100\t\t\t\t\n0\t\t\t\t\n"
                "100\t0.0200144866365979\t0.0177777777777778\t0.00222222222222222\t1.44866365978756E-5\n",
                "veltaron-calc: line 1: j1 = -100: вне области формулы, где j1 > 0\n",
                1},
        RunCase{"empty_file_name_is_a_missing_file",
                {""},
                kRow1,
                "",
                "veltaron-calc: «»: No such file or directory\n",
                2},
        RunCase{"stdin_by_dash_after_the_end_of_options",
                {"--", "-"},
                kRow1,
                kRow1 + "\t0.0200144866365979\n",
                "",
                0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
