#pragma once
// veltaron-calc's files and standard streams, as byte sources and sinks.

#include "calc/ByteSource.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// A stream opened by the caller (stdin, or a named file), read unbuffered in
// the reader's own blocks.
class FileSource : public ByteSource {
public:
    explicit FileSource(std::FILE* file) : file_(file) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::FILE* file_;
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
