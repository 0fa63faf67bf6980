#pragma once
// veltaron-calc's files and standard streams, as byte sources and sinks.

#include "calc/ByteSource.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// A stream opened by the caller (stdin, or a named file), read unbuffered in
// the reader's own blocks, straight from its file descriptor: a read returns
// what a pipe or terminal has, instead of waiting until a whole block is there.
class FileSource : public ByteSource {
public:
    explicit FileSource(std::FILE* file);
    std::size_t Read(char* buffer, std::size_t size) override;
    bool ReadMayWait() override;

private:
    int descriptor_;
    bool regularFile_ = false;
    bool lastReadShort_ =
        true; // where the system cannot tell (Windows): the last read returned less than asked
};

// Collects small writes into large blocks before they reach the stream.
class FileSink : public ByteSink {
public:
    explicit FileSink(std::FILE* file) : file_(file) { buffer_.reserve(kBlock); }
    ~FileSink() override;
    void Write(std::string_view bytes) override;
    void Flush() override;

private:
    static constexpr std::size_t kBlock = 64 * 1024;
    std::FILE* file_;
    std::string buffer_;
};

// The system's reason for the last failed call on a stream (errno), as text.
std::string SystemReason(int error);

// Standard input and output without text-mode translation, where the
// platform has one. The one platform-specific call of the program.
void UseBinaryStandardStreams();
