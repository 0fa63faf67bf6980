// Lines cut from any stream: whatever the block size and however the reads
// fall, the same lines with the same line ends come out, and as many are
// counted.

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
    // The count that numbers the lines in messages is that of the lines given.
    EXPECT_EQ(reader.Lines(), lines.size());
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
    if (c.bytes.rfind(kByteOrderMark, 0) != 0) { // TakeLine leaves a mark to its caller
        EXPECT_EQ(TakeAll(c.bytes), c.lines);
    }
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

// A NUL byte is no text: ENotText names its line, whatever the reads and
// blocks, in a line too long to keep as well (an endless input of NULs ends).
TEST(LineReader, NulByteEndsTheReadingWithItsLine)
{
    const std::string cases[] = {std::string("a\nb\0c\n", 6),
                                 std::string("a\r\n", 3) + std::string(500, '\0')};
    for (const std::string& bytes : cases)
        for (std::size_t block : {2u, 16u, 4096u}) {
            MemorySource source(bytes, 3);
            LineReader reader(source, block, 100);
            InputLine line;
            ASSERT_TRUE(reader.Next(line));
            EXPECT_EQ(line.text, "a");
            try {
                reader.Next(line);
                ADD_FAILURE() << "no ENotText, block " << block;
            } catch (const ENotText& failure) {
                EXPECT_EQ(failure.line, 2u);
            }
        }
}

// A line over the limit comes as too long, without its bytes, and the next
// lines as they are; a line at the limit (a byte-order mark aside) is kept.
TEST(LineReader, LineOverTheLimitIsSkippedNotKept)
{
    const std::string atLimit(40, 'x');
    const std::string bytes =
        kByteOrderMark.data() + atLimit + "\n" + std::string(41, 'y') + "\r\nz\n" + std::string(1000, 'w');
    for (std::size_t block : {2u, 7u, 64u, 4096u})
        for (std::size_t read : {1u, 5u, 4096u}) {
            MemorySource source(bytes, read);
            LineReader reader(source, block, 40);
            std::vector<std::pair<std::string, bool>> lines;
            InputLine line;
            while (reader.Next(line))
                lines.emplace_back(std::string(line.text), line.tooLong);
            const std::vector<std::pair<std::string, bool>> expected = {
                {atLimit, false}, {"", true}, {"z", false}, {"", true}};
            EXPECT_EQ(lines, expected) << "block " << block << ", read " << read;
            EXPECT_EQ(reader.Lines(), 4u);
        }
}

} // namespace
