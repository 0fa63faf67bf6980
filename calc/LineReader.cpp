#include "calc/LineReader.h"

#include <cstring>

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}

LineReader::LineReader(ByteSource& source, std::size_t blockSize)
    : source_(source), block_(blockSize < 1 ? 1 : blockSize)
{}

void LineReader::Fill()
{
    const std::size_t got = source_.Read(block_.data() + end_, block_.size() - end_);
    if (got == 0)
        atEnd_ = true;
    end_ += got;
}

bool LineReader::Next(InputLine& line)
{
    bool spilled = false; // the line so far is in longLine_
    longLine_.clear();
    std::string_view text;
    bool terminated = false;
    for (;;) {
        const char* start = block_.data() + begin_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (newline) {
            text = std::string_view(start, newline - start);
            begin_ += text.size() + 1;
            terminated = true;
            break;
        }
        if (atEnd_) {
            if (begin_ == end_ && !spilled)
                return false;
            text = std::string_view(start, end_ - begin_);
            begin_ = end_;
            break;
        }
        // No line end among the unread bytes: make room and read on.
        if (begin_ == 0 && end_ == block_.size()) {
            longLine_.append(block_.data(), end_);
            spilled = true;
            end_ = 0;
        } else if (begin_ > 0) {
            std::memmove(block_.data(), start, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        Fill();
    }
    if (spilled) {
        longLine_.append(text);
        text = longLine_;
    }

    if (first_) {
        first_ = false;
        if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            text.remove_prefix(kByteOrderMark.size());
    }
    // A CR before the LF is part of the line end; so is a CR that ends the stream.
    line.crlf = !text.empty() && text.back() == '\r';
    if (line.crlf)
        text.remove_suffix(1);
    line.text = text;
    line.terminated = terminated || line.crlf;
    return true;
}
