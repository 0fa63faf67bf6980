#pragma once
// veltaron-calc on several cores: the input cut into blocks of whole lines,
// the blocks computed on worker threads, and their output, messages and exit
// status put together in the input's order, byte for byte what one thread
// writes (RowProcessor over a LineReader).

#include "calc/ByteSource.h"
#include "cli/Options.h"

#include <cstddef>
#include <string>

// The threads to use when --threads is not given: the cores this process may
// run on.
unsigned DefaultThreads();

// The block size `ComputeInParallel` uses for these options (0 when only one
// thread can keep the memory bounded: --sweep with very many points).
std::size_t ParallelBlockBytes(const Options& options);

// What became of the rows: the exit status, or a read that failed (after
// everything before it was written).
struct ParallelOutcome {
    int status = 0;
    bool readFailed = false;
    std::string readReason;
};

// Reads `input` to its end with `threads` workers (at least 2) and blocks of
// about `blockBytes` bytes. Before a read that may wait (ReadMayWait), every
// row read so far is computed, written and flushed. Throws StreamError when a
// write fails; the workers are stopped and joined first.
ParallelOutcome ComputeInParallel(const Options& options, ByteSource& input, ByteSink& output,
                                  ByteSink& errors, unsigned threads, std::size_t blockBytes);
