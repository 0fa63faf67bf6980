// The real program on an X server of the test's own, at QT_SCALE_FACTOR 1 and
// 2: five variants typed into the fields, rows 1 to 5 selected in the results
// table with the mouse (a click, then Shift+click), the table's context menu
// opened over the selection and "Сравнить на графике" chosen from the
// keyboard; the comparison window comes up and shows all five curves, each
// in its own colour. The screenshots are kept for a look.

#include "ScreenTools.h"
#include "WatchedProgram.h"
#include "XServer.h"

#include <QTest>

namespace {
using namespace std::chrono_literals;

// Each wait takes well under a second on an idle machine; the bounds leave
// room for a loaded one.
constexpr auto kWindowShown = 12s;
constexpr auto kShown = 6s;

// The five variants, as typed: j1 Tab j2 Tab ... do, then Enter adds the row.
const char* const kVariants[] = {
    "100\t50\t100\t90\t300\t100\t50",  "200\t80\t120\t100\t250\t80\t40", "150\t60\t90\t80\t200\t120\t40",
    "300\t100\t110\t100\t350\t60\t50", "120\t40\t80\t70\t280\t150\t30",
};

// The five curves' colours (ComparisonPlot's first five looks).
const QRgb kCurveColours[] = {0xFF1F4E9E, 0xFFC05000, 0xFF1B7A3E, 0xFF8A2B8E, 0xFF202020};

int PixelsOf(const QImage& shot, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += shot.pixel(x, y) == colour;
    return count;
}

bool Xdotool(XServer& server, const QStringList& arguments)
{
    return server.Run(QStringLiteral("xdotool"), arguments, 20s).ok;
}
} // namespace

class ComparisonWindowTest : public QObject {
    Q_OBJECT

private slots:
    void fiveSelectedRowsComparedOnOnePlot_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QSize>("screen");
        QTest::newRow("scale 1") << 1 << QSize(1024, 768);
        QTest::newRow("scale 2") << 2 << QSize(2048, 1536);
    }

    void fiveSelectedRowsComparedOnOnePlot()
    {
        QFETCH(int, scale);
        QFETCH(QSize, screen);
        const QString program = qEnvironmentVariable("VELTARON_PROGRAM");
        const QString shots = qEnvironmentVariable("VELTARON_SCREENSHOTS");
        QVERIFY(!program.isEmpty() && !shots.isEmpty());
        XServer server(screen);
        QVERIFY2(server.Failure().isEmpty(), qPrintable(server.Failure()));
        QProcessEnvironment scaled;
        scaled.insert("QT_SCALE_FACTOR", QString::number(scale));
        WatchedProgram veltaron(server, program, scaled);

        ScreenWindow main;
        VERIFY_WAIT(veltaron, "its main window", !(main = FindWindow(server, "Велтарон")).id.isEmpty(),
                    kWindowShown);
        // The window is centred once shown: its place once it has settled.
        VERIFY_WAIT(
            veltaron, "the main window in its place",
            [&] {
                const ScreenWindow now = FindWindow(server, "Велтарон");
                const bool same = !now.id.isEmpty() && now.client == main.client;
                main = now;
                return same;
            }(),
            kShown);
        const QPoint client(main.client.left(), main.client.bottom() + 1 - 409 * scale);
        auto at = [&](int x, int y) { return client + QPoint(x, y) * scale; };

        // The first field, then the variants: the X server hands the program
        // the keys and the clicks after them in this order.
        QVERIFY2(ClickAt(server, at(296 + 60, 8 + 10)), qPrintable(server.LastToolFailure()));
        for (const char* variant : kVariants)
            QVERIFY2(Xdotool(server, {"type", "--delay", "15", QString::fromLatin1(variant)}) &&
                         PressKey(server, "Return"),
                     qPrintable(server.LastToolFailure()));

        // Rows 1 to 5 of the grid at (8, 224): its frame, the fixed row of 18
        // pixels, then 18 a row; the first column 45 wide.
        auto row = [&](int n) { return at(8 + 25, 224 + 2 + 18 + 18 * (n - 1) + 9); };
        QVERIFY2(ClickAt(server, row(1)), qPrintable(server.LastToolFailure()));
        QVERIFY2(Xdotool(server, {"keydown", "shift", "mousemove", QString::number(row(5).x()),
                                  QString::number(row(5).y()), "click", "1", "keyup", "shift"}),
                 qPrintable(server.LastToolFailure()));
        // The menu over the selection keeps it; its third item is the comparison.
        QVERIFY2(Xdotool(server, {"mousemove", QString::number(row(3).x()), QString::number(row(3).y()),
                                  "click", "3"}),
                 qPrintable(server.LastToolFailure()));
        VERIFY_WAIT(veltaron, "the table's context menu", VisibleWindows(server, "veltaron") == 2, kShown);
        QVERIFY2(Xdotool(server, {"key", "Down", "Down", "Down", "Return"}),
                 qPrintable(server.LastToolFailure()));

        ScreenWindow comparison;
        VERIFY_WAIT(veltaron, "the comparison window",
                    !(comparison = FindWindow(server, "Велтарон — сравнение вариантов")).id.isEmpty(),
                    kShown);
        QVERIFY(screen.width() >= comparison.client.right() && screen.height() >= comparison.client.bottom());

        // All five curves on the screen, each in its colour, the legend's
        // samples included.
        const QString shotPath = shots + QStringLiteral("/comparison-scale%1.png").arg(scale);
        QImage shot;
        QList<int> counts;
        VERIFY_WAIT(
            veltaron, "five curves in their colours",
            [&] {
                shot = Screenshot(server, shotPath);
                comparison = FindWindow(server, "Велтарон — сравнение вариантов");
                if (shot.isNull() || comparison.id.isEmpty())
                    return false;
                counts.clear();
                for (QRgb colour : kCurveColours)
                    counts << PixelsOf(shot, comparison.client.intersected(shot.rect()), colour);
                return std::all_of(counts.begin(), counts.end(), [&](int n) { return n >= 40 * scale; });
            }(),
            kShown);
        // Cut out for a look.
        QVERIFY(shot.copy(comparison.client).save(shotPath));
    }
};

QTEST_GUILESS_MAIN(ComparisonWindowTest)
#include "ComparisonWindowTest.moc"
