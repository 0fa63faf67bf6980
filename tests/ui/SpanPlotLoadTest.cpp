// The plot window's variant under a force P, through its real widgets on a
// 1024 x 768 screen (QT_SCALE_FACTOR as the environment says): the
// deflection and tilts with their limits, bad texts refused with nothing
// changed, the parts' shares and the levers.

#include "SpanPlotFixture.h"

using namespace span_plot_test;

class SpanPlotLoadTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(StartMainWindow()); }
    void init() { StartWithTwoRows(); }
    void cleanup() { HidePlotWindow(); }

    // Item 1: y, θ₁, θ at the variant and at the optimal span, with verdicts.
    void underLoad_data()
    {
        QTest::addColumn<QString>("P");
        QTest::addColumn<QString>("yLimit");
        QTest::addColumn<QString>("thetaLimit");
        QTest::addColumn<long double>("force");
        QTest::addColumn<QStringList>("verdicts"); // y, θ₁, θ at the variant
        QTest::newRow("no limits") << "1000"
                                   << ""
                                   << "" << 1000.0L << QStringList{"", "", ""};
        // y = 20,01, θ₁ = 0,06678, θ = 0,06683.
        QTest::newRow("y within, θ₁ within, θ beyond")
            << "1000"
            << "25"
            << "0,0668" << 1000.0L << QStringList{"в допуске", "в допуске", "превышает допуск"};
        QTest::newRow("the force the other way: the magnitude counts")
            << "-1000"
            << "20"
            << "1" << -1000.0L << QStringList{"превышает допуск", "в допуске", "в допуске"};
        QTest::newRow("no force, limits of 0")
            << "0"
            << "0"
            << "0" << 0.0L << QStringList{"в допуске", "в допуске", "в допуске"};
    }

    void underLoad()
    {
        QFETCH(QString, P);
        QFETCH(QString, yLimit);
        QFETCH(QString, thetaLimit);
        QFETCH(long double, force);
        QFETCH(QStringList, verdicts);
        TSpanPlotWindow* window = OpenPlot(1);
        QVERIFY(window);
        QCOMPARE(window->LoadValue(0, 0)->text(), QStringLiteral("введите P и нажмите Enter"));

        ModalBoxCatcher catcher;
        window->PEd->setText(P);
        window->YLimitEd->setText(yLimit);
        Enter(window->ThetaLimitEd, thetaLimit);
        QCOMPARE(catcher.boxes.size(), 0);

        const long double value = Form1->Results().Values(1)->value;
        const long double optimum = *OptimalSpan(kFirst.b, kFirst.j1, kFirst.j2, kFirst.d1, kFirst.do_);
        const SpindleParameters atOptimum{optimum, kFirst.b, kFirst.j1, kFirst.j2, kFirst.d1, kFirst.do_};
        const SpindleLoad loads[] = {SpindleLoadOf(kFirst, value, force),
                                     SpindleLoadOf(atOptimum, SpindleStiffness(atOptimum), force)};
        // y is P times the table's own value.
        QCOMPARE(loads[0].y, force * value);
        for (int column = 0; column < 2; ++column) {
            const long double values[] = {loads[column].y, loads[column].theta1, loads[column].theta};
            for (int row = 0; row < 3; ++row) {
                QString expected = Text(values[row]);
                if (column == 0 && !verdicts[row].isEmpty())
                    expected += QStringLiteral(" — ") + verdicts[row];
                if (column == 0 || verdicts[row].isEmpty())
                    QCOMPARE(window->LoadValue(row, column)->text(), expected);
                else
                    QVERIFY(
                        window->LoadValue(row, column)->text().startsWith(expected + QStringLiteral(" — ")));
            }
        }
        QVERIFY(window->findChild<QLabel*>("LoadOptimumLb")
                    ->text()
                    .startsWith(QStringLiteral("оптимум, a = 7576,")));

        // Another row keeps P and the limits and shows its own values.
        OpenPlot(2);
        QCOMPARE(window->PEd->text(), P);
        QCOMPARE(window->LoadValue(0, 0)->text().section(QStringLiteral(" — "), 0, 0), Text(force * 0.01L));
        QCOMPARE(window->LoadValue(0, 1)->text(), QStringLiteral("нет оптимума"));
    }

    void badLoadTextsAreRefusedAndNothingChanges_data()
    {
        QTest::addColumn<bool>("softFront");
        QTest::addColumn<QString>("P");
        QTest::addColumn<QString>("yLimit");
        QTest::addColumn<QString>("message");
        QTest::newRow("no P but a limit") << false << ""
                                          << "1" << QStringLiteral("'' is not a valid floating point value.");
        QTest::newRow("a negative limit")
            << false << "1000"
            << "-1" << QStringLiteral("Допуск [y] не может быть отрицательным.");
        // j1 = 0,001: jшп about 1800, so P = 1E4931 takes y beyond the range.
        QTest::newRow("y beyond the range") << true << "1E4931"
                                            << "" << QStringLiteral("Floating point overflow.");
    }

    void badLoadTextsAreRefusedAndNothingChanges()
    {
        QFETCH(bool, softFront);
        QFETCH(QString, P);
        QFETCH(QString, yLimit);
        QFETCH(QString, message);
        if (softFront) {
            Fill({"0,001", "50", "100", "90", "300", "100", "50"});
            Form1->AddBBtn->click();
        }
        TSpanPlotWindow* window = OpenPlot(softFront ? 3 : 1);
        Enter(window->PEd, QStringLiteral("1000"));
        const QString before = window->LoadValue(0, 0)->text();
        ModalBoxCatcher catcher;
        window->YLimitEd->setText(yLimit);
        Enter(window->PEd, P);
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].text, message);
        QCOMPARE(window->LoadValue(0, 0)->text(), before);
        QVERIFY(window->isVisible());
    }

    // Item 2: the parts' shares and the levers, strongest first.
    void sharesAndLevers()
    {
        TSpanPlotWindow* window = OpenPlot(1);
        // No-break spaces keep each name, value and sign together.
        auto read = [](const QLabel* label) { return label->text().replace(QChar(0xA0), u' '); };
        QCOMPARE(read(window->SharesLb),
                 QStringLiteral(
                     "Доли в jшп: передняя опора 88,8 %, задняя опора 11,1 %, изгиб шпинделя 0,0724 %"));
        QCOMPARE(read(window->ElasticitiesLb),
                 QStringLiteral("jшп меняется при +1 % параметра: j1 −0,888 %, b +0,668 %, a −0,666 %, "
                                "j2 −0,111 %, d1 −0,00309 %, do +0,000193 %"));
        // b = 0: the front support is all of it.
        Fill({"100", "50", "100", "90", "300", "0", "50"});
        Form1->AddBBtn->click();
        OpenPlot(3);
        QCOMPARE(read(window->SharesLb),
                 QStringLiteral("Доли в jшп: передняя опора 100 %, задняя опора 0 %, изгиб шпинделя 0 %"));
        QVERIFY2(read(window->ElasticitiesLb)
                     .endsWith(QStringLiteral(": j1 −1 %, j2 0 %, d1 0 %, a 0 %, b 0 %, do 0 %")),
                 qPrintable(window->ElasticitiesLb->text()));
        // b = 1E-4931: the levers far below 1 % are shown as they are, never as NAN.
        OpenPlot(2);
        QVERIFY2(!read(window->ElasticitiesLb).contains(QStringLiteral("NAN"), Qt::CaseInsensitive),
                 qPrintable(window->ElasticitiesLb->text()));
        QVERIFY(read(window->ElasticitiesLb)
                    .startsWith(QStringLiteral("jшп меняется при +1 % параметра: j1 −1 %")));
    }

    void theWindowUnderLoad()
    {
        TSpanPlotWindow* window = OpenPlot(1);
        window->YLimitEd->setText(QStringLiteral("25"));
        window->ThetaLimitEd->setText(QStringLiteral("0,0668"));
        Enter(window->PEd, QStringLiteral("1000"));
        window->resize(600, 660);
        QVERIFY2(ClippedTexts(window).isEmpty(), qPrintable(ClippedTexts(window).join(u'\n')));
        SaveScreenshot(window, QStringLiteral("under-load"));
    }
};

int main(int argc, char** argv) { return RunOn1024By768Screen<SpanPlotLoadTest>(argc, argv); }

#include "SpanPlotLoadTest.moc"
