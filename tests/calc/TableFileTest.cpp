#include "calc/TableFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

bool SameBits(long double x, long double y) { return std::memcmp(&x, &y, 10) == 0; }

std::vector<TableFileRow> ReadAll(std::string_view bytes, char current, TableReadReport* report = nullptr,
                                  std::size_t maxRead = static_cast<std::size_t>(-1))
{
    MemorySource source(bytes, maxRead);
    std::vector<TableFileRow> rows;
    const TableReadReport r =
        ReadTableRows(source, current, [&](TableFileRow&& row) { rows.push_back(row); });
    if (report)
        *report = r;
    return rows;
}

// A table read back from its file, the way the window opens one.
ResultsTable Reopened(const std::string& bytes, char current)
{
    ResultsTable table;
    table.Start();
    MemorySource source(bytes, 7); // small reads: lines cut anywhere
    const TableReadReport report = ReadTableRows(
        source, current, [&](TableFileRow&& row) { table.Append(std::move(row.variant), row.separator); });
    EXPECT_EQ(report.failedLines, 0u);
    return table;
}

// Rows typed under both separators (integers, fractions, exponents, a
// trailing separator, a d2 that is no number, results with and without a
// separator) come back with every cell text and every value bit for bit,
// whichever separator the reading side has.
TEST(TableFile, RoundTripKeepsCellsAndValuesAcrossSeparators)
{
    struct Typed {
        FieldTexts fields;
        char separator;
    };
    const std::vector<Typed> typed{
        {{"100", "50", "100", "90", "300", "100", "50"}, ','},
        {{"100", "50", "100", "90", "300", "100", "50"}, '.'},
        {{"7,25", "50", "1,5E2", "что угодно, да.", "300,", "100", "50"}, ','},
        {{"1E3", "7.25", "40", "", "123.456", "77", "60"}, '.'},
        {{"1E4900", "1", "2", "", "1", "0", "1"}, ','},
        {{"3", "3", "3", "3", "3", "0", "0"}, ','},
    };
    ResultsTable original;
    original.Start();
    for (const Typed& row : typed)
        original.Add(row.fields, row.separator);

    StringSink file;
    WriteTable(original, file);
    EXPECT_EQ(file.text.substr(0, file.text.find('\n') + 1), "j1\tj2\td1\td2\ta\tb\tdo\tjшп\n");

    for (char current : {',', '.'}) {
        SCOPED_TRACE(std::string("reading with ") + current);
        const ResultsTable back = Reopened(file.text, current);
        ASSERT_EQ(back.RowCounter(), original.RowCounter());
        for (int row = 0; row <= original.RowCounter(); ++row)
            for (int col = 0; col < ResultsTable::ColCount; ++col)
                EXPECT_EQ(back.Cell(col, row), original.Cell(col, row)) << "cell " << col << ", " << row;
        for (int row = 1; row <= original.RowCounter(); ++row)
            EXPECT_TRUE(SameBits(back.Values(row)->value, original.Values(row)->value)) << "row " << row;
        EXPECT_EQ(back.MaximumText(current), original.MaximumText(current));
    }
}

struct SeparatorCase {
    ParameterTexts fields;
    std::string_view result;
    char current;
    char expected;
};

class RowSeparator : public testing::TestWithParam<SeparatorCase> {};

TEST_P(RowSeparator, IsTheOneTheRowsTextsName)
{
    const SeparatorCase& c = GetParam();
    EXPECT_EQ(RowDecimalSeparator(c.fields, c.result, c.current), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    TableFile, RowSeparator,
    testing::Values(SeparatorCase{{"1", "1", "1", "1", "1,5", "1", "1"}, "", '.', ','},
                    SeparatorCase{{"1.5", "1", "1", "1", "1", "1", "1"}, "0,5", ',', '.'},
                    // d2 is any text: its comma says nothing
                    SeparatorCase{{"1", "1", "1", "a, b.", "1", "1", "1"}, "0,02", '.', ','},
                    SeparatorCase{{"1", "1", "1", "a, b.", "1", "1", "1"}, "", '.', '.'},
                    SeparatorCase{{"1", "1", "1", "1", "1", "1", "1"}, "1E-4900", ',', ','}));

// What veltaron-calc and spreadsheets write opens too; failures keep their
// line numbers and the Add command's message.
TEST(TableFile, ReadsOtherWritersTables)
{
    struct Case {
        const char* name;
        std::string bytes;
        char current;
        std::vector<std::uint64_t> rowLines;
        std::vector<std::pair<std::uint64_t, std::string>> failures; // line, reason
    };
    const std::vector<Case> cases{
        {"spreadsheet, semicolons, decimal comma, BOM, CRLF",
         "\xEF\xBB\xBFj1;j2;d1;d2;a;b;do\r\n100;50;100;90;300,5;100;50\r\n\r\n1;1;1;1;1;1;1\r\n",
         '.',
         {2},
         {{4, "Floating point division by zero"}}},
        {"commas, decimal point, no header",
         "100,50,100,90,300.5,100,50\n200,100,80,,250,80,40",
         ',',
         {1, 2},
         {}},
        {"veltaron-calc's output with a failed row",
         "j1\tj2\td1\td2\ta\tb\tdo\tjшп\n100\t50\t100\t90\t300\t100\t50\t0."
         "0200144866365979\nx\t1\t1\t1\t1\t1\t1\t\n",
         '.',
         {2},
         {{3, "'x' is not a valid floating point value"}}},
        {"too few fields",
         "100\t50\t100\t90\t300\n",
         '.',
         {},
         {{1, "'' is not a valid floating point value"}}},
        {"both separators in one row",
         "100\t50\t100\t90\t300\t100\t50\n1,5\t1\t1\t1\t1.5\t1\t1\n",
         '.',
         {1},
         {{2, "'1,5' is not a valid floating point value"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableReadReport report;
        const std::vector<TableFileRow> rows = ReadAll(c.bytes, c.current, &report, 5);
        std::vector<std::uint64_t> lines;
        for (const TableFileRow& row : rows)
            lines.push_back(row.line);
        EXPECT_EQ(lines, c.rowLines);
        ASSERT_EQ(report.failures.size(), c.failures.size());
        EXPECT_EQ(report.failedLines, c.failures.size());
        for (std::size_t i = 0; i < c.failures.size(); ++i) {
            EXPECT_EQ(report.failures[i].line, c.failures[i].first);
            EXPECT_EQ(report.failures[i].reason, c.failures[i].second);
        }
    }
}

TEST(TableFile, ExactValuesFromAnyNotation)
{
    const std::vector<TableFileRow> rows = ReadAll("1;2;3;4;300,5;100;50,25\n", '.');
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].separator, ',');
    EXPECT_EQ(rows[0].variant.parameters.a, 300.5L);
    EXPECT_EQ(rows[0].variant.parameters.do_, 50.25L);
    EXPECT_EQ(rows[0].variant.fieldTexts[kAColumn], "300,5");
}

TEST(TableFile, NulByteMeansNotText)
{
    try {
        ReadAll(std::string("j1\tj2\n1\t2\0\t3\n", 14), '.');
        FAIL() << "no ENotText";
    } catch (const ENotText& failure) {
        EXPECT_EQ(failure.line, 2u);
    }
}

// Every failure is counted; the report keeps the first ones.
TEST(TableFile, ManyFailuresAreCountedNotAllKept)
{
    std::string bytes = TableHeaderLine();
    for (int i = 0; i < 1000; ++i)
        bytes += "x\t1\t1\t1\t1\t1\t1\n";
    TableReadReport report;
    EXPECT_TRUE(ReadAll(bytes, '.', &report).empty());
    EXPECT_EQ(report.failedLines, 1000u);
    EXPECT_EQ(report.failures.size(), TableReadReport::kKeptFailures);
    EXPECT_EQ(report.failures.front().line, 2u);
}

} // namespace

namespace {
// A recovery file cut in the middle of its last row: that row is no variant.
TEST(TableFile, TornLastLineIsLeftOutWhenAsked)
{
    const std::string bytes =
        TableHeaderLine() + "100\t50\t100\t90\t300\t100\t50\t0.02\n100\t50\t100\t90\t300\t100\t5";
    MemorySource torn(bytes);
    std::vector<std::uint64_t> lines;
    const TableReadReport report = ReadTableRows(
        torn, '.', [&](TableFileRow&& row) { lines.push_back(row.line); }, true);
    EXPECT_EQ(lines, std::vector<std::uint64_t>{2});
    EXPECT_EQ(report.failedLines, 0u);
    EXPECT_EQ(ReadAll(bytes, '.').size(), 2u); // an ordinary file's last line needs no line end
}
} // namespace
