#pragma once
// The whole program, given its arguments and its three streams; main() only
// connects the real ones. Returns the exit status: 0 every row computed, 1 some
// row failed, 2 a usage error or a file that cannot be read or written.

#include "cli/ByteStreams.h"

#include <cstddef>
#include <string>
#include <vector>

enum ExitStatus { kAllRowsComputed = 0, kSomeRowFailed = 1, kCannotRun = 2 };

// What the tests set and a user never needs: the size of the blocks the
// input is cut into for the worker threads (0: the program's own choice).
struct RunTuning {
    std::size_t blockBytes = 0;
};

int RunCalc(const std::vector<std::string>& arguments, ByteSource& standardInput, ByteSink& standardOutput,
            ByteSink& standardError, const RunTuning& tuning = {});
