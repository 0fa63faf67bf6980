#pragma once
// An X server of one test's own: Xvfb on a display number that the server picks
// itself, with an authority file and a random cookie of its own, so that tests
// run one after another or side by side never share or race for a display. It
// is up from the constructor (see Failure) until the destructor, which stops it
// and waits until it is gone. It never resets: a server that resets whenever
// its last client leaves drops the connections that arrive meanwhile and
// repaints its whole screen each time.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

// How one run of an X tool went.
struct ToolRun {
    bool ok = false;
    QByteArray output; // standard output
    QString failure;   // why it did not succeed, for a test's message
};

class XServer {
public:
    explicit XServer(QSize screen);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Empty once the server accepts connections; otherwise why it does not.
    const QString& Failure() const { return failure_; }
    // Whether the server still runs: it can die under a test, too.
    bool IsRunning();
    // How the server ended, with the last lines of its standard error.
    QString Ending();
    QString Display() const { return display_; }

    // The test's own environment with this server's DISPLAY and XAUTHORITY.
    QProcessEnvironment Environment() const;

    // Runs an X client (xwininfo, xdotool, ...) against this server, bounded.
    ToolRun Run(const QString& tool, const QStringList& arguments,
                std::chrono::milliseconds bound = std::chrono::seconds(5));
    // Why the last tool run failed, if it did: to say why a wait found nothing.
    const QString& LastToolFailure() const { return lastToolFailure_; }

private:
    QString Start(QSize screen);
    void Stop();

    QTemporaryDir home_; // the authority file and the clients' runtime directory
    QProcess server_;
    QString display_;
    QString failure_;
    QString lastToolFailure_;
};

// The last `count` lines of a program's standard error, indented for a message.
QString LastLines(const QByteArray& text, int count = 10);
// "exit status 1", or "killed by signal 6 (Aborted)".
QString EndingOf(const QProcess& process);
