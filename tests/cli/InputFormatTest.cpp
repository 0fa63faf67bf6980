// What veltaron-calc reads besides the table's own tab-separated UTF-8:
// quoted CSV, UTF-16 and Windows-1251 text, cells that the table cannot
// hold, lines over the limit, NUL bytes; and a variant without a curve. Each
// input gives the same bytes on one thread and on several, in small blocks.

#include "calc/LineReader.h"
#include "cli/Run.h"
#include "tests/calc/Utf16Bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::string out, err;
    int status;
    bool operator==(const Outcome& other) const
    {
        return out == other.out && err == other.err && status == other.status;
    }
};

void PrintTo(const Outcome& outcome, std::ostream* os)
{
    *os << "out «" << outcome.out.substr(0, 300) << "», err «" << outcome.err << "», status "
        << outcome.status;
}

Outcome Calc(std::vector<std::string> arguments, const std::string& input, unsigned threads = 1,
             std::size_t block = 0, std::size_t read = static_cast<std::size_t>(-1))
{
    arguments.push_back("--threads=" + std::to_string(threads));
    MemorySource in(input, read);
    StringSink out, err;
    RunTuning tuning;
    tuning.blockBytes = block;
    const int status = RunCalc(arguments, in, out, err, tuning);
    return {out.text, err.text, status};
}

struct FormatCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input, out, err;
    int status;
};

class InputFormat : public ::testing::TestWithParam<FormatCase> {};

constexpr std::size_t kLimit = 1024 * 1024;       // the longest line read, as --help says
const std::string kValue1 = "0.0200144866365979"; // 100 50 100 90 300 100 50
const std::string kValue1Comma = "0,0200144866365979";
const std::string kTabInCell = "в поле табуляция: в ячейке таблицы её быть не может";
const std::string kLineEndInCell = "в поле перевод строки: в ячейке таблицы его быть не может";

TEST_P(InputFormat, SameOutputOnOneThreadAndOnSeveral)
{
    const FormatCase& c = GetParam();
    const Outcome one = Calc(c.arguments, c.input);
    EXPECT_EQ(one.out, c.out);
    EXPECT_EQ(one.err, c.err);
    EXPECT_EQ(one.status, c.status);
    for (std::size_t block : {1u, 5u, 64u})
        for (std::size_t read : {1u, 7u, 1u << 20})
            EXPECT_EQ(Calc(c.arguments, c.input, 2, block, read), one)
                << "block " << block << ", read " << read;
}

// clang-format off: one case a few lines, as a table reads
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFormat,
    ::testing::Values(
        // A tab or a line end in a cell would shift the columns of the table's
        // file: such a row is refused, naming its line and field, and the rows
        // after it keep their columns.
        FormatCase{"tab_in_a_semicolon_cell_refused",
                   {},
                   "j1;j2;d1;d2;a;b;do\n100;50;100;90\t120;300;30;50\n100;50;100;90;300;100;50\n",
                   "j1;j2;d1;d2;a;b;do;jшп\n100;50;100;90\t120;300;30;50;\n100;50;100;90;300;100;50;" +
                       kValue1 + "\n",
                   "veltaron-calc: line 2, d2: " + kTabInCell + "\n",
                   1},
        FormatCase{"quoted_line_end_in_a_cell_refused_and_the_next_rows_aligned",
                   {},
                   "100,50,100,\"9\r\n0\",300,100,50\r\n100,50,100,90,300,100,50\r\n",
                   "100,50,100,\"9\r\n0\",300,100,50,\r\n100,50,100,90,300,100,50," + kValue1 + "\r\n",
                   "veltaron-calc: line 1, d2: " + kLineEndInCell + "\n",
                   1},
        // RFC 4180 quoting: "1,5" holds the delimiter, "" is a quote; the
        // output quotes only where a field needs it, results too.
        FormatCase{"quoted_decimal_commas_in_a_comma_file",
                   {"--decimal-separator", ","},
                   "\"j1\",\"j2\",\"d1\",\"d2\",\"a\",\"b\",\"do\"\n\"100\",\"50\",\"100\",\"Ø\"\"90\","
                   "\"300\",\"100,0\",\"50\"\n",
                   "j1,j2,d1,d2,a,b,do,jшп\n100,50,100,\"Ø\"\"90\",300,\"100,0\",50,\"" + kValue1Comma +
                       "\"\n",
                   "",
                   0},
        FormatCase{"comma_delimiter_and_decimal_commas_chosen",
                   {"--delimiter", ",", "--decimal-separator", ","},
                   "100,50,100,,300,\"1E2\",50\n",
                   "100,50,100,,300,1E2,50,\"" + kValue1Comma + "\"\n",
                   "",
                   0},
        FormatCase{"quote_cannot_be_the_delimiter",
                   {"--delimiter", "\""},
                   "100\n",
                   "",
                   "veltaron-calc: символ «\"» не может разделять поля: он встречается в числах или строках\n"
                   "По команде «veltaron-calc --help» можно получить дополнительную информацию.\n",
                   2},
        FormatCase{"quoted_fields_with_semicolons",
                   {},
                   "\"100\";\"50\";\"100\";\"a;b\";\"300\";\"100\";\"50\";\"old\";\"extra\"\n",
                   "100;50;100;\"a;b\";300;100;50;" + kValue1 + "\n",
                   "",
                   0},
        FormatCase{"unclosed_quote_refused_at_the_end",
                   {},
                   "100;50;100;90;300;100;50\n100;50;100;\"90;300;100;50\n",
                   "100;50;100;90;300;100;50;" + kValue1 + "\n;;;;;;;\n",
                   "veltaron-calc: line 2: кавычка поля не закрыта до конца текста\n",
                   1},
        FormatCase{"tab_files_have_no_quoting",
                   {},
                   "100\t50\t100\t\"9\t300\t100\t50\n",
                   "100\t50\t100\t\"9\t300\t100\t50\t" + kValue1 + "\n",
                   "",
                   0},
        // Excel's "Unicode text" and its big-endian twin: read, written as UTF-8.
        FormatCase{"utf16_little_endian_with_its_mark",
                   {},
                   Utf16(u"j1\tj2\td1\td2\ta\tb\tdo\r\n100\t50\t100\tØ90\t300\t100\t50\r\n", false),
                   "j1\tj2\td1\td2\ta\tb\tdo\tjшп\r\n100\t50\t100\tØ90\t300\t100\t50\t" + kValue1 + "\r\n",
                   "",
                   0},
        FormatCase{"utf16_big_endian_with_its_mark",
                   {},
                   Utf16(u"100;50;100;90;300;100;50\n", true),
                   "100;50;100;90;300;100;50;" + kValue1 + "\n",
                   "",
                   0},
        FormatCase{"utf16_cut_in_a_character_is_refused",
                   {},
                   Utf16(u"100;50;100;90;300;100;50\n", false) + "1",
                   "100;50;100;90;300;100;50;" + kValue1 + "\n",
                   "veltaron-calc: стандартный ввод: неверная последовательность UTF-16: текст оборван\n",
                   2},
        // Windows-1251: "Жёсткость" in the header, "Ø" is not in it but "№" is.
        FormatCase{"windows_1251_read_and_said_once",
                   {},
                   "\xC6\xB8\xF1\xF2\xEA\xEE\xF1\xF2\xFC;j2;d1;d2;a;b;do\n100;50;100;\xB9"
                   "90;300;100;50\n",
                   "Жёсткость;j2;d1;d2;a;b;do;jшп\n100;50;100;№90;300;100;50;" + kValue1 + "\n",
                   "veltaron-calc: line 1: текст не в UTF-8, прочитан в кодировке Windows-1251\n",
                   0},
        // A line over 1 MB is refused with its number, and the input goes on.
        FormatCase{"line_over_the_limit_refused_and_the_rest_read",
                   {},
                   "100\t50\t100\t90\t300\t100\t50\n" + std::string(kLimit + 1, '9') +
                       "\n100\t50\t100\t90\t300\t100\t50\n",
                   "100\t50\t100\t90\t300\t100\t50\t" + kValue1 +
                       "\n\t\t\t\t\t\t\t\n100\t50\t100\t90\t300\t100\t50\t" + kValue1 + "\n",
                   "veltaron-calc: line 2: строка длиннее 1 МБ (1048576 байт) не читается\n",
                   1},
        FormatCase{"line_at_the_limit_read",
                   {},
                   "100\t50\t100\t" + std::string(kLimit - 22, 'x') + "\t300\t100\t50\n",
                   "100\t50\t100\t" + std::string(kLimit - 22, 'x') + "\t300\t100\t50\t" + kValue1 + "\n",
                   "",
                   0},
        // A NUL byte: not text; what came before it stands, reading stops.
        FormatCase{"nul_byte_ends_the_input",
                   {},
                   "100\t50\t100\t90\t300\t100\t50\n" + std::string("1\t\0\n", 4) +
                       "100\t50\t100\t90\t300\t100\t50\n",
                   "100\t50\t100\t90\t300\t100\t50\t" + kValue1 + "\n",
                   "veltaron-calc: стандартный ввод: не текст (нулевой байт в строке 2)\n",
                   2},
        // A variant without a curve over a (a ≤ 0) has no optimum and no
        // points, as in the window.
        FormatCase{"no_optimum_for_a_variant_without_a_curve",
                   {"--optimum"},
                   "100\t50\t100\t90\t-300\t100\t50\n",
                   "100\t50\t100\t90\t-300\t100\t50\t0.00665942334836773\t\t\n",
                   "",
                   0},
        FormatCase{"no_points_for_a_variant_without_a_curve",
                   {"--sweep", "b:0:100:2"},
                   "100\t50\t100\t90\t-300\t100\t50\n",
                   "0\t\t\t\t\n100\t\t\t\t\n",
                   "veltaron-calc: line 1: b = 0: у варианта нет кривой: нужны a > 0, b ≥ 0, j1 > 0, j2 > 0 "
                   "и |d1| > |do|\n",
                   1},
        FormatCase{"no_points_at_a_span_not_above_zero",
                   {"--sweep", "-300:300:3"},
                   "100\t50\t100\t90\t300\t100\t50\n",
                   "-300\t\t\t\t\n0\t\t\t\t\n300\t" + kValue1 +
                       "\t0.0177777777777778\t0.00222222222222222\t1.44866365978756E-5\n",
                   "veltaron-calc: line 1: a = -300: вне области формулы, где a > 0\n",
                   1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// An endless input of NUL bytes (/dev/zero) ends at its first block, in
// bounded memory, with the reason.
class Zeros : public ByteSource {
public:
    std::size_t Read(char* buffer, std::size_t size) override
    {
        std::memset(buffer, 0, size);
        read += size;
        return size;
    }
    std::size_t read = 0;
};

TEST(InputFormatLimits, EndlessZerosEndAtOnce)
{
    for (const char* threads : {"--threads=1", "--threads=2"}) {
        Zeros zeros;
        StringSink out, err;
        EXPECT_EQ(RunCalc({threads}, zeros, out, err), kCannotRun);
        EXPECT_EQ(err.text, "veltaron-calc: стандартный ввод: не текст (нулевой байт в строке 1)\n");
        EXPECT_LT(zeros.read, 4u << 20) << threads;
    }
}

// Typed rows that pause inside a quoted field: the rows before the pause go
// out, the open record waits for its end, and the threads write what one does.
class PausingSource : public ByteSource {
public:
    explicit PausingSource(std::vector<std::string> parts) : parts_(std::move(parts)) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        if (next_ == parts_.size())
            return 0;
        const std::string& part = parts_[next_++];
        const std::size_t n = std::min(size, part.size());
        std::memcpy(buffer, part.data(), n);
        if (n < part.size())
            parts_.insert(parts_.begin() + static_cast<std::ptrdiff_t>(next_), part.substr(n));
        return n;
    }
    bool ReadMayWait() override { return true; }

private:
    std::vector<std::string> parts_;
    std::size_t next_ = 0;
};

TEST(InputFormatLimits, PauseInsideAQuotedFieldKeepsTheRecordWhole)
{
    const std::vector<std::string> parts = {"\n100;50;100;90;300;100;50\n100;50;100;\"9", "\n0\";300;100;",
                                            "50\n100;50;100;90;300;100;50\n"};
    Outcome one{};
    for (const char* threads : {"--threads=1", "--threads=2"}) {
        PausingSource typed(parts);
        StringSink out, err;
        const int status = RunCalc({threads}, typed, out, err);
        const Outcome outcome{out.text, err.text, status};
        if (std::string_view(threads) == "--threads=1") {
            one = outcome;
            EXPECT_EQ(one.out, "\n100;50;100;90;300;100;50;" + kValue1 +
                                   "\n100;50;100;\"9\n0\";300;100;50;\n" + "100;50;100;90;300;100;50;" +
                                   kValue1 + "\n");
            EXPECT_EQ(one.err, "veltaron-calc: line 3, d2: " + kLineEndInCell + "\n");
        } else {
            EXPECT_EQ(outcome, one);
        }
    }
}

} // namespace
