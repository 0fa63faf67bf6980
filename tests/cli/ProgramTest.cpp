// The built program itself, through its real streams: a named file, a pipe,
// a file it cannot read. The Windows build runs the same cases through cmd.exe
// (under wine64 in the tests).

#include <gtest/gtest.h>

#ifndef _WIN32
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

#ifdef _WIN32
// std::system hands the command to cmd.exe /c, which takes off the first and
// the last quote; it returns the exit code itself.
const std::string kQ = "\"";
std::string Command(const std::string& line) { return kQ + line + kQ; }
int ExitCode(int raw) { return raw; }
// The messages go to the standard error stream in text mode, so with "\r\n";
// opening a folder as a file is refused as access denied.
constexpr const char* kEndOfMessage = "\r\n";
constexpr const char* kFolderReason = "Permission denied";
#else
const std::string kQ = "'";
std::string Command(const std::string& line) { return line; }
int ExitCode(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }
constexpr const char* kEndOfMessage = "\n";
constexpr const char* kFolderReason = "Is a directory";
#endif

struct Outcome {
    std::string out, err;
    int status;
};

std::string Slurp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("veltaron-calc-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }

    // `arguments` as the shell reads them; standard input from `input`.
    Outcome Calc(const std::string& arguments, const std::string& input)
    {
        const auto in = Write("stdin", input);
        const std::string q = kQ;
        const std::string command = q + VELTARON_CALC + q + " " + arguments + " <" + q + in.string() + q +
                                    " >" + q + (dir_ / "stdout").string() + q + " 2>" + q +
                                    (dir_ / "stderr").string() + q;
        const int raw = std::system(Command(command).c_str());
        return {Slurp(dir_ / "stdout"), Slurp(dir_ / "stderr"), ExitCode(raw)};
    }

    std::filesystem::path dir_;
};

TEST_F(Program, NamedFileWithHeaderBomAndCrlf)
{
    const auto rows = Write("rows.csv", "\xEF\xBB\xBFj1;j2;d1;d2;a;b;do\r\n100;50;100;90;300;100;50\r\n");
    const Outcome r = Calc("--decimal-separator , " + kQ + rows.string() + kQ, "");
    EXPECT_EQ(r.out, "j1;j2;d1;d2;a;b;do;jшп\r\n100;50;100;90;300;100;50;0,0200144866365979\r\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(Program, PipeWithAFailingRow)
{
    const Outcome r = Calc("", "100\t50\t100\t90\t300\t100\t50\n1\t1\t1\t1\t1\t1\t1\n");
    EXPECT_EQ(r.out, "100\t50\t100\t90\t300\t100\t50\t0.0200144866365979\n1\t1\t1\t1\t1\t1\t1\t\n");
    EXPECT_EQ(r.err, std::string("veltaron-calc: line 2: Floating point division by zero") + kEndOfMessage);
    EXPECT_EQ(r.status, 1);
}

TEST_F(Program, UnreadableFilesGiveTheSystemsReason)
{
    const Outcome missing = Calc(kQ + (dir_ / "none").string() + kQ, "");
    EXPECT_EQ(missing.err,
              "veltaron-calc: " + (dir_ / "none").string() + ": No such file or directory" + kEndOfMessage);
    EXPECT_EQ(missing.status, 2);

    const Outcome directory = Calc(kQ + dir_.string() + kQ, "");
    EXPECT_EQ(directory.err, "veltaron-calc: " + dir_.string() + ": " + kFolderReason + kEndOfMessage);
    EXPECT_EQ(directory.status, 2);
}

TEST_F(Program, OutputThatCannotBeWritten)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no device that is always full";
#else
    const int raw = std::system("printf '1\\n' | '" VELTARON_CALC "' >/dev/full 2>/dev/null");
    EXPECT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
#endif
}

// Rows and messages through one file (2>&1) stay in order, on an input of
// several blocks for the worker threads.
TEST_F(Program, MessagesInOrderWithTheRowsOnOneStream)
{
    const std::string good = "100\t50\t100\t90\t300\t100\t50\n";
    const std::string bad = "1\t1\t1\t1\t1\t1\t1\n";
    std::string input, expected;
    for (int line = 1; line <= 30000; ++line) {
        const bool fails = line == 1001 || line == 20000;
        input += fails ? bad : good;
        expected +=
            fails ? "1\t1\t1\t1\t1\t1\t1\t\n" : "100\t50\t100\t90\t300\t100\t50\t0.0200144866365979\n";
        if (fails)
            expected += "veltaron-calc: line " + std::to_string(line) + ": Floating point division by zero" +
                        kEndOfMessage;
    }
    const auto in = Write("rows", input);
    for (const char* threads : {"1", "2"}) {
        const std::string command = kQ + VELTARON_CALC + kQ + " --threads " + threads + " " + kQ +
                                    in.string() + kQ + " >" + kQ + (dir_ / "both").string() + kQ + " 2>&1";
        EXPECT_EQ(ExitCode(std::system(Command(command).c_str())), 1) << threads;
        EXPECT_EQ(Slurp(dir_ / "both"), expected) << threads;
    }
}

#ifndef _WIN32
// A row typed into a pipe that stays open gets its result at once, not at the
// end of the input. (The wait is bounded: a program that holds its output
// back fails the test instead of hanging it.)
TEST_F(Program, RowsAnsweredWhileTheInputStaysOpen)
{
    for (const char* threads : {"--threads=1", "--threads=2"}) {
        int toProgram[2], fromProgram[2];
        ASSERT_EQ(pipe(toProgram), 0);
        ASSERT_EQ(pipe(fromProgram), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(toProgram[0], 0);
            dup2(fromProgram[1], 1);
            close(toProgram[1]);
            close(fromProgram[0]);
            execl(VELTARON_CALC, VELTARON_CALC, threads, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toProgram[0]);
        close(fromProgram[1]);
        const std::string row = "100\t50\t100\t90\t300\t100\t50\n";
        ASSERT_EQ(write(toProgram[1], row.data(), row.size()), static_cast<ssize_t>(row.size()));

        const std::string expected = "100\t50\t100\t90\t300\t100\t50\t0.0200144866365979\n";
        std::string got;
        while (got.size() < expected.size()) {
            pollfd ready{fromProgram[0], POLLIN, 0};
            if (poll(&ready, 1, 20000) != 1)
                break; // nothing for 20 s, with the input still open
            char buffer[256];
            const ssize_t n = read(fromProgram[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        EXPECT_EQ(got, expected) << threads;
        close(toProgram[1]);
        close(fromProgram[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << threads;
    }
}

// A reader that stops early ends the program, however many threads compute.
TEST_F(Program, ClosedOutputPipeEndsIt)
{
    const std::string status = (dir_ / "status").string();
    const std::string command = "yes '100\t50\t100\t90\t300\t100\t50' | (timeout 60 '" VELTARON_CALC
                                "' --threads 2; echo $? >'" +
                                status + "') | head -n 2 >/dev/null";
    ASSERT_EQ(ExitCode(std::system(command.c_str())), 0);
    // Ended by the broken pipe (SIGPIPE, or status 2 where the signal is ignored); 124 would be a hang.
    const std::string ended = Slurp(status);
    EXPECT_TRUE(ended == "141\n" || ended == "2\n") << ended;
}
#endif

TEST_F(Program, Version)
{
    const Outcome r = Calc("--version", "");
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "veltaron-calc (Велтарон) " VELTARON_VERSION);
    EXPECT_EQ(r.status, 0);
}

} // namespace
