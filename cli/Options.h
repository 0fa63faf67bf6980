#pragma once
// The command line, GNU style: long options with "=VALUE" or the value as the
// next argument, unique abbreviations, "--" to end the options, "-" for
// standard input.

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kProgramName = "veltaron-calc";

struct SweepRange {
    long double from = 0, to = 0;
    unsigned long count = 0; // N >= 2 points, from and to included
};

struct Options {
    std::string file;              // empty or "-": standard input
    std::optional<char> delimiter; // empty: found from the first non-empty line
    char decimalSeparator = '.';
    bool optimum = false;
    std::optional<SweepRange> sweep;
    bool help = false;
    bool version = false;
};

// A command line that cannot be run; `message` is the Russian explanation.
struct UsageError {
    std::string message;
};

// Throws UsageError. The sweep's ends are read with the chosen decimal separator.
Options ParseOptions(const std::vector<std::string>& arguments);

std::string HelpText();
std::string VersionText();
// The line after a usage error's message.
std::string TryHelpText();
