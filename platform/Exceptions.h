#pragma once
// The failures the program reports. Every command that fails throws one of these;
// nothing in the program catches them except the guard around event handlers,
// which hands them to the application's error box. what() is the message shown
// there (UTF-8), before the error box's full-stop rule is applied.

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// A text that is not a number in the current notation.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("Floating point division by zero") {}
};

class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

class EOverflow : public Exception {
public:
    EOverflow() : Exception("Floating point overflow") {}
};

// A file that could not be written; the message carries the system's reason.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};
