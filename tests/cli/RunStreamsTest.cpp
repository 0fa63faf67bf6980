// The program's output on shared and paused streams and from several threads:
// byte for byte what one thread writes, in order, before the next wait.

#include "RunSupport.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace run_test;

namespace {

// Standard output and error into one place, as with 2>&1; the program's
// sinks hold back what is written until they are flushed, as files do.
class SharedStream {
public:
    class Sink : public ByteSink {
    public:
        explicit Sink(std::string& shared) : shared_(shared) {}
        void Write(std::string_view bytes) override { held_.append(bytes); }
        void Flush() override
        {
            shared_ += held_;
            held_.clear();
        }
        ~Sink() override { Flush(); }

    private:
        std::string& shared_;
        std::string held_;
    };
    std::string text;
};

struct Outcome {
    std::string out, err, both;
    int status;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& r)
{
    return out << "status " << r.status << "\n--- out\n" << r.out << "\n--- err\n" << r.err;
}

Outcome CalcWith(std::vector<std::string> arguments, const std::string& input, unsigned threads,
                 std::size_t blockBytes, std::size_t readSize)
{
    arguments.push_back("--threads=" + std::to_string(threads));
    Outcome run;
    MemorySource in(input, readSize);
    StringSink out, err;
    run.status = RunCalc(arguments, in, out, err, RunTuning{blockBytes});
    run.out = out.text;
    run.err = err.text;
    SharedStream shared;
    {
        MemorySource again(input, readSize);
        SharedStream::Sink sharedOut(shared.text), sharedErr(shared.text);
        RunCalc(arguments, again, sharedOut, sharedErr, RunTuning{blockBytes});
    }
    run.both = shared.text;
    return run;
}

// A message is written right after its row's output, in order with it when
// both streams go to one place.
TEST(Run, MessageFollowsItsRowOnASharedStream)
{
    for (unsigned threads : {1u, 2u}) {
        const Outcome r = CalcWith({}, kRow1 + "\n1\t1\t1\t1\t1\t1\t1\n" + kRow3 + "\n", threads, 1, 1 << 20);
        EXPECT_EQ(r.both, kRow1 + "\t0.0200144866365979\n1\t1\t1\t1\t1\t1\t1\t\n" +
                              "veltaron-calc: line 2: Floating point division by zero\n" + kRow3 +
                              "\t0.0377922644143757\n")
            << threads;
    }
}

// Several threads give byte for byte what one gives, on an input cut into
// many blocks: good rows, failing rows, empty lines, CRLF, lone CR, a BOM, a
// header and no final newline; and with --optimum and --sweep.
TEST(Run, ThreadsWriteWhatOneThreadWrites)
{
    std::string input = "\xEF\xBB\xBF\n\r\n" + kHeader + "\r\n";
    for (int i = 0; i < 40; ++i) {
        input += kRow1 + "\n" + kRow2 + "\r\n";
        if (i % 3 == 0)
            input += "1\t1\t1\t1\t1\t1\t1\n";
        if (i % 5 == 0)
            input += "100\t50\t100\t90\t300\tx" + std::to_string(i) + "\t50\r";
        if (i % 7 == 0)
            input += "\n\n";
        input += "100\t50\t100\t90\t300\t1E-4931\t50\n";
    }
    input += kRow3; // no line end
    const std::vector<std::vector<std::string>> optionSets = {{},
                                                              {"--optimum"},
                                                              {"--sweep", "0:300:4"},
                                                              {"--load", "1000"},
                                                              {"--optimum", "--load", "1E4932"},
                                                              {"--sweep", "b:-100:200:4"},
                                                              {"--sweep", "do:0:100:5"}};
    for (const auto& options : optionSets) {
        const Outcome one = CalcWith(options, input, 1, 0, 1 << 20);
        ASSERT_EQ(one.status, 1);
        for (unsigned threads : {2u, 3u})
            for (std::size_t block : {1u, 7u, 100u, 4096u})
                for (std::size_t read : {3u, 1u << 20})
                    EXPECT_EQ(CalcWith(options, input, threads, block, read), one)
                        << options.size() << " options, " << threads << " threads, block " << block
                        << ", read " << read;
    }
}

// Input that pauses (a terminal, a slow pipe): before the program waits for
// more, the rows read so far have their results out.
class PausingSource : public ByteSource {
public:
    PausingSource(std::vector<std::string> parts, const std::string& visibleOutput)
        : parts_(std::move(parts)), visible_(visibleOutput)
    {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        seenAtRead.push_back(visible_);
        if (next_ == parts_.size())
            return 0;
        const std::string& part = parts_[next_++];
        EXPECT_LE(part.size(), size);
        std::copy(part.begin(), part.end(), buffer);
        return part.size();
    }
    bool ReadMayWait() override { return true; }
    std::vector<std::string> seenAtRead; // the flushed output when each read began

private:
    std::vector<std::string> parts_;
    std::size_t next_ = 0;
    const std::string& visible_;
};

TEST(Run, TypedRowsAnsweredBeforeTheNextWait)
{
    for (const char* threads : {"--threads=1", "--threads=2"}) {
        SharedStream shared;
        PausingSource typed({kRow1 + "\n", "1\t1\t1\t1\t1\t1\t1\n", kRow3 + "\n"}, shared.text);
        {
            SharedStream::Sink out(shared.text), err(shared.text);
            EXPECT_EQ(RunCalc({threads}, typed, out, err), 1);
        }
        const std::string first = kRow1 + "\t0.0200144866365979\n";
        const std::string second =
            first + "1\t1\t1\t1\t1\t1\t1\t\nveltaron-calc: line 2: Floating point division by zero\n";
        ASSERT_GE(typed.seenAtRead.size(), 4u) << threads;
        EXPECT_EQ(typed.seenAtRead[0], "") << threads;
        EXPECT_EQ(typed.seenAtRead[1], first) << threads;
        EXPECT_EQ(typed.seenAtRead[2], second) << threads;
        EXPECT_EQ(shared.text, second + kRow3 + "\t0.0377922644143757\n") << threads;
    }
}

} // namespace
