// "Сравнить на графике": the selected rows of the results table on one plot,
// opened from the table's context menu; rows without a curve left out with a
// word, variants without an optimum drawn with one, at most 12 variants, the
// range fields and Ctrl+C of the common grid.

#include "ComparisonFixture.h"
#include "support/ModalBoxCatcher.h"
#include "support/QtTestMain.h"
#include "ui/plots/SpanPlotWindow.h"

#include <QSet>
#include <QTimer>

using namespace comparison_test;

class ComparisonTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(StartMainWindow()); }
    void init() { QVERIFY(StartWithTheRows()); }
    void cleanup() { HideComparison(); }

    void theSelectedRowsWithACurveAreCompared_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<Way>("way");
        QTest::addColumn<std::vector<int>>("shown");
        QTest::addColumn<QStringList>("endings"); // of each shown row's line, after its own a and jшп
        QTest::addColumn<QString>("notes");
        const QString leftOut =
            QStringLiteral("Без графика по a (нужны a, j1, j2 > 0, b ≥ 0 и d1 больше do): строка 3");
        const QString flat = QStringLiteral("при b = 0 jшп не зависит от a, оптимума нет");
        const QString beyond = QStringLiteral("оптимум не вычисляется: он за пределами представимых чисел");
        const QString fault = QStringLiteral("оптимум не вычисляется: Floating point overflow");
        QTest::newRow("two rows, one with b = 0")
            << 1 << 2 << Way::Mouse << std::vector<int>{1, 2} << QStringList{"optimum", flat} << QString();
        QTest::newRow("a row without a curve in the middle")
            << 2 << 4 << Way::ShiftF10 << std::vector<int>{2, 4} << QStringList{flat, "optimum"} << leftOut;
        QTest::newRow("optima that cannot be computed")
            << 5 << 6 << Way::Mouse << std::vector<int>{5, 6} << QStringList{beyond, fault} << QString();
        QTest::newRow("every row") << 1 << 7 << Way::Mouse << std::vector<int>{1, 2, 4, 5, 6, 7}
                                   << QStringList{"optimum", flat, "optimum", beyond, fault, fault}
                                   << leftOut;
        QTest::newRow("one row alone")
            << 4 << 4 << Way::ShiftF10 << std::vector<int>{4} << QStringList{"optimum"} << QString();
    }

    void theSelectedRowsWithACurveAreCompared()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(Way, way);
        QFETCH(std::vector<int>, shown);
        QFETCH(QStringList, endings);
        QFETCH(QString, notes);

        ModalBoxCatcher catcher;
        TComparisonWindow* window = Compare(first, last, way);
        QVERIFY(window);
        QCOMPARE(catcher.boxes.size(), 0);
        QCOMPARE(window->windowTitle(), QStringLiteral("Велтарон — сравнение вариантов"));
        QVERIFY(!window->isModal());
        QCOMPARE(CurveRows(window), shown);

        const QStringList lines = window->VariantsLb->text().split(u'\n');
        QCOMPARE(lines.size(), int(shown.size()));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const int row = shown[i];
            QString ending = endings[int(i)];
            if (ending == QStringLiteral("optimum")) {
                const SpindleParameters v = ParametersOf(row);
                const long double a = *OptimalSpan(v.b, v.j1, v.j2, v.d1, v.do_);
                ending = QStringLiteral("оптимум a = %1, jшп = %2")
                             .arg(Text(a), Text(SpindleStiffness(a, v.b, v.j1, v.j2, v.d1, v.do_)));
            }
            // The variant's own a and jшп, as its row of the table shows them.
            QCOMPARE(lines[int(i)], QStringLiteral("строка %1: a = %2, jшп = %3; %4")
                                        .arg(row)
                                        .arg(Cell(4, row), Cell(7, row), ending));
            QVERIFY(!window->Plot->Curves()[i].points.empty());
        }
        QCOMPARE(window->NotesLb->text(), notes);
        QCOMPARE(window->NotesLb->isVisible(), !notes.isEmpty());

        // Every variant's span and optimum lies in the common range.
        const SpanRange range = window->Plot->Range();
        QCOMPARE(window->FromEd->text(), Text(range.from));
        QCOMPARE(window->ToEd->text(), Text(range.to));
        for (const ComparisonCurve& curve : window->Plot->Curves()) {
            QVERIFY(curve.variant.a >= range.from && curve.variant.a <= range.to);
            if (curve.optimum.optimum)
                QVERIFY(curve.optimum.optimum->a >= range.from && curve.optimum.optimum->a <= range.to);
        }
        // Drawn, whatever the magnitudes: no hang, no fault.
        QVERIFY(!window->Plot->grab().isNull());
    }

    void itemIsDisabledWhenNoSelectedRowHasACurve()
    {
        SelectRows(3, 3);
        MenuSeen seen = OpenMenu(Way::Mouse, true);
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, QStringLiteral("Сравнить на графике"));
        QVERIFY(!seen.enabled);
        // The empty row of an empty table.
        Form1->ClearAllBBtn->click();
        SelectRows(1, 1);
        seen = OpenMenu(Way::ShiftF10, true);
        QVERIFY(seen.shown);
        QVERIFY(!seen.enabled);
        QVERIFY(!Window() || !Window()->isVisible());
        // Rows 2 to 3 of a full table again allow it.
        init();
        SelectRows(2, 3);
        QVERIFY(OpenMenu(Way::Mouse, false).enabled);
    }

    void atMostTwelveVariantsEachInALookOfItsOwn()
    {
        Form1->ClearAllBBtn->click();
        for (int i = 0; i < 15; ++i)
            AddVariant({QString::number(60 + 20 * i), "50", QString::number(80 + 4 * i), "", "300",
                        QString::number(60 + 10 * i), "50"});
        ModalBoxCatcher catcher;
        TComparisonWindow* window = Compare(1, 15, Way::ShiftF10);
        QVERIFY(window);
        QCOMPARE(catcher.boxes.size(), 0);
        QCOMPARE(CurveRows(window), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        QCOMPARE(window->NotesLb->text(),
                 QStringLiteral("Показаны первые 12 вариантов из 15, не показаны строки 13, 14, 15"));

        // Twelve colours, twelve dash patterns: apart on the screen and in grey print.
        QSet<QRgb> colours;
        QSet<QString> dashes;
        QSet<int> greys;
        for (std::size_t i = 0; i < 12; ++i) {
            const ComparisonPlot::CurveStyle& style = ComparisonPlot::StyleOf(i);
            colours.insert(style.colour.rgb());
            QStringList pattern;
            for (qreal length : style.dashes)
                pattern << QString::number(length);
            dashes.insert(pattern.join(u' '));
            greys.insert(qGray(style.colour.rgb()) / 8);
        }
        QCOMPARE(colours.size(), 12);
        QCOMPARE(dashes.size(), 12);
        QVERIFY(greys.size() >= 6);

        // Each colour is on the screen: its curve and its legend entry.
        window->resize(900, 700);
        const QImage shot = window->Plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (std::size_t i = 0; i < 12; ++i) {
            const QRgb colour = ComparisonPlot::StyleOf(i).colour.rgb();
            int count = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    count += shot.pixel(x, y) == colour;
            QVERIFY2(count >= 20, qPrintable(QStringLiteral("curve %1: %2 pixels").arg(i).arg(count)));
        }
    }

    void ctrlCCopiesTheCommonGrid()
    {
        TComparisonWindow* window = Compare(1, 2);
        QVERIFY(window);
        EnterRange(window, "100", "600"); // a = 100 + 2,5 i: every span written exactly
        const QStringList lines = CopiedLines(window);
        QCOMPARE(lines.size(), TComparisonWindow::kCurvePoints + 1);
        QCOMPARE(lines[0], QStringLiteral("a\tjшп (строка 1)\tjшп (строка 2)"));
        const SpindleParameters v = ParametersOf(1), w = ParametersOf(2);
        for (int i : {0, 1, 80, 200}) {
            const long double a = 100 + 2.5L * i;
            QCOMPARE(lines[i + 1],
                     QStringList({Text(a), Text(SpindleStiffness(a, v.b, v.j1, v.j2, v.d1, v.do_)),
                                  Text(SpindleStiffness(a, w.b, w.j1, w.j2, w.d1, w.do_))})
                         .join(u'\t'));
        }
        QCOMPARE(lines[81], QStringList({"300", Cell(7, 1), Cell(7, 2)}).join(u'\t')); // the rows' own values

        // With the point separator, the texts follow it.
        SetDecimalSeparator('.');
        QCOMPARE(CopiedLines(window)[2].section(u'\t', 0, 0), QStringLiteral("102.5"));
        SetDecimalSeparator(',');

        // In a range field, Ctrl+C copies the field's selected text; it types nothing.
        window->FromEd->setFocus();
        window->FromEd->selectAll();
        QTest::keyClick(window->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100"));
        QCOMPARE(window->FromEd->text(), QStringLiteral("100"));
    }

    void spansWhereTheFormulaFaultsAreEmptyCells()
    {
        TComparisonWindow* window = Compare(6, 7);
        QVERIFY(window);
        // Row 7 overflows at the first span only; row 6 nowhere.
        EnterRange(window, "1E-400", "1");
        QStringList lines = CopiedLines(window);
        QCOMPARE(lines.size(), TComparisonWindow::kCurvePoints + 1);
        const SpindleParameters g = ParametersOf(6), f = ParametersOf(7);
        QCOMPARE(lines[1], Text(1e-400L) + u'\t' +
                               Text(SpindleStiffness(1e-400L, g.b, g.j1, g.j2, g.d1, g.do_)) + u'\t');
        const long double second = 1e-400L + (1 - 1e-400L) * (1.0L / 200);
        QCOMPARE(lines[2].section(u'\t', 2, 2), Text(SpindleStiffness(second, f.b, f.j1, f.j2, f.d1, f.do_)));
        QCOMPARE(window->Plot->Curves()[1].points.size(), std::size_t(TComparisonWindow::kCurvePoints - 1));

        // A range where row 7 faults everywhere: still drawn for row 6, with a word.
        ModalBoxCatcher catcher;
        EnterRange(window, "1E-400", "1E-399");
        QCOMPARE(catcher.boxes.size(), 0);
        QVERIFY(window->Plot->Curves()[1].points.empty());
        QVERIFY(window->VariantsLb->text()
                    .section(u'\n', 1, 1)
                    .endsWith(QStringLiteral("; в этом диапазоне a jшп не вычисляется")));
        lines = CopiedLines(window);
        QVERIFY(lines[1].endsWith(u'\t'));
        QVERIFY(!window->Plot->grab().isNull());
    }

    void aBadRangeIsRefusedAndTheLastGoodOneKept_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        const QString refusal = QStringLiteral("Диапазон a не годится: нужно 0 < «от» < «до».");
        QTest::newRow("reversed") << "600"
                                  << "100" << refusal;
        QTest::newRow("zero start") << "0"
                                    << "600" << refusal;
        QTest::newRow("beyond the numbers")
            << "1"
            << "1E5000" << QStringLiteral("'1E5000' is not a valid floating point value.");
        QTest::newRow("not a number") << ""
                                      << "600" << QStringLiteral("'' is not a valid floating point value.");
    }

    void aBadRangeIsRefusedAndTheLastGoodOneKept()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        TComparisonWindow* window = Compare(1, 2);
        QVERIFY(window);
        EnterRange(window, "100", "600");
        ModalBoxCatcher catcher;
        EnterRange(window, from, to);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].text, message);
        QCOMPARE(catcher.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(window->Plot->Range().from, 100.0L);
        QCOMPARE(window->Plot->Range().to, 600.0L);
        QCOMPARE(window->Plot->Curves()[0].points.back().x, 600.0L);
        QVERIFY(window->isVisible());
    }

    // The comparison starts on the union of the ranges the plot of each
    // variant starts with: round ends, as there.
    void theStartingRangeIsTheUnionOfThePlotsStartingRanges()
    {
        long double from = 0, to = 0;
        for (int row : {1, 4}) {
            Form1->miSpanPlotClick(row);
            auto* plot = Form1->findChild<TSpanPlotWindow*>();
            QVERIFY(plot && plot->isVisible());
            const long double rowFrom = Number(plot->FromEd->text()), rowTo = Number(plot->ToEd->text());
            from = row == 1 ? rowFrom : std::min(from, rowFrom);
            to = row == 1 ? rowTo : std::max(to, rowTo);
            plot->hide();
        }
        Form1->miCompareClick({1, 4}); // as the menu item does for a selection of the two
        TComparisonWindow* window = Window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(CurveRows(window), (std::vector<int>{1, 4}));
        QCOMPARE(window->FromEd->text(), Text(from));
        QCOMPARE(window->ToEd->text(), Text(to));
    }

    // The range fields are the plot's own, as in the plot of one variant: a
    // pasted number goes in, a pasted text that is not one is refused, and
    // a dropped text is not taken.
    void theRangeFieldsTakeOnlyPastedNumbers()
    {
        TComparisonWindow* window = Compare(1, 2);
        QVERIFY(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->FromEd->setFocus();
        window->FromEd->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("150"));
        QTest::keyClick(window->FromEd, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window->FromEd->text(), QStringLiteral("150"));
        window->FromEd->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("1e5abc"));
        QTest::keyClick(window->FromEd, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(window->FromEd->text(), QStringLiteral("150"));
        QVERIFY(!window->ToEd->acceptDrops());
    }
};

VELTARON_QTEST_MAIN(ComparisonTest)
#include "ComparisonTest.moc"
