// Lines cut from any stream: whatever the block size and however the reads
// fall, the same lines with the same line ends come out.

#include "calc/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
    std::string text;
    bool crlf;
    bool cr = false; // a lone CR
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << '"' << line.text << '"' << (line.crlf ? " CRLF" : "") << (line.cr ? " CR" : "");
}

std::vector<Line> ReadAll(const std::string& bytes, std::size_t blockSize, std::size_t maxRead)
{
    MemorySource source(bytes, maxRead);
    LineReader reader(source, blockSize);
    std::vector<Line> lines;
    InputLine line;
    while (reader.Next(line))
        lines.push_back({std::string(line.text), line.crlf, line.cr});
    return lines;
}

// The same bytes cut by TakeLine, as veltaron-calc's worker threads cut their blocks.
std::vector<Line> TakeAll(std::string_view bytes)
{
    std::vector<Line> lines;
    InputLine line;
    while (TakeLine(bytes, line))
        lines.push_back({std::string(line.text), line.crlf, line.cr});
    return lines;
}

struct ReaderCase {
    const char* name;
    std::string bytes;
    std::vector<Line> lines;
};

class LineReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(LineReaderTest, SameLinesAtEveryBlockAndReadSize)
{
    const ReaderCase& c = GetParam();
    for (std::size_t block : {1, 2, 3, 5, 64 * 1024})
        for (std::size_t read : {1, 2, 7, 1 << 20})
            EXPECT_EQ(ReadAll(c.bytes, block, read), c.lines) << "block " << block << ", read " << read;
    if (c.bytes.rfind(kByteOrderMark, 0) != 0) // TakeLine leaves a mark to its caller
        EXPECT_EQ(TakeAll(c.bytes), c.lines);
}

const std::string kLong(100000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Inputs, LineReaderTest,
    ::testing::Values(
        ReaderCase{"empty", "", {}}, ReaderCase{"one_empty_line", "\n", {{"", false}}},
        ReaderCase{"last_line_without_end", "a\nb", {{"a", false}, {"b", false}}},
        ReaderCase{"crlf", "a\r\n\r\nb\r\n", {{"a", true}, {"", true}, {"b", true}}},
        ReaderCase{"mixed_ends", "a\r\nb\nc\r\n", {{"a", true}, {"b", false}, {"c", true}}},
        ReaderCase{"lone_cr_ends_a_line", "a\rb\n", {{"a", false, true}, {"b", false}}},
        ReaderCase{"lone_crs_only",
                   "R\rR\r\rR\r",
                   {{"R", false, true}, {"R", false, true}, {"", false, true}, {"R", false, true}}},
        ReaderCase{"cr_before_crlf", "a\r\r\nb", {{"a", false, true}, {"", true}, {"b", false}}},
        ReaderCase{"cr_at_the_very_end_is_a_line_end", "a\r", {{"a", false, true}}},
        ReaderCase{"bom_alone", "\xEF\xBB\xBF", {}},
        ReaderCase{"bom_at_start_skipped", "\xEF\xBB\xBFj1\tj2\n1\n", {{"j1\tj2", false}, {"1", false}}},
        ReaderCase{"bom_alone_on_the_first_line", "\xEF\xBB\xBF\r\nx\n", {{"", true}, {"x", false}}},
        ReaderCase{"bom_later_is_data",
                   "a\n\xEF\xBB\xBF"
                   "b\n",
                   {{"a", false},
                    {"\xEF\xBB\xBF"
                     "b",
                     false}}},
        ReaderCase{"part_of_a_bom_is_data", "\xEF\xBBx\n", {{"\xEF\xBBx", false}}},
        ReaderCase{"nul_bytes_are_data",
                   std::string("a\0b\n\0", 5),
                   {{std::string("a\0b", 3), false}, {std::string("\0", 1), false}}},
        ReaderCase{"long_lines", kLong + "\r\n" + kLong + "y", {{kLong, true}, {kLong + "y", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A stream whose read fails part of the way: the reader passes the failure on
// after the lines before it.
class FailingSource : public ByteSource {
public:
    std::size_t Read(char* buffer, std::size_t) override
    {
        if (reads_++ > 0)
            throw StreamError("Input/output error");
        buffer[0] = 'a';
        buffer[1] = '\n';
        return 2;
    }

private:
    int reads_ = 0;
};

TEST(LineReader, ReadFailureComesThroughAfterTheLinesBeforeIt)
{
    FailingSource source;
    LineReader reader(source, 16);
    InputLine line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line.text, "a");
    EXPECT_THROW(reader.Next(line), StreamError);
}

} // namespace
