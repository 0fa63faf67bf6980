#pragma once
// The whole program, given its arguments and its three streams; main() only
// connects the real ones. Returns the exit status: 0 every row computed, 1 some
// row failed, 2 a usage error or a file that cannot be read or written.

#include "cli/ByteStreams.h"

#include <string>
#include <vector>

enum ExitStatus { kAllRowsComputed = 0, kSomeRowFailed = 1, kCannotRun = 2 };

int RunCalc(const std::vector<std::string>& arguments, ByteSource& standardInput, ByteSink& standardOutput,
            ByteSink& standardError);
