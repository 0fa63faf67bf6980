// Start-up to the first painted main window: the program against a bare Qt
// window, alternating, in the same run on the same X server. Prints the median
// wall time from spawn to "painted" and the median peak resident memory of each,
// and their ratios (goals: at most 1.15 in time, 1.10 in memory).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
struct Sample {
    double milliseconds = 0;
    long peakKilobytes = 0;
};

bool RunOnce(const char* program, Sample& sample)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string text;
    char buffer[64];
    ssize_t got;
    while (text.find("painted") == std::string::npos && (got = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    const auto painted = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    sample.milliseconds = std::chrono::duration<double, std::milli>(painted - start).count();
    sample.peakKilobytes = usage.ru_maxrss;
    return text.find("painted") != std::string::npos && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <class T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM BARE_WINDOW [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    std::vector<double> programTimes, bareTimes;
    std::vector<long> programMemory, bareMemory;
    for (int run = 0; run < runs + 1; ++run) {
        Sample program, bare;
        if (!RunOnce(argv[1], program) || !RunOnce(argv[2], bare)) {
            std::fprintf(stderr, "a run did not reach its first paint\n");
            return 1;
        }
        if (run == 0)
            continue; // the first run warms the file cache
        programTimes.push_back(program.milliseconds);
        bareTimes.push_back(bare.milliseconds);
        programMemory.push_back(program.peakKilobytes);
        bareMemory.push_back(bare.peakKilobytes);
    }
    const double t = Median(programTimes), tb = Median(bareTimes);
    const long m = Median(programMemory), mb = Median(bareMemory);
    std::printf("start-up to first paint, median of %d runs\n", runs);
    std::printf("  veltaron     %7.1f ms  %7ld KiB peak\n", t, m);
    std::printf("  bare window  %7.1f ms  %7ld KiB peak\n", tb, mb);
    std::printf("  ratio        %7.2f     %7.2f      (goals: at most 1.15 and 1.10)\n", t / tb,
                static_cast<double>(m) / static_cast<double>(mb));
    return 0;
}
