#include "calc/LineReader.h"

#include <algorithm>
#include <cstring>

ENotText::ENotText(std::uint64_t line)
    : Exception("line " + std::to_string(line) + ": a NUL byte"), line(line)
{}

std::size_t FindLineEnd(std::string_view bytes)
{
    // In short windows, so that neither byte is looked for far past the other.
    constexpr std::size_t kWindow = 64;
    for (std::size_t begin = 0; begin < bytes.size(); begin += kWindow) {
        const char* window = bytes.data() + begin;
        const std::size_t size = std::min(kWindow, bytes.size() - begin);
        const auto* lf = static_cast<const char*>(std::memchr(window, '\n', size));
        const auto* cr = static_cast<const char*>(std::memchr(window, '\r', lf ? lf - window : size));
        if (cr || lf)
            return static_cast<std::size_t>((cr ? cr : lf) - bytes.data());
    }
    return bytes.size();
}

namespace {

// The line end at bytes[end], which is '\n' or '\r', known to be complete:
// its length, and what kind it is.
std::size_t ClassifyLineEnd(std::string_view bytes, std::size_t end, InputLine& line)
{
    line.terminated = true;
    line.crlf = false;
    line.cr = false;
    if (bytes[end] == '\n')
        return 1;
    if (end + 1 < bytes.size() && bytes[end + 1] == '\n') {
        line.crlf = true;
        return 2;
    }
    line.cr = true;
    return 1;
}

} // namespace

bool TakeLine(std::string_view& bytes, InputLine& line)
{
    if (bytes.empty())
        return false;
    const std::size_t end = FindLineEnd(bytes);
    line.text = bytes.substr(0, end);
    if (end == bytes.size()) {
        line.terminated = line.crlf = line.cr = false;
        bytes = {};
        return true;
    }
    bytes.remove_prefix(end + ClassifyLineEnd(bytes, end, line));
    return true;
}

// Two bytes at least: a "\r" kept at the end of a full block, to learn whether
// "\n" follows, still leaves room to read.
LineReader::LineReader(ByteSource& source, std::size_t blockSize, std::size_t maxLineBytes)
    : source_(source), block_(blockSize < 2 ? 2 : blockSize), maxLine_(maxLineBytes)
{}

bool BlockLines::Next(InputLine& line)
{
    if (!TakeLine(rest_, line))
        return false;
    line.tooLong = nextTooLong_ < tooLong_.size() && tooLong_[nextTooLong_] == index_;
    if (line.tooLong)
        ++nextTooLong_;
    ++index_;
    return true;
}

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
    bool tooLong = false; // past the limit: its bytes are skipped
    std::size_t spilledBytes = 0;
    longLine_.clear();
    std::string_view text;
    line.terminated = line.crlf = line.cr = line.tooLong = false;
    std::size_t searched = 0; // of the unread bytes, those known to hold no line end
    for (;;) {
        const std::string_view unread(block_.data() + begin_, end_ - begin_);
        const std::size_t end = searched + FindLineEnd(unread.substr(searched));
        // A "\r" as the last byte read may be the start of "\r\n": decided by the next read.
        const bool undecided = end + 1 == unread.size() && unread[end] == '\r' && !atEnd_;
        if (end < unread.size() && !undecided) {
            text = unread.substr(0, end);
            begin_ += end + ClassifyLineEnd(unread, end, line);
            break;
        }
        if (atEnd_) {
            if (unread.empty() && !spilled)
                return false;
            text = unread;
            begin_ = end_;
            break;
        }
        // No line end among the unread bytes: make room and read on.
        searched = end;
        if (begin_ == 0 && end_ == block_.size()) {
            const std::size_t kept = undecided ? 1 : 0;
            if (std::memchr(block_.data(), '\0', end_ - kept))
                throw ENotText(lines_ + 1);
            spilledBytes += end_ - kept;
            if (!tooLong && spilledBytes > kByteOrderMark.size() &&
                spilledBytes - kByteOrderMark.size() > maxLine_) {
                tooLong = true;
                longLine_ = std::string(); // its memory goes too
            }
            if (!tooLong)
                longLine_.append(block_.data(), end_ - kept);
            spilled = true;
            if (kept)
                block_[0] = '\r';
            end_ = kept;
            searched = 0;
        } else if (begin_ > 0) {
            std::memmove(block_.data(), unread.data(), unread.size());
            end_ -= begin_;
            begin_ = 0;
        }
        Fill();
    }
    if (!text.empty() && std::memchr(text.data(), '\0', text.size()))
        throw ENotText(lines_ + 1);
    ++lines_;
    if (spilled && !tooLong) {
        longLine_.append(text);
        text = longLine_;
    }
    // A first line's byte-order mark does not count.
    const std::size_t mark = first_ && !tooLong && text.substr(0, kByteOrderMark.size()) == kByteOrderMark
                                 ? kByteOrderMark.size()
                                 : 0;
    if (tooLong || text.size() - mark > maxLine_) {
        first_ = false;
        line.tooLong = true;
        line.text = {};
        return true;
    }

    if (first_) {
        first_ = false;
        if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            text.remove_prefix(kByteOrderMark.size());
            if (text.empty() && !line.terminated) {
                --lines_; // the mark was all there was: no line
                return false;
            }
        }
    }
    line.text = text;
    return true;
}
