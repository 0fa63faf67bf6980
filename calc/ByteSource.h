#pragma once
// Where a table's bytes come from and go to, as the line reader and the row
// writers see them: a file or a standard stream (veltaron-calc's), a file the
// window opens, or memory for the tests and the fuzzers. No text-mode
// translation anywhere: a line's CRLF is the input's, not the platform's.

#include <cstddef>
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
    // Whether the next Read may wait for bytes that are not there yet (a
    // terminal, a slow pipe): a reader writes out what it has computed first.
    // Memory and regular files never wait.
    virtual bool ReadMayWait() { return false; }
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(std::string_view bytes) = 0; // throws StreamError
    virtual void Flush() {}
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
