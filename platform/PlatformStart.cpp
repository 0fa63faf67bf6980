#include "platform/PlatformStart.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {
QtMessageHandler previousHandler = nullptr;

void EndOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    const QByteArray text = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
    std::fflush(stderr);
    // The application object is half built: no destructor may run now.
    std::_Exit(1);
}
} // namespace

int& WatchPlatformStart(int& argc)
{
    previousHandler = qInstallMessageHandler(EndOnFatalMessage);
    return argc;
}

void EndPlatformStartWatch() { qInstallMessageHandler(previousHandler); }
