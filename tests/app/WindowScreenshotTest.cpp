// The real program on an X server of the test's own: its window is 428 wide
// and 409 high below the menu bar, found from a screenshot by the results
// table's frame, and clicking Exit ends it with exit status 0. The screenshot
// is kept for a look.

#include "ScreenTools.h"
#include "WatchedProgram.h"
#include "XServer.h"

#include <QTest>

namespace {
using namespace std::chrono_literals;

// Each wait takes well under a second on an idle machine; the bounds, 24 s
// together, leave room for a loaded one.
constexpr auto kWindowShown = 12s;
constexpr auto kPainted = 6s;
constexpr auto kEnded = 6s;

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
        XServer server({1024, 768});
        QVERIFY2(server.Failure().isEmpty(), qPrintable(server.Failure()));
        WatchedProgram veltaron(server, program);

        ScreenWindow window;
        VERIFY_WAIT(veltaron, "its main window", !(window = FindWindow(server, "Велтарон")).id.isEmpty(),
                    kWindowShown);
        QCOMPARE(window.client.width(), 428);

        // The grid's frame, at client (8, 224), 409 wide: the first row below the
        // menu bar that is marked across nearly that width. Wait for the paint,
        // and take the window's place anew with each screenshot.
        QImage shot;
        int left = 0, top = 0, height = 0, gridTop = -1;
        VERIFY_WAIT(
            veltaron, "the results table's frame on the screen",
            [&] {
                shot = Screenshot(server, shotPath);
                window = FindWindow(server, "Велтарон");
                if (shot.isNull() || window.id.isEmpty())
                    return false;
                left = window.client.x();
                top = window.client.y();
                height = window.client.height();
                for (int y = top; y < top + height; ++y)
                    if (MarkedPixels(shot, y, left + 8, 409, left + 2) >= 400) {
                        gridTop = y;
                        return true;
                    }
                return false;
            }(),
            kPainted);
        const int clientTop = gridTop - 224;
        const int menuBar = clientTop - top;
        QVERIFY2(menuBar >= 15 && menuBar <= 30, qPrintable(QString::number(menuBar)));
        QCOMPARE(top + height - clientTop, 409);
        // The grid's bottom frame line is 113 rows further down.
        QVERIFY(MarkedPixels(shot, gridTop + 112, left + 8, 409, left + 2) >= 400);
        QVERIFY(MarkedPixels(shot, gridTop + 113, left + 8, 409, left + 2) < 400);

        // Exit, clicked in the middle of the button at client (312, 376, 107, 25).
        QVERIFY2(ClickAt(server, QPoint(left + 312 + 53, clientTop + 376 + 12)),
                 qPrintable(server.LastToolFailure()));
        QVERIFY2(veltaron.WaitForEnd(kEnded), qPrintable(veltaron.Failure()));
        QVERIFY2(veltaron.EndedWithExitStatusZero(), qPrintable(veltaron.Ending()));
    }
};

QTEST_GUILESS_MAIN(WindowScreenshotTest)
#include "WindowScreenshotTest.moc"
