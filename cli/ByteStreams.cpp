#include "cli/ByteStreams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

std::string SystemReason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

std::size_t FileSource::Read(char* buffer, std::size_t size)
{
    errno = 0;
    const std::size_t got = std::fread(buffer, 1, size, file_);
    if (got == 0 && std::ferror(file_))
        throw StreamError(SystemReason(errno));
    return got;
}

FileSink::~FileSink()
{
    try {
        Flush();
    } catch (const StreamError&) {
        // Reported by the caller's own Flush; a destructor has no one to tell.
    }
}

void FileSink::Write(std::string_view bytes)
{
    if (buffer_.size() + bytes.size() > kBlock)
        Flush();
    if (bytes.size() >= kBlock) {
        errno = 0;
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
            throw StreamError(SystemReason(errno));
        return;
    }
    buffer_.append(bytes);
}

void FileSink::Flush()
{
    errno = 0;
    if (!buffer_.empty()) {
        const std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        const bool complete = written == buffer_.size();
        buffer_.clear();
        if (!complete)
            throw StreamError(SystemReason(errno));
    }
    if (std::fflush(file_) != 0)
        throw StreamError(SystemReason(errno));
}
