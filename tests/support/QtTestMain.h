#pragma once
// The main() of every widget test: the offscreen platform, whatever the
// environment says, under the program's own application object, so the handler
// guard and the error box work as in the program. The user's data and settings
// folders are a fresh temporary folder's: the recovery files and the recent
// files of a test are its own.

#include "platform/Application.h"

#include <QTemporaryDir>
#include <QTest>

#define VELTARON_QTEST_MAIN(TestClass)                                                                       \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                             \
        QTemporaryDir userFolders;                                                                           \
        qputenv("XDG_DATA_HOME", (userFolders.path() + "/data").toLocal8Bit());                              \
        qputenv("XDG_CONFIG_HOME", (userFolders.path() + "/config").toLocal8Bit());                          \
        TApplication application(argc, argv);                                                                \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
