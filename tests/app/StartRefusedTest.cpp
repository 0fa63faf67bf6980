// The real program on an X server that refuses it (no cookie for it): the
// start-up fails like any other, with exit status 1 and Qt's reason on standard
// error, not with an abort and a core dump.

#include "WatchedProgram.h"
#include "XServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
using namespace std::chrono_literals;
} // namespace

class StartRefusedTest : public QObject {
    Q_OBJECT

private slots:
    void endsWithExitStatusOneAndTheReason()
    {
        const QString program = qEnvironmentVariable("VELTARON_PROGRAM");
        QVERIFY(!program.isEmpty());
        XServer server({640, 480});
        QVERIFY2(server.Failure().isEmpty(), qPrintable(server.Failure()));
        QTemporaryDir home;
        QFile noCookies(home.filePath("Xauthority"));
        QVERIFY(noCookies.open(QIODevice::WriteOnly));
        noCookies.close();
        QProcessEnvironment refused;
        refused.insert("XAUTHORITY", noCookies.fileName());

        WatchedProgram veltaron(server, program, refused);
        QVERIFY2(veltaron.WaitForEnd(10s), qPrintable(veltaron.Failure()));
        QCOMPARE(veltaron.Ending(), QStringLiteral("exit status 1"));
        QVERIFY2(
            veltaron.StandardError().contains("could not connect to display " + server.Display().toUtf8()),
            veltaron.StandardError().constData());
    }
};

QTEST_GUILESS_MAIN(StartRefusedTest)
#include "StartRefusedTest.moc"
