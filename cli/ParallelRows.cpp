#include "cli/ParallelRows.h"

#include "calc/LineReader.h"
#include "cli/RowProcessor.h"
#include "cli/Run.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

constexpr std::size_t kBlockBytes = 256 * 1024;
// --sweep writes N lines for every row: past this many, one row's output
// alone would be a block's worth, and one thread streams it instead.
constexpr unsigned long kMostSweepPointsInParallel = 4096;

struct Block {
    std::string input;
    TableStart start;
    bool firstRowPending = true;
    // Filled by a worker.
    StringSink output;
    std::vector<RowMessage> messages;
    std::uint64_t lines = 0, failedRows = 0;
    bool wroteSweepBlock = false;
    std::exception_ptr failure;
    bool done = false;
};

// Where the bytes may be cut: after their last complete line end, looked for
// from the end down to `searchedFrom` (what lies before it holds none). A
// "\r" as the very last byte stays, unless nothing follows: it may begin "\r\n".
std::size_t CutPoint(std::string_view bytes, bool atEnd, std::size_t searchedFrom)
{
    const std::size_t n = bytes.size();
    if (atEnd || (n > 0 && bytes[n - 1] == '\n'))
        return n;
    for (std::size_t i = n > 0 ? n - 1 : 0; i-- > searchedFrom;)
        if (bytes[i] == '\n' || bytes[i] == '\r')
            return i + 1;
    return 0;
}

void Compute(const Options& options, Block& block)
{
    try {
        block.output.text.reserve(block.input.size() + block.input.size() / 2 + 64);
        RowProcessor rows(options, block.output, block.messages, block.start, block.firstRowPending);
        std::string_view rest = block.input;
        InputLine line;
        while (TakeLine(rest, line))
            rows.Process(line);
        block.lines = rows.Lines();
        block.failedRows = rows.FailedRows();
        block.wroteSweepBlock = rows.WroteSweepBlock();
    } catch (...) {
        block.failure = std::current_exception(); // out of memory: thrown again in order, by the writer
    }
}

class Pipeline {
public:
    Pipeline(const Options& options, ByteSink& output, ByteSink& errors, unsigned threads)
        : options_(options), output_(output), errors_(errors), mostInFlight_(2 * threads)
    {
        workers_.reserve(threads);
        try {
            for (unsigned i = 0; i < threads; ++i)
                workers_.emplace_back([this] { Work(); });
        } catch (...) {
            Stop();
            throw;
        }
    }
    ~Pipeline() { Stop(); }

    // Hands a block to the workers; while too many are under way, writes the oldest first.
    void Submit(std::unique_ptr<Block> block)
    {
        while (inFlight_.size() >= mostInFlight_)
            WriteOldest();
        std::lock_guard<std::mutex> lock(mutex_);
        todo_.push_back(block.get());
        inFlight_.push_back(std::move(block));
        workAvailable_.notify_one();
    }

    // Writes the blocks that are done, in order, without waiting for any.
    void WriteFinished()
    {
        while (!inFlight_.empty()) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!inFlight_.front()->done)
                    return;
            }
            WriteOldest();
        }
    }

    void WriteAll()
    {
        while (!inFlight_.empty())
            WriteOldest();
    }

    std::uint64_t FailedRows() const { return failedRows_; }

private:
    void Work()
    {
        for (;;) {
            Block* block;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                workAvailable_.wait(lock, [this] { return stop_ || !todo_.empty(); });
                if (stop_)
                    return;
                block = todo_.front();
                todo_.pop_front();
            }
            Compute(options_, *block);
            std::lock_guard<std::mutex> lock(mutex_);
            block->done = true;
            blockDone_.notify_all();
        }
    }

    void WriteOldest()
    {
        std::unique_ptr<Block> block;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            blockDone_.wait(lock, [this] { return inFlight_.front()->done; });
            block = std::move(inFlight_.front());
            inFlight_.pop_front();
        }
        if (block->failure)
            std::rethrow_exception(block->failure);
        // The block's first curve needs the empty line that one thread would have written before it.
        if (block->wroteSweepBlock && sweepBlockWritten_)
            output_.Write(block->start.lineEnd);
        sweepBlockWritten_ = sweepBlockWritten_ || block->wroteSweepBlock;
        const std::string_view text = block->output.text;
        std::size_t written = 0;
        for (const RowMessage& message : block->messages) {
            output_.Write(text.substr(written, message.outputOffset - written));
            written = message.outputOffset;
            output_.Flush();
            errors_.Write(MessageLine(linesBefore_ + message.line, message.text));
            errors_.Flush();
        }
        output_.Write(text.substr(written));
        linesBefore_ += block->lines;
        failedRows_ += block->failedRows;
    }

    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            todo_.clear();
        }
        workAvailable_.notify_all();
        for (std::thread& worker : workers_)
            if (worker.joinable())
                worker.join();
        workers_.clear();
    }

    const Options& options_;
    ByteSink& output_;
    ByteSink& errors_;
    const std::size_t mostInFlight_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable workAvailable_, blockDone_;
    bool stop_ = false;
    std::deque<Block*> todo_;                     // not yet taken by a worker
    std::deque<std::unique_ptr<Block>> inFlight_; // submitted and not yet written, in input order
    std::uint64_t linesBefore_ = 0, failedRows_ = 0;
    bool sweepBlockWritten_ = false;
};

} // namespace

unsigned DefaultThreads()
{
#ifdef __linux__
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return static_cast<unsigned>(std::min<int>(CPU_COUNT(&cpus), kMaxThreads));
#endif
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
}

std::size_t ParallelBlockBytes(const Options& options)
{
    if (!options.sweep)
        return kBlockBytes;
    if (options.sweep->count > kMostSweepPointsInParallel)
        return 0;
    return std::max<std::size_t>(64, kBlockBytes / options.sweep->count);
}

ParallelOutcome ComputeInParallel(const Options& options, ByteSource& input, ByteSink& output,
                                  ByteSink& errors, unsigned threads, std::size_t blockBytes)
{
    blockBytes = std::max<std::size_t>(blockBytes, 1);
    Pipeline pipeline(options, output, errors, threads);
    ParallelOutcome outcome;
    std::string pending;      // read, not yet handed on: the start of a line, or less than a block
    std::size_t searched = 0; // the bytes of `pending` before this hold no line end (a long line)
    bool atStart = true;      // no bytes handed on yet: a byte-order mark may lead
    bool rowFound = false;    // the first non-empty line has been handed on
    TableStart start;

    // Hands on the whole lines of `pending` (all of it at the end of the input).
    const auto handOn = [&](bool atEnd) {
        const std::size_t cut = CutPoint(pending, atEnd, searched);
        if (cut == 0) {
            searched =
                pending.empty() ? 0 : pending.size() - 1; // the last byte may be a "\r" still undecided
            return;
        }
        searched = 0;
        auto block = std::make_unique<Block>();
        block->input.assign(pending, 0, cut);
        pending.erase(0, cut);
        if (atStart && !block->input.empty()) {
            atStart = false;
            if (block->input.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
                block->input.erase(0, kByteOrderMark.size());
        }
        block->firstRowPending = !rowFound;
        if (!rowFound) {
            std::string_view rest = block->input;
            InputLine line;
            while (!rowFound && TakeLine(rest, line))
                if (!line.text.empty()) {
                    start = StartOf(options, line);
                    rowFound = true;
                }
        }
        block->start = start;
        pipeline.Submit(std::move(block));
    };

    for (;;) {
        if (input.ReadMayWait()) { // what the rows read so far give goes out before the wait
            handOn(false);
            pipeline.WriteAll();
            output.Flush();
            errors.Flush();
        }
        const std::size_t before = pending.size();
        pending.resize(before + blockBytes);
        std::size_t got;
        try {
            got = input.Read(pending.data() + before, blockBytes);
        } catch (const StreamError& error) {
            pending.resize(before);
            handOn(false); // the whole lines before the failure are computed, as by one thread
            pipeline.WriteAll();
            outcome.readFailed = true;
            outcome.readReason = error.what();
            return outcome;
        }
        pending.resize(before + got);
        if (got == 0) {
            handOn(true);
            break;
        }
        if (pending.size() >= blockBytes)
            handOn(false);
        pipeline.WriteFinished();
    }
    pipeline.WriteAll();
    output.Flush();
    outcome.status = pipeline.FailedRows() != 0 ? kSomeRowFailed : kAllRowsComputed;
    return outcome;
}
