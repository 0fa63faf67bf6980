// Runs a command on an X server of its own, for the benchmarks that need one:
//   run_on_x_server WIDTHxHEIGHT COMMAND [ARGUMENT...]
// Its exit status is the command's (128 + the signal when it was killed), 2 for
// a wrong command line, 3 when the server did not come up.

#include "XServer.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const auto size = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(arguments.value(1));
    if (arguments.size() < 3 || !size.hasMatch()) {
        std::fprintf(stderr, "usage: run_on_x_server WIDTHxHEIGHT COMMAND [ARGUMENT...]\n");
        return 2;
    }
    XServer server(QSize(size.captured(1).toInt(), size.captured(2).toInt()));
    if (!server.Failure().isEmpty()) {
        std::fprintf(stderr, "run_on_x_server: %s\n", qPrintable(server.Failure()));
        return 3;
    }
    QProcess command;
    command.setProcessEnvironment(server.Environment());
    command.setProcessChannelMode(QProcess::ForwardedChannels);
    command.setInputChannelMode(QProcess::ForwardedInputChannel);
    command.start(arguments[2], arguments.mid(3));
    if (!command.waitForStarted()) {
        std::fprintf(stderr, "run_on_x_server: %s could not be started\n", qPrintable(arguments[2]));
        return 3;
    }
    command.waitForFinished(-1);
    return command.exitStatus() == QProcess::CrashExit ? 128 + command.exitCode() : command.exitCode();
}
