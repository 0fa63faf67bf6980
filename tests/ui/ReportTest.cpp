// The report, through the main window's "Файл" menu: "Отчёт в PDF…" writes a
// PDF whose text (read back with pdftotext) holds every row, the header on
// every page, the maximum's mark and the optimum columns, a cell too long for
// its column cut with its whole text in a note.

#include "ReportFixture.h"
#include "support/QtTestMain.h"

using namespace report_test;

class ReportTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void initTestCase() { StartReports(folder_); }
    void init() { QVERIFY(ResetMainWindow()); }

    void itemsStandBeforeTheSeparatorAboveExit()
    {
        QList<QAction*> items = Form1->N1->actions();
        const qsizetype at = items.indexOf(Item("miReportPdf"));
        QVERIFY(at > 0);
        QCOMPARE(items.mid(at - 2),
                 (QList<QAction*>{Form1->N6, Item("miReportSeparator"), Item("miReportPdf"), Item("miPrint"),
                                  Form1->N3, Form1->miExit}));
        QVERIFY(items[at - 1]->isSeparator());
        QCOMPARE(Item("miReportPdf")->text(), QStringLiteral("Отчёт в PDF…"));
        QCOMPARE(Item("miPrint")->text(), QStringLiteral("Печать…"));
    }

    void everyRowComesBackWithItsOptimum()
    {
        for (const QStringList& variant :
             {kFirstVariant, kNoOverhang, kNegativeOverhang, kSecond, kOptimumOverflows})
            AddVariant(variant);
        QCOMPARE(Form1->RowCounter(), 5);
        const QString pdf = folder_.filePath("rows.pdf");
        QCOMPARE(MakePdf(pdf).size(), 0);

        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Велтарон")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("отчёт от 09.03.2026, 14:05")));
        QCOMPARE(LinesWithWords(text, kHeaderWords), 1);
        // The optimum columns hold what the plot window shows for the row.
        const QStringList first = OptimumInPlotWindow(1), second = OptimumInPlotWindow(4);
        QCOMPARE(first.size(), 2);
        QVERIFY(first[0].contains(u',')); // the current separator
        QCOMPARE(LinesWithWords(text, RowWords(1, false, first)), 1);
        QCOMPARE(LinesWithWords(text, RowWords(4, false, second)), 1);
        // No optimum: an empty cell with a mark, explained under the table.
        QCOMPARE(LinesWithWords(text, RowWords(2, false, {"(1)"})), 1);
        QCOMPARE(LinesWithWords(text, RowWords(3, false, {"(2)"})), 1);
        QCOMPARE(LinesWithWords(text, RowWords(5, true, {"(3)"})), 1);
        const QString notes = text.simplified();
        QVERIFY(notes.contains(QStringLiteral("(1) — при b = 0 jшп не зависит от a, оптимума нет.")));
        QVERIFY(notes.contains(QStringLiteral("(2) — у варианта нет кривой jшп по a")));
        QVERIFY(notes.contains(
            QStringLiteral("(3) — jшп при оптимальном расстоянии не вычисляется: Floating point overflow.")));
        // The maximum: the one marked row, the window's maximum field, the summary.
        QCOMPARE(text.count(QRegularExpression("^\\s*\\d+\\*", QRegularExpression::MultilineOption)), 1);
        QVERIFY(notes.contains(
            QStringLiteral("Наибольшее значение jшп: %1 (вариант 5).").arg(Form1->ResEd->text())));
        QVERIFY(notes.contains(QStringLiteral("* — вариант с наибольшим значением jшп.")));

        // Every font is embedded.
        const QStringList fonts = Poppler("pdffonts", {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts)
            QVERIFY2(Words(font).mid(Words(font).size() - 5, 1) == QStringList{"yes"}, qPrintable(font));
    }

    void longTableGoesOnOverPagesWithItsHeader()
    {
        constexpr int kRows = 140; // jшп falls as j1 grows: row 1 is the largest
        for (int row = 1; row <= kRows; ++row)
            AddVariant({QString::number(100 + row), "50", "100", "90", "300", "100", "50"});
        const QString pdf = folder_.filePath("long.pdf");
        QCOMPARE(MakePdf(pdf).size(), 0);

        const int pages = PdfPages(pdf);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        int next = 1; // every row once, in order, over the pages
        for (int page = 1; page <= pages; ++page) {
            const QString text = PdfText(pdf, page);
            QVERIFY2(text.contains(QStringLiteral("Страница %1 из %2").arg(page).arg(pages)),
                     qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Велтарон — 09.03.2026, 14:05")));
            const int rowsBefore = next;
            for (const QString& line : text.split(u'\n')) {
                const QStringList words = Words(line);
                if (!words.isEmpty() && words[0] == QString::number(next) + (next == 1 ? "*" : "") &&
                    words.size() == 11) {
                    QCOMPARE(words.mid(0, 9), RowWords(next, next == 1, {}));
                    ++next;
                }
            }
            if (next > rowsBefore) // a page with rows has the header above them
                QCOMPARE(LinesWithWords(text, kHeaderWords), 1);
        }
        QCOMPARE(next, kRows + 1);
    }

    // A d2 of 5,000 characters: its cell shows the start with "…", the row
    // stays on its page, and the note under the table gives the whole text
    // (before, a page of its own, 3,375 characters in the PDF, the row off the
    // page and the column wide on every page).
    void aCellTooLongForItsColumnIsCutWithItsTextInANote()
    {
        QString longText;
        for (int i = 0; i < 5000; ++i)
            longText += QChar(u'a' + i % 26);
        AddVariant(kFirstVariant);
        AddVariant({"100", "50", "100", longText, "300", "100", "50"});
        AddVariant(kSecond);
        const QString pdf = folder_.filePath("long-cell.pdf");
        QCOMPARE(MakePdf(pdf).size(), 0);
        QCOMPARE(PdfPages(pdf), 3); // the table and its notes, the plot, the vibration
        QVERIFY(PdfText(pdf, 3).contains(QStringLiteral("Формы колебаний")));
        const QString text = PdfText(pdf);
        // The three rows on page 1, one line each; row 2's d2 starts its cell.
        const QString first = PdfText(pdf, 1);
        QCOMPARE(LinesWithWords(first, kHeaderWords), 1);
        QCOMPARE(LinesWithWords(first, RowWords(1, false, OptimumInPlotWindow(1))), 1);
        QCOMPARE(LinesWithWords(first, RowWords(3, true, OptimumInPlotWindow(3))), 1);
        QVERIFY2(first.contains(QStringLiteral("abcdef")) && first.contains(u'…'), qPrintable(first));
        // Every character of it in the note.
        QString flat = text;
        flat.remove(QRegularExpression(QStringLiteral("\\s+")));
        QVERIFY2(flat.contains(QStringLiteral("Вариант2,d2полностью:") + longText),
                 qPrintable(text.left(3000)));
        const QString picture = folder_.filePath("long-cell-page");
        Poppler("pdftoppm", {"-png", "-r", "60", "-singlefile", "-f", "1", pdf, picture});
        QVERIFY(!QImage(picture + ".png").isNull());
        if (const QString keep = qEnvironmentVariable("VELTARON_SCREENSHOT_DIR"); !keep.isEmpty())
            QFile::copy(picture + ".png", QDir(keep).filePath("report-long-cell.png"));
    }

    void anEmptyTableGivesHeaderOnly()
    {
        const QString pdf = folder_.filePath("empty.pdf");
        QCOMPARE(MakePdf(pdf).size(), 0);
        QCOMPARE(PdfPages(pdf), 1);
        const QString text = PdfText(pdf);
        QCOMPARE(LinesWithWords(text, kHeaderWords), 1);
        QVERIFY(text.contains(QStringLiteral("В таблице нет вариантов.")));
        QVERIFY(!text.contains(QStringLiteral("jшп по a")));
    }
};

VELTARON_QTEST_MAIN(ReportTest)
#include "ReportTest.moc"
