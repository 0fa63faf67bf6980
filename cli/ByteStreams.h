#pragma once
// Where the program's bytes come from and go to: a file or a standard stream,
// or memory for the tests and the fuzzer. No text-mode translation anywhere:
// a line's CRLF is the input's, not the platform's.

#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

// A read or write that the system refused; what() carries the system's reason.
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `buffer`; 0 only at the end. Throws StreamError.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(std::string_view bytes) = 0; // throws StreamError
    virtual void Flush() {}
};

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

class MemorySource : public ByteSource {
public:
    // `maxRead` limits every read, so that tests can cut the input anywhere.
    explicit MemorySource(std::string_view bytes, std::size_t maxRead = static_cast<std::size_t>(-1))
        : bytes_(bytes), maxRead_(maxRead == 0 ? 1 : maxRead)
    {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::string_view bytes_;
    std::size_t maxRead_;
};

class StringSink : public ByteSink {
public:
    void Write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

// The system's reason for the last failed call on a stream (errno), as text.
std::string SystemReason(int error);

// Standard input and output without text-mode translation, where the
// platform has one. The one platform-specific call of the program.
void UseBinaryStandardStreams();
