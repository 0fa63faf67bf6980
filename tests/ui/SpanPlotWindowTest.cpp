// The plot window as a designer judges a variant with it, through its real
// widgets on a 1024 x 768 screen (QT_SCALE_FACTOR as the environment says):
// where the window opens, jшп over every parameter with its domain, the
// logarithmic axis, a variant whose optimum cannot be computed and a range
// where nothing computes.

#include "SpanPlotFixture.h"

using namespace span_plot_test;

class SpanPlotWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(StartMainWindow()); }
    void init() { StartWithTwoRows(); }
    void cleanup() { HidePlotWindow(); }

    // Whatever the variant's lines under the plot hold (long numbers wrap
    // them), the window opens wholly on the screen: it is placed at the size
    // it gets, not at the size it had before its texts were set.
    void opensWhollyOnTheScreenWhateverItsLines_data()
    {
        QTest::addColumn<QStringList>("variant");
        QTest::newRow("worked example") << kFirstVariant;
        QTest::newRow("extreme values") << QStringList{"1E-1500",          "1,23456789012345", "1E1000", "",
                                                       "1,23456789012345", "1E1500",           "1E-3000"};
        QTest::newRow("fifteen digits")
            << QStringList{"123,456789012345",    "0,000123456789012345", "987,654321098765",         "",
                           "0,00123456789012345", "12345678901234,5",     "0,00000000123456789012345"};
    }

    void opensWhollyOnTheScreenWhateverItsLines()
    {
        QFETCH(QStringList, variant);
        if (TSpanPlotWindow* old = PlotWindow())
            old->hide(); // placed anew, as when it opens
        Fill(variant);
        Form1->AddBBtn->click();
        QCOMPARE(Form1->RowCounter(), 3);
        TSpanPlotWindow* window = OpenPlot(3);
        QVERIFY(window);
        const QRect screen = Form1->screen()->availableGeometry();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::qWait(50); // any growth of its layout after showing
        QVERIFY2(screen.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("plot window %1,%2 %3x%4 (minimum %5x%6)")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())
                                .arg(window->minimumSizeHint().width())
                                .arg(window->minimumSizeHint().height())));
    }

    // Item 5: on this screen the main window sits in the middle; the plot
    // covers as little of the table as it can, and all of it is on the screen.
    void opensWhereItHidesLeastOfTheTable()
    {
        TSpanPlotWindow* window = OpenPlot(1);
        QVERIFY(window);
        const QRect screen = Form1->screen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(1024, 768));
        QTRY_VERIFY(screen.contains(window->frameGeometry()));
        const QRect table(Form1->StringGrid1->mapToGlobal(QPoint(0, 0)), Form1->StringGrid1->size());
        const QRect covered = window->frameGeometry() & table;
        qInfo() << "main window" << Form1->frameGeometry() << "table" << table << "plot window"
                << window->frameGeometry();
        // The first columns stay in sight, so another row can be chosen.
        QVERIFY2(covered.left() - table.left() >= 100, qPrintable(QStringLiteral("table %1..%2, plot from %3")
                                                                      .arg(table.left())
                                                                      .arg(table.right())
                                                                      .arg(window->frameGeometry().left())));
        QVERIFY(window->frameGeometry().bottom() < screen.bottom() || window->height() <= screen.height());
        // Moved by the user, it stays where it is for the next row.
        window->move(window->pos() + QPoint(-20, 10));
        const QPoint moved = window->pos();
        OpenPlot(1);
        QCOMPARE(window->pos(), moved);
    }

    void placementBesideOrLeastCovering_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");
        // The table is the main window's lower half here.
        QTest::newRow("room on the right: beside it, level with it")
            << QRect(0, 0, 1920, 1080) << QRect(100, 200, 430, 440) << QSize(600, 660)
            << QRect(530, 200, 600, 660);
        QTest::newRow("room on the left only") << QRect(0, 0, 1920, 1080) << QRect(1300, 100, 430, 440)
                                               << QSize(600, 660) << QRect(700, 100, 600, 660);
        QTest::newRow("level would leave the screen: moved up onto it")
            << QRect(0, 0, 1920, 1080) << QRect(100, 700, 430, 440) << QSize(600, 660)
            << QRect(530, 420, 600, 660);
        QTest::newRow("no room beside: over the table's right end, at the screen's edge")
            << QRect(0, 0, 1024, 768) << QRect(297, 164, 430, 440) << QSize(600, 660)
            << QRect(424, 108, 600, 660);
        QTest::newRow("larger than the screen: shrunk to it")
            << QRect(0, 0, 512, 384) << QRect(41, 0, 430, 440) << QSize(600, 660) << QRect(0, 0, 512, 384);
    }

    void placementBesideOrLeastCovering()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, main);
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        const QRect table(main.left() + 8, main.top() + 250, 409, 113);
        const QRect frame = PlotWindowFrame(screen, main, table, size);
        QCOMPARE(frame, expected);
        QVERIFY(screen.contains(frame));
    }

    // Item 3: every parameter on the horizontal axis, with its own range,
    // title, copy header and line under the plot.
    void overEveryParameter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("line");
        QTest::newRow("b") << "b"
                           << "0"
                           << "200" << QStringLiteral("jшп растёт с ростом b: оптимума нет");
        QTest::newRow("j1") << "j1"
                            << "50"
                            << "200" << QStringLiteral("jшп убывает с ростом j1: оптимума нет");
        QTest::newRow("j2") << "j2"
                            << "20"
                            << "100" << QStringLiteral("jшп убывает с ростом j2: оптимума нет");
        QTest::newRow("d1") << "d1"
                            << "70"
                            << "200" << QStringLiteral("jшп убывает с ростом d1: оптимума нет");
        QTest::newRow("do") << "do"
                            << "0"
                            << "75" << QStringLiteral("jшп растёт с ростом do: оптимума нет");
    }

    void overEveryParameter()
    {
        QFETCH(QString, name);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, line);
        TSpanPlotWindow* window = OpenPlot(1);
        ChooseParameter(window, name);
        QCOMPARE(window->windowTitle(), QStringLiteral("Велтарон — jшп по ") + name);
        QCOMPARE(window->FromEd->text(), from);
        QCOMPARE(window->ToEd->text(), to);
        QCOMPARE(window->OptimumLb->text(), line);
        QCOMPARE(window->Plot->AxisName(), name);
        const auto& points = window->Plot->Points();
        QCOMPARE(points.size(), std::size_t(TSpanPlotWindow::kCurvePoints));
        QCOMPARE(Text(points.front().x), from);
        QCOMPARE(Text(points.back().x), to);
        const SpindleParameter parameter = *SpindleParameterNamed(name.toStdString());
        QCOMPARE(window->VariantLb->text(), QStringLiteral("Вариант: %1 = %2, jшп = %3")
                                                .arg(name, Text(ValueOf(kFirst, parameter)), Cell(7, 1)));
        // Each point is the formula with that one parameter replaced.
        const CurvePoint& middle = points[100];
        const SpindleParameters p = WithValue(kFirst, parameter, middle.x);
        QCOMPARE(middle.terms.S, SpindleStiffness(p));

        QGuiApplication::clipboard()->clear();
        window->CopyClick(window->Plot);
        const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n');
        QCOMPARE(copied.size(), TSpanPlotWindow::kCurvePoints + 1);
        QCOMPARE(copied[0], name + QStringLiteral("\tjшп\tT1\tT2\tT3"));

        QString suggested;
        window->AskSaveFileName = [&](QWidget*, const QString& name) {
            suggested = name;
            return QString();
        };
        window->SaveBtn->click();
        QCOMPARE(suggested, QStringLiteral("jшп по %1.png").arg(name));
        if (name == "b" || name == "d1") {
            window->resize(600, 660);
            QVERIFY2(ClippedTexts(window).isEmpty(), qPrintable(ClippedTexts(window).join(u'\n')));
            SaveScreenshot(window, QStringLiteral("plot-over-") + name);
        }
    }

    void rangesOutsideTheDomainAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("logarithmic");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("a from 0") << "a" << false << "0"
                                  << "600" << QStringLiteral("Диапазон a не годится: нужно 0 < «от» < «до».");
        QTest::newRow("b below 0") << "b" << false << "-1"
                                   << "200"
                                   << QStringLiteral("Диапазон b не годится: нужно 0 ≤ «от» < «до».");
        QTest::newRow("do up to d1")
            << "do" << false << "0"
            << "100" << QStringLiteral("Диапазон do не годится: нужно 0 ≤ «от» < «до» < d1, здесь d1 = 100.");
        QTest::newRow("d1 down to the bore")
            << "d1" << false << "50"
            << "200" << QStringLiteral("Диапазон d1 не годится: нужно do < «от» < «до», здесь do = 50.");
        QTest::newRow("b from 0 on a logarithmic axis")
            << "b" << true << "0"
            << "200"
            << QStringLiteral("Диапазон b не годится: на логарифмической оси нужно 0 < «от» < «до».");
    }

    void rangesOutsideTheDomainAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, logarithmic);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        TSpanPlotWindow* window = OpenPlot(1);
        ChooseParameter(window, name);
        if (logarithmic)
            window->LogAxisCb->click();
        const CurveRange before = window->Plot->Range();
        ModalBoxCatcher catcher;
        window->FromEd->setText(from);
        Enter(window->ToEd, to);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].text, message);
        QCOMPARE(window->Plot->Range().from, before.from);
        QCOMPARE(window->Plot->Range().to, before.to);
    }

    // A refused range is told over the plot window, centred on it, and the
    // plot stays the window in front: the main window is not raised over it.
    void aFieldsErrorBoxBelongsToThePlotWindow()
    {
        TSpanPlotWindow* window = OpenPlot(1);
        QVERIFY(window);
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QWidget* owner = nullptr;
        QPoint boxCentre;
        ModalBoxCatcher catcher([&](QDialog* box) {
            owner = box->parentWidget();
            boxCentre = box->frameGeometry().center();
            box->reject();
        });
        window->FromEd->setText(QStringLiteral("600"));
        Enter(window->ToEd, QStringLiteral("100"));
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(owner, window);
        QVERIFY2((boxCentre - window->frameGeometry().center()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("box centred at %1,%2, plot window at %3,%4")
                                .arg(boxCentre.x())
                                .arg(boxCentre.y())
                                .arg(window->frameGeometry().center().x())
                                .arg(window->frameGeometry().center().y())));
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }

    // Item 3's logarithmic axis: points in a constant ratio, the range kept
    // where it can be drawn, replaced where it starts at 0.
    void logarithmicAxis()
    {
        TSpanPlotWindow* window = OpenPlot(1);
        window->LogAxisCb->click();
        QCOMPARE(window->Plot->Scale(), AxisScale::Logarithmic);
        QCOMPARE(window->FromEd->text(), QStringLiteral("100"));
        QCOMPARE(window->ToEd->text(), QStringLiteral("16000"));
        const auto& points = window->Plot->Points();
        QVERIFY(std::fabs(points[100].x / std::sqrt(100.0L * 16000) - 1) < 1e-15L);
        QVERIFY(std::fabs(points[1].x / points[0].x - points[200].x / points[199].x) < 1e-15L);
        window->resize(600, 660);
        QVERIFY2(ClippedTexts(window).isEmpty(), qPrintable(ClippedTexts(window).join(u'\n')));
        SaveScreenshot(window, QStringLiteral("log-axis"));

        ChooseParameter(window, QStringLiteral("b")); // 0 ... 200 would not do
        QCOMPARE(window->FromEd->text(), QStringLiteral("10"));
        QCOMPARE(window->ToEd->text(), QStringLiteral("1000"));
        window->LogAxisCb->click(); // back to linear: the range stays
        QCOMPARE(window->FromEd->text(), QStringLiteral("10"));
        QCOMPARE(window->Plot->Scale(), AxisScale::Linear);
    }

    // Issue: the plot of the row with b = 1E-4931 gave "Floating point
    // overflow." and went on showing the previous variant.
    void aVariantWhoseOptimumCannotBeComputedIsShownAllTheSame()
    {
        TSpanPlotWindow* window = OpenPlot(1);
        ModalBoxCatcher catcher;
        QVERIFY(OpenPlot(2));
        QCOMPARE(catcher.boxes.size(), 0);
        QCOMPARE(window->VariantLb->text(), QStringLiteral("Вариант: a = 300, jшп = 0,01"));
        const long double optimum = *OptimalSpan(1e-4931L, 100, 50, 100, 50);
        QCOMPARE(
            window->OptimumLb->text(),
            QStringLiteral("Оптимум не вычисляется: jшп при оптимальном a = %1 — Floating point overflow")
                .arg(Text(optimum)));
        // Its own curve, around its own span.
        QCOMPARE(window->FromEd->text(), QStringLiteral("100"));
        QCOMPARE(window->ToEd->text(), QStringLiteral("600"));
        QCOMPARE(window->Plot->Points().size(), std::size_t(TSpanPlotWindow::kCurvePoints));
        QCOMPARE(window->Plot->Points()[0].terms.S, SpindleStiffness(100, 1e-4931L, 100, 50, 100, 50));
    }

    // Issue: a range where the formula overflows everywhere showed an empty
    // plot with axes 0...1 and no word why.
    void aRangeWhereNothingComputesSaysSo()
    {
        TSpanPlotWindow* window = OpenPlot(2);
        ModalBoxCatcher catcher;
        window->FromEd->setText(QStringLiteral("1E2470"));
        Enter(window->ToEd, QStringLiteral("1E2480"));
        QCOMPARE(catcher.boxes.size(), 0);
        QVERIFY(window->Plot->Points().empty());
        const QString note =
            QStringLiteral("В этом диапазоне jшп не вычисляется ни в одной точке: Floating point overflow.");
        QCOMPARE(window->Plot->Note(), note);
        QCOMPARE(window->CurveNoteLb->text(), note);
        QVERIFY(window->CurveNoteLb->isVisible());
        SaveScreenshot(window, QStringLiteral("nothing-computes"));
        // Partly: the gap is counted.
        window->FromEd->setText(QStringLiteral("1E2460"));
        Enter(window->ToEd, QStringLiteral("1E2470"));
        QVERIFY(!window->Plot->Points().empty());
        QVERIFY(window->Plot->Note().isEmpty());
        QVERIFY(window->CurveNoteLb->text().contains(
            QStringLiteral("jшп не вычисляется (Floating point overflow)")));
        // And a good range clears the note.
        window->FromEd->setText(QStringLiteral("100"));
        Enter(window->ToEd, QStringLiteral("600"));
        QVERIFY(!window->CurveNoteLb->isVisible());
    }

    // A range where every point fails for one of two reasons: the note names
    // the one most points met (here the first point divides by zero, the
    // other 200 overflow), not the first point's.
    void aRangeWhereNothingComputesNamesWhatMostPointsMet()
    {
        TSpanPlotWindow* window = OpenPlot(1);
        QVERIFY(window);
        window->FromEd->setText(QStringLiteral("1E-4000"));
        Enter(window->ToEd, QStringLiteral("1E4932"));
        QVERIFY(window->Plot->Points().empty());
        QCOMPARE(
            window->Plot->Note(),
            QStringLiteral("В этом диапазоне jшп не вычисляется ни в одной точке: Floating point overflow."));
    }

    // Issue: a range one to three units in the last place wide hung the
    // program in the tick search. The plot draws it with its ends as ticks, on
    // both kinds of axis.
    void aRangeOfAFewUnitsInTheLastPlaceIsDrawn()
    {
        TSpanPlotWindow* window = OpenPlot(1);
        for (bool logarithmic : {false, true}) {
            window->LogAxisCb->setChecked(logarithmic);
            for (const char* to :
                 {"300,00000000000000003", "300,00000000000000009", "0,0010000000000000000003"}) {
                window->FromEd->setText(QString::fromLatin1(to).startsWith(u'3') ? QStringLiteral("300")
                                                                                 : QStringLiteral("0,001"));
                Enter(window->ToEd, QString::fromLatin1(to));
                QCOMPARE(window->Plot->Points().size(), std::size_t(TSpanPlotWindow::kCurvePoints));
                window->Plot->grab(); // paints: the ticks are found
            }
        }
    }
};

int main(int argc, char** argv) { return RunOn1024By768Screen<SpanPlotWindowTest>(argc, argv); }

#include "SpanPlotWindowTest.moc"
