// The report's plot of the current row and its vibration, as the plot window
// shows them: with the page "Колебания"'s starting fields, or with those of
// the open plot window.

#include "ReportFixture.h"
#include "support/QtTestMain.h"

using namespace report_test;

class ReportPlotTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void initTestCase() { StartReports(folder_); }
    void init() { QVERIFY(ResetMainWindow()); }

    void plotOfTheCurrentRow()
    {
        for (const QStringList& variant : {kFirstVariant, kSecond, kNegativeOverhang})
            AddVariant(variant);
        MakeCurrent(2);
        const QString pdf = folder_.filePath("plot.pdf");
        QCOMPARE(MakePdf(pdf).size(), 0);
        const QString text = PdfText(pdf).simplified();
        QVERIFY2(text.contains(
                     QStringLiteral("jшп по a, вариант 2 (текущая строка таблицы): a = 200, jшп = %1; "
                                    "оптимальное расстояние a = %2, jшп = %3.")
                         .arg(Cell(7, 2), OptimumInPlotWindow(2).value(0), OptimumInPlotWindow(2).value(1))),
                 qPrintable(text));
        // The plot window's legend and its main curve's colour on the page.
        for (const char* legend : {"передняя опора", "задняя опора", "изгиб шпинделя"})
            QVERIFY2(text.contains(QString::fromUtf8(legend)), legend);
        const QString picture = folder_.filePath("plot-page");
        Poppler("pdftoppm", {"-png", "-r", "60", "-singlefile", "-f", "1", pdf, picture});
        const QImage page(picture + ".png");
        QVERIFY(!page.isNull());
        const int curve = PixelsNear(page, QColor(0x1f, 0x4e, 0x9e));
        QVERIFY2(curve > 50, qPrintable(QString::number(curve)));

        // A current row without a curve: no plot, and the report says why.
        MakeCurrent(3);
        QCOMPARE(MakePdf(pdf).size(), 0);
        QVERIFY(PdfText(pdf).simplified().contains(QStringLiteral(
            "Графика jшп по a нет: вариант 3 (текущая строка таблицы) — у варианта нет кривой")));
        QVERIFY(!PdfText(pdf).contains(QStringLiteral("передняя опора")));
        // Nor a vibration picture: the rule the variant breaks, in one line.
        QVERIFY2(PdfText(pdf).simplified().contains(
                     QStringLiteral("Колебания не вычисляются: вылет b не может быть отрицательным. "
                                    "Рисунка колебаний нет.")),
                 qPrintable(PdfText(pdf)));
        QVERIFY(!PdfText(pdf).contains(QStringLiteral("Формы колебаний")));
    }

    // After the plot, the vibration of the same variant as the plot window's
    // page "Колебания" shows it with its fields as they start: the same lines,
    // the values used, and the page's picture.
    void vibrationOfTheCurrentRow()
    {
        AddVariant(kFirstVariant);
        AddVariant(kWorked);
        MakeCurrent(2);
        const QString pdf = folder_.filePath("vibration.pdf");
        QCOMPARE(MakePdf(pdf).size(), 0);
        const int pages = PdfPages(pdf);
        QCOMPARE(pages, 2); // the table and the plot, then the vibration on a page of its own
        const QString last = PdfText(pdf, pages).simplified();
        QVERIFY2(last.contains(QStringLiteral(
                     "Колебания, вариант 2 (текущая строка таблицы), как на странице «Колебания» окна "
                     "графика с её начальными значениями: ρ = 7850 кг/м³, m = 0 кг, Jd = 0 кг·м², ζ = 0,02, "
                     "Kc = 200 кгс/мм², n_max = 10000 об/мин; длины в мм, силы в кгс, время в с.")),
                 qPrintable(last));

        // The core's numbers, to six digits with the variant's comma.
        vibration::VibrationSettings settings;
        settings.cuttingForce = 200;
        const vibration::VibrationResult r =
            vibration::AnalyseVibration(Form1->Results().Values(2)->parameters, settings, true);
        QVERIFY(!r.fault && r.limitDepth && r.frequencies.hertz[0] > 0);
        for (const QString& expected :
             {QStringLiteral("Собственные частоты: f1 = %1 Гц, f2 = %2 Гц, f3 = %3 Гц.")
                  .arg(Expected6(r.frequencies.hertz[0]), Expected6(r.frequencies.hertz[1]),
                       Expected6(r.frequencies.hertz[2])),
              QStringLiteral("Критическая частота вращения 60·f1 = %1 об/мин — выше n_max = 10000 об/мин.")
                  .arg(Expected6(60 * r.frequencies.hertz[0])),
              QStringLiteral("min Re G = %1 мм/кгс").arg(Expected6(double(r.minimum->value))),
              QStringLiteral("при %1 Гц").arg(Expected6(vibration::Hertz(r.minimum->omega))),
              QStringLiteral("предельная глубина резания b_lim = %1 мм при Kc = 200 кгс/мм².")
                  .arg(Expected6(*r.limitDepth))})
            QVERIFY2(last.contains(expected), qPrintable(expected + "\n" + last));

        // The lines the page itself shows for the row.
        Form1->miSpanPlotClick(2);
        auto* window = Form1->findChild<TSpanPlotWindow*>();
        QVERIFY(window && window->isVisible());
        const TVibrationPage* page = window->VibrationPage;
        for (const QLabel* label :
             {page->FrequenciesLb, page->CriticalSpeedLb, page->StaticLb, page->ChatterLb})
            QVERIFY2(last.contains(label->text() + u'.'), qPrintable(label->text()));
        window->hide();

        // The page's picture, drawn by its own code: its panels' titles and the
        // first mode's blue on the page.
        for (const char* title : {"Формы колебаний", "f1 по a"})
            QVERIFY2(last.contains(QString::fromUtf8(title)), title);
        const QString picture = folder_.filePath("vibration-page");
        Poppler("pdftoppm", {"-png", "-r", "60", "-singlefile", "-f", QString::number(pages), pdf, picture});
        const QImage image(picture + ".png");
        QVERIFY(!image.isNull());
        const int blue = PixelsNear(image, QColor(0x1f, 0x4e, 0x9e));
        QVERIFY2(blue > 200, qPrintable(QString::number(blue)));
        if (const QString keep = qEnvironmentVariable("VELTARON_SCREENSHOT_DIR"); !keep.isEmpty())
            QFile::copy(picture + ".png", QDir(keep).filePath("report-vibration.png"));
    }

    // With the plot window open on the variant, its page's fields as the user
    // set them: the worked example with a 5 kg tool of Jd = 0.01 kg·m² has
    // f1 = 682.572 Hz (the vibration tests' reference). Another variant in the
    // window, or the window closed: the starting values.
    void vibrationWithTheFieldsOfTheOpenPlotWindow()
    {
        AddVariant(kWorked);
        AddVariant(kSecond);
        Form1->miSpanPlotClick(1);
        auto* window = Form1->findChild<TSpanPlotWindow*>();
        QVERIFY(window && window->isVisible());
        TVibrationPage* page = window->VibrationPage;
        window->PagesTw->setCurrentWidget(page->parentWidget());
        ModalBoxCatcher catcher;
        for (auto [field, text] : {std::pair{page->NoseMassEd, "5"},
                                   {page->NoseInertiaEd, "0,01"},
                                   {page->SpeedLimitEd, ""},
                                   {page->DampingEd, "0,05"}}) {
            field->setText(QString::fromUtf8(text));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
        }
        QCOMPARE(catcher.boxes.size(), 0);
        page->LogAxesCb->click(); // linear axes

        const QString pdf = folder_.filePath("vibration-window.pdf");
        MakeCurrent(1);
        QCOMPARE(MakePdf(pdf).size(), 0);
        QString text = PdfText(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral(
                     "как на странице «Колебания» открытого окна графика: ρ = 7850 кг/м³, m = 5 кг, "
                     "Jd = 0,01 кг·м², ζ = 0,05, Kc = 200 кгс/мм², n_max не задана;")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Собственные частоты: f1 = 682,572 Гц")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Критическая частота вращения 60·f1 = 40954,3 об/мин.")));
        for (const QLabel* label :
             {page->FrequenciesLb, page->CriticalSpeedLb, page->StaticLb, page->ChatterLb})
            QVERIFY2(text.contains(label->text() + u'.'), qPrintable(label->text()));

        // The window on another variant: the starting values for row 1.
        Form1->miSpanPlotClick(2);
        MakeCurrent(1);
        QCOMPARE(MakePdf(pdf).size(), 0);
        text = PdfText(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral("с её начальными значениями: ρ = 7850 кг/м³, m = 0 кг")),
                 qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("f1 = 682,572 Гц")));
        window->hide();
    }
};

VELTARON_QTEST_MAIN(ReportPlotTest)
#include "ReportPlotTest.moc"
