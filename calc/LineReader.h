#pragma once
// Lines from a byte stream, one at a time, in constant memory: a fixed block
// buffer, and a line longer than the block kept in one growing string. A line
// ends at "\n", "\r\n" or a lone "\r" (old spreadsheet exports), whichever
// comes first.

#include "calc/ByteSource.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct InputLine {
    std::string_view text;   // without its line end; valid until the next call
    bool crlf = false;       // ended in "\r\n"
    bool terminated = false; // had a line end (the last line may not)
    bool cr = false;         // ended in a lone "\r"

    // The line end as it was in the input: "\n", "\r\n", "\r", or "" for a last line without one.
    std::string_view End() const { return crlf ? "\r\n" : cr ? "\r" : terminated ? "\n" : ""; }
};

class LineReader {
public:
    explicit LineReader(ByteSource& source, std::size_t blockSize = 64 * 1024);

    // The next line; false at the end of the stream. A UTF-8 byte-order mark
    // at the very start is not part of the first line (and an input of only
    // the mark has no lines). Throws StreamError.
    bool Next(InputLine& line);

private:
    void Fill();

    ByteSource& source_;
    std::vector<char> block_;
    std::size_t begin_ = 0, end_ = 0; // the unread bytes of block_
    bool atEnd_ = false;
    bool first_ = true;
    std::string longLine_;
};

// Where the first line end ("\n" or "\r") in `bytes` is; bytes.size() if none.
std::size_t FindLineEnd(std::string_view bytes);

// Takes the first line off the front of `bytes`, which hold whole lines: a
// "\r" at their very end is a lone CR, and only the last line may lack an
// end. False when `bytes` is empty. `line.text` points into `bytes`. No
// byte-order mark is removed: the caller knows whether `bytes` starts the input.
bool TakeLine(std::string_view& bytes, InputLine& line);

// The UTF-8 byte-order mark that a table may start with.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
