// The real program on a real X server (run under xvfb-run): its window is 428
// wide and 409 high below the menu bar, found from a screenshot by the results
// table's frame, and clicking Exit ends it with exit code 0. The screenshot is
// kept for a look.

#include "XServer.h"

#include <QTest>

namespace {
// How many pixels of row y, from x to x + width, differ from the window's face
// colour there (taken just inside the window's left edge).
int MarkedPixels(const QImage& shot, int y, int x, int width, int faceX)
{
    const QRgb face = shot.pixel(faceX, y);
    int marked = 0;
    for (int i = x; i < x + width; ++i)
        marked += shot.pixel(i, y) != face;
    return marked;
}
} // namespace

class WindowScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void windowIs428By409BelowItsMenuAndExitEndsIt()
    {
        const QString program = qEnvironmentVariable("VELTARON_PROGRAM");
        const QString shotPath = qEnvironmentVariable("VELTARON_SCREENSHOT");
        QVERIFY(!program.isEmpty() && !shotPath.isEmpty());
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run under xvfb-run");

        QProcess veltaron;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        veltaron.setProcessEnvironment(environment);
        veltaron.start(program);
        QVERIFY(veltaron.waitForStarted());

        ScreenWindow window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = FindWindow("Велтарон")).id.isEmpty(), 15000);
        const int left = window.client.x(), top = window.client.y();
        const int width = window.client.width(), height = window.client.height();
        QCOMPARE(width, 428);

        // The grid's frame, at client (8, 224), 409 wide: the first row below the
        // menu bar that is marked across nearly that width. Wait for the paint.
        QImage shot;
        int gridTop = -1;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                shot = Screenshot(shotPath);
                if (shot.isNull())
                    return false;
                for (int y = top; y < top + height; ++y)
                    if (MarkedPixels(shot, y, left + 8, 409, left + 2) >= 400) {
                        gridTop = y;
                        return true;
                    }
                return false;
            }(),
            10000);
        const int clientTop = gridTop - 224;
        const int menuBar = clientTop - top;
        QVERIFY2(menuBar >= 15 && menuBar <= 30, qPrintable(QString::number(menuBar)));
        QCOMPARE(top + height - clientTop, 409);
        // The grid's bottom frame line is 113 rows further down.
        QVERIFY(MarkedPixels(shot, gridTop + 112, left + 8, 409, left + 2) >= 400);
        QVERIFY(MarkedPixels(shot, gridTop + 113, left + 8, 409, left + 2) < 400);

        // Exit, clicked in the middle of the button at client (312, 376, 107, 25).
        const QString x = QString::number(left + 312 + 53), y = QString::number(clientTop + 376 + 12);
        QCOMPARE(QProcess::execute("xdotool", {"mousemove", x, y, "click", "1"}), 0);
        QVERIFY(veltaron.waitForFinished(10000));
        QCOMPARE(veltaron.exitStatus(), QProcess::NormalExit);
        QCOMPARE(veltaron.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(WindowScreenshotTest)
#include "WindowScreenshotTest.moc"
