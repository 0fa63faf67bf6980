#pragma once
// The main() of every widget test: the offscreen platform, whatever the
// environment says, under the program's own application object, so the handler
// guard and the error box work as in the program.

#include "platform/Application.h"

#include <QTest>

#define VELTARON_QTEST_MAIN(TestClass)                                                                       \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                             \
        TApplication application(argc, argv);                                                                \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
