#pragma once
// What the tests of the program run in-process share: a run on memory streams,
// the table of cases with its expected output, errors and status, and the rows
// of the window's example.

#include "cli/Run.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace run_test {

struct Result {
    std::string out, err;
    int status;
};

inline Result Calc(const std::vector<std::string>& arguments, const std::string& input)
{
    MemorySource in(input);
    StringSink out, err;
    const int status = RunCalc(arguments, in, out, err);
    return {out.text, err.text, status};
}

struct RunCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input, out, err;
    int status;
};

class RunTableTest : public ::testing::TestWithParam<RunCase> {};

// The three Adds of the window's example, as its Ctrl+C copies them.
inline const std::string kRow1 = "100\t50\t100\t90\t300\t100\t50";
inline const std::string kRow2 = "200\t100\t80\t\t250\t80\t40";
inline const std::string kRow3 = "50\t50\t100\t\t300\t100\t50";
inline const std::string kHeader = "j1\tj2\td1\td2\ta\tb\tdo";
inline const std::string kNotANumber = "' is not a valid floating point value\n";

inline std::string Repeated(std::string_view text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

} // namespace run_test
