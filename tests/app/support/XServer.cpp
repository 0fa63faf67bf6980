#include "XServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>
#include <cstring>

#include <sys/prctl.h>

namespace {
using namespace std::chrono_literals;

// From the start of Xvfb to its first client served; it takes well under a
// second on an idle machine.
constexpr auto kServerStart = 8s;
constexpr auto kServerStop = 3s;

// One MIT-MAGIC-COOKIE-1 entry for any address and any display number, in the
// form `xauth nmerge` reads (family, address, display number, name, data, each
// as its length and hex digits): the server takes its cookie from it before it
// has picked its display number, and the clients find it whatever the number.
QByteArray WildcardCookieEntry(const QByteArray& cookieHex)
{
    return "ffff 0000  0000  0012 " + QByteArray("MIT-MAGIC-COOKIE-1").toHex() + " 0010 " + cookieHex + "\n";
}

QByteArray RandomCookieHex()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

ToolRun RunProcess(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& environment, const QByteArray& input,
                   std::chrono::milliseconds bound)
{
    ToolRun run;
    const QString command = (QStringList(program) + arguments).join(QLatin1Char(' '));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(int(bound.count()))) {
        run.failure = QStringLiteral("%1: could not be started (%2)").arg(command, process.errorString());
        return run;
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(int(bound.count()))) {
        process.kill();
        process.waitForFinished(int(bound.count()));
        run.failure = QStringLiteral("%1: no end within %2 ms").arg(command).arg(bound.count());
        return run;
    }
    run.output = process.readAllStandardOutput();
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!run.ok)
        run.failure = QStringLiteral("%1: %2%3")
                          .arg(command, EndingOf(process), LastLines(process.readAllStandardError(), 3));
    return run;
}
} // namespace

QString LastLines(const QByteArray& text, int count)
{
    QList<QByteArray> lines = text.trimmed().split('\n');
    if (lines.size() == 1 && lines.front().isEmpty())
        return {};
    if (lines.size() > count)
        lines = lines.mid(lines.size() - count);
    QString indented;
    for (const QByteArray& line : lines)
        indented += QStringLiteral("\n    ") + QString::fromUtf8(line);
    return indented;
}

QString EndingOf(const QProcess& process)
{
    if (process.exitStatus() == QProcess::CrashExit)
        return QStringLiteral("killed by signal %1 (%2)")
            .arg(process.exitCode())
            .arg(QString::fromLocal8Bit(strsignal(process.exitCode())));
    return QStringLiteral("exit status %1").arg(process.exitCode());
}

XServer::XServer(QSize screen)
{
    failure_ = Start(screen);
    if (!failure_.isEmpty())
        Stop();
}

XServer::~XServer() { Stop(); }

QString XServer::Start(QSize screen)
{
    if (!home_.isValid())
        return QStringLiteral("no temporary folder for the X server: %1").arg(home_.errorString());
    const ToolRun cookie =
        RunProcess(QStringLiteral("xauth"),
                   {QStringLiteral("-q"), QStringLiteral("-f"), home_.filePath("Xauthority"),
                    QStringLiteral("nmerge"), QStringLiteral("-")},
                   QProcessEnvironment::systemEnvironment(), WildcardCookieEntry(RandomCookieHex()), 5s);
    if (!cookie.ok)
        return QStringLiteral("the X server's authority file could not be written: ") + cookie.failure;

    // The server writes its display number to standard output once it accepts
    // connections; what it has to say goes to a file, which never fills up.
    server_.setStandardErrorFile(home_.filePath("Xvfb.log"));
    // The server goes with the test however the test ends, killed by ctest's
    // timeout included.
    server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-auth"),
                   home_.filePath("Xauthority"), QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())},
                  QIODevice::ReadOnly);
    const QDeadlineTimer deadline(kServerStart);
    if (!server_.waitForStarted(int(deadline.remainingTime())))
        return QStringLiteral("Xvfb could not be started (%1)").arg(server_.errorString());
    QByteArray number;
    while (!number.contains('\n')) {
        if (!IsRunning())
            return QStringLiteral("Xvfb ended before it took a display: ") + Ending();
        if (deadline.hasExpired())
            return QStringLiteral("Xvfb took no display within %1 s: %2")
                .arg(kServerStart.count())
                .arg(Ending());
        server_.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 100)));
        number += server_.readAllStandardOutput();
    }
    display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    // One client served with the cookie: the server is up and lets the tests in.
    while (!Run(QStringLiteral("xdpyinfo"), {}, std::chrono::milliseconds(deadline.remainingTime())).ok) {
        if (!IsRunning())
            return QStringLiteral("Xvfb on %1 ended at start: %2").arg(display_, Ending());
        if (deadline.hasExpired())
            return QStringLiteral("Xvfb on %1 served no client within %2 s: %3")
                .arg(display_)
                .arg(kServerStart.count())
                .arg(lastToolFailure_);
        QThread::msleep(50);
    }
    lastToolFailure_.clear();
    return {};
}

void XServer::Stop()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(int(std::chrono::milliseconds(kServerStop).count()))) {
        server_.kill();
        server_.waitForFinished(int(std::chrono::milliseconds(kServerStop).count()));
    }
}

bool XServer::IsRunning()
{
    // A zero wait lets the process object notice an end that has already come.
    return server_.state() != QProcess::NotRunning && !server_.waitForFinished(0);
}

QString XServer::Ending()
{
    QFile log(home_.filePath("Xvfb.log"));
    const QByteArray errors = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    const QString state = IsRunning() ? QStringLiteral("still running") : EndingOf(server_);
    const QString lines = LastLines(errors);
    return lines.isEmpty() ? state : state + QStringLiteral("; its standard error ends:") + lines;
}

QProcessEnvironment XServer::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("XAUTHORITY"), home_.filePath("Xauthority"));
    // Qt wants a private runtime folder; the temporary folder is one (mode 0700).
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

ToolRun XServer::Run(const QString& tool, const QStringList& arguments, std::chrono::milliseconds bound)
{
    ToolRun run = RunProcess(tool, arguments, Environment(), {}, bound);
    lastToolFailure_ = run.failure;
    return run;
}
