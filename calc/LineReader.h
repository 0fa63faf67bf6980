#pragma once
// Lines from a byte stream, one at a time, in constant memory: a fixed block
// buffer, and a line longer than the block kept in one growing string.

#include "calc/ByteSource.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct InputLine {
    std::string_view text;   // without its "\n" or "\r\n"; valid until the next call
    bool crlf = false;       // ended in "\r\n"
    bool terminated = false; // had a line end (the last line may not)
};

class LineReader {
public:
    explicit LineReader(ByteSource& source, std::size_t blockSize = 64 * 1024);

    // The next line; false at the end of the stream. A UTF-8 byte-order mark
    // at the very start is not part of the first line. Throws StreamError.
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
