/*
 * Starts the program under test on the test's X server, with the server's environment, Qt put on
 * xcb and any extra variables, then watches it while a test waits. WaitFor polls a readiness check
 * every 50 ms. It stops early when the program or the server ends first, or when the bound passes,
 * and leaves the reason in failure_. Each reason ends with the program's last standard error
 * lines, which are collected into errors_. The destructor and Kill both SIGKILL a running program
 * and wait up to 3 s for it to go.
 */
#include "WatchedProgram.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <csignal>

#include <sys/prctl.h>

namespace {
using namespace std::chrono_literals;

constexpr auto kStart = 5s;
constexpr auto kGone = 3s;
// The pause between two looks; it ends early when the program ends.
constexpr qint64 kPollMilliseconds = 50;

QString Seconds(std::chrono::milliseconds bound)
{
    // Example: a bound of 12000 ms gives "12 s", and 1500 ms gives "1.5 s".
    return QString::number(double(bound.count()) / 1000.0) + " s";
}
} // namespace

WatchedProgram::WatchedProgram(XServer& server, const QString& program, const QProcessEnvironment& extra,
                               const QStringList& arguments)
    : server_(server)
{
    QProcessEnvironment environment = server.Environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Extra variables come after QT_QPA_PLATFORM, so an extra one of that name replaces it.
    for (const QString& name : extra.keys())
        environment.insert(name, extra.value(name));
    process_.setProcessEnvironment(environment);
    // Its standard output goes to the test's; its standard error is kept for the messages.
    process_.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    // The program goes with the test however the test ends.
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_.start(program, arguments);
    // A failed or slow start does not fail here; the next WaitFor finds the process not running
    // and reports it through Ending.
    process_.waitForStarted(int(std::chrono::milliseconds(kStart).count()));
}

WatchedProgram::~WatchedProgram()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(int(std::chrono::milliseconds(kGone).count()));
    }
}

void WatchedProgram::Kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill(); // SIGKILL
    process_.waitForFinished(int(std::chrono::milliseconds(kGone).count()));
}

bool WatchedProgram::WaitFor(const QString& what, const std::function<bool()>& ready,
                             std::chrono::milliseconds bound)
{
    failure_.clear();
    const QDeadlineTimer deadline(bound);
    for (;;) {
        // The zero wait lets QProcess notice an end that came during the last pause or check.
        // Looking before ready() reports a vanished program by how it ended, not as a vain wait.
        if (process_.state() == QProcess::NotRunning || process_.waitForFinished(0)) {
            failure_ =
                QStringLiteral("the program ended while the test waited for %1: %2").arg(what, Ending()) +
                StandardErrorTail();
            return false;
        }
        if (!server_.IsRunning()) {
            failure_ = QStringLiteral("the X server ended while the test waited for %1: %2")
                           .arg(what, server_.Ending());
            return false;
        }
        // The condition is tried before the deadline check, so a condition that holds at the last
        // look still counts.
        if (ready())
            return true;
        if (deadline.hasExpired()) {
            failure_ =
                QStringLiteral("waited %1 for %2 in vain; the program still runs").arg(Seconds(bound), what);
            if (!server_.LastToolFailure().isEmpty())
                failure_ += QStringLiteral("; the last X tool failed: ") + server_.LastToolFailure();
            failure_ += StandardErrorTail();
            return false;
        }
        // Each pause lasts at most 50 ms and never runs past the deadline. It returns at once when
        // the program ends.
        process_.waitForFinished(int(std::min(deadline.remainingTime(), kPollMilliseconds)));
    }
}

bool WatchedProgram::WaitForEnd(std::chrono::milliseconds bound)
{
    failure_.clear();
    // Also true for a program that ended before the call; EndedWithExitStatusZero judges how it
    // ended.
    if (process_.state() == QProcess::NotRunning || process_.waitForFinished(int(bound.count())))
        return true;
    failure_ = QStringLiteral("the program did not end within %1").arg(Seconds(bound)) + StandardErrorTail();
    return false;
}

bool WatchedProgram::EndedWithExitStatusZero() const
{
    // FailedToStart comes first: a program never started is NotRunning too, but its exit status
    // and code are no real ending.
    return process_.error() != QProcess::FailedToStart && process_.state() == QProcess::NotRunning &&
           process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

QString WatchedProgram::Ending() const
{
    if (process_.error() == QProcess::FailedToStart)
        return QStringLiteral("it could not be started (%1)").arg(process_.errorString());
    if (process_.state() != QProcess::NotRunning)
        return QStringLiteral("still running");
    return EndingOf(process_);
}

const QByteArray& WatchedProgram::StandardError()
{
    // Reading drains the channel, so errors_ keeps everything read across calls.
    errors_ += process_.readAllStandardError();
    return errors_;
}

QString WatchedProgram::StandardErrorTail()
{
    const QString lines = LastLines(StandardError());
    return lines.isEmpty() ? QStringLiteral("; its standard error is empty")
                           : QStringLiteral("; its standard error ends:") + lines;
}
