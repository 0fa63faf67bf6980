#pragma once
// The program under test, started on a test's own X server and watched while
// the test waits for something from it: every wait is bounded, and it ends at
// once when the program (or the server) ends first, saying how it ended and
// what the program last wrote to its standard error.

#include "XServer.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

class WatchedProgram {
public:
    // Starts `program` with the server's environment and the `extra` variables.
    WatchedProgram(XServer& server, const QString& program, const QProcessEnvironment& extra = {},
                   const QStringList& arguments = {});
    // Kills the program if it still runs, and waits until it is gone.
    ~WatchedProgram();
    WatchedProgram(const WatchedProgram&) = delete;
    WatchedProgram& operator=(const WatchedProgram&) = delete;

    // Polls `ready` until it holds, for at most `bound`. False when the bound
    // passes or the program or the server ends first; Failure() then says which,
    // naming `what` the test waited for ("its main window").
    bool WaitFor(const QString& what, const std::function<bool()>& ready, std::chrono::milliseconds bound);
    // Kills the program with SIGKILL, as a crash or `kill -9` would end it,
    // and waits until it is gone.
    void Kill();
    // Waits for the program to end by itself; false when it does not in time.
    bool WaitForEnd(std::chrono::milliseconds bound);

    const QString& Failure() const { return failure_; }
    bool EndedWithExitStatusZero() const;
    // "exit status 0", "killed by signal 6 (Aborted)", or "still running".
    QString Ending() const;
    // All the program has written to its standard error so far.
    const QByteArray& StandardError();

private:
    QString StandardErrorTail();

    XServer& server_;
    QProcess process_;
    QByteArray errors_;
    QString failure_;
};

// Fails the test function, with the reason, unless `condition` comes true in time.
#define VERIFY_WAIT(program, what, condition, bound)                                                         \
    do {                                                                                                     \
        if (!(program).WaitFor(                                                                              \
                what, [&] { return bool(condition); }, bound))                                               \
            QFAIL(qPrintable((program).Failure()));                                                          \
    } while (false)
