#include "cli/ByteStreams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

std::string SystemReason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

FileSource::FileSource(std::FILE* file) : descriptor_(fileno(file))
{
    struct stat status {};
    regularFile_ = fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode);
}

std::size_t FileSource::Read(char* buffer, std::size_t size)
{
    for (;;) {
        errno = 0;
#ifdef _WIN32
        const int got =
            _read(descriptor_, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
#else
        const ssize_t got = read(descriptor_, buffer, size);
#endif
        if (got >= 0) {
            lastReadShort_ = static_cast<std::size_t>(got) < size;
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR)
            throw StreamError(SystemReason(errno));
    }
}

bool FileSource::ReadMayWait()
{
    if (regularFile_)
        return false;
#ifdef _WIN32
    return lastReadShort_;
#else
    pollfd ready{descriptor_, POLLIN, 0};
    return poll(&ready, 1, 0) == 0; // nothing to read yet, and not at the end either
#endif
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
