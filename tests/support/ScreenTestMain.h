#pragma once
// The main() of the widget tests that place windows on a screen of a known
// size: a 1024 x 768 screen in the units the windows see, at any
// QT_SCALE_FACTOR, on the offscreen platform (or on the X server when
// QT_QPA_PLATFORM is xcb), under the program's own application object.

#include "platform/Application.h"

#include <QDir>
#include <QTemporaryFile>
#include <QTest>

template <class Test>
int RunOn1024By768Screen(int argc, char** argv)
{
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                             : 1.0;
    QTemporaryFile config(QDir::tempPath() + QStringLiteral("/veltaron-screen-XXXXXX.json"));
    if (!config.open())
        return 2;
    config.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
                                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(qRound(1024 * scale))
                     .arg(qRound(768 * scale))
                     .toUtf8());
    config.flush();
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QStringLiteral("xcb"))
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.fileName()).toLocal8Bit());
    TApplication application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
