#pragma once
// A row's message made fit for a terminal and a log: it may quote a field of
// the input, which can be of any length and hold any bytes.

#include <cstddef>
#include <string>
#include <string_view>

// How much of a quoted field a message shows, at most, in bytes.
inline constexpr std::size_t kQuotedBytes = 60;

// `message` with its quoted text ('...', from the first quote to the last)
// cut to its first kQuotedBytes bytes (never inside a UTF-8 character) and
// "…" when longer, the field's length in bytes then said at the end; and
// every control character shown as an escape (\r, \n, \t, \xHH), so that
// none of them reaches the terminal.
std::string ReadableMessage(std::string_view message);
