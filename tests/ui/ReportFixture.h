#pragma once
// What the widget tests of the report share: the rows they add, the date the
// report is made at, reading a PDF back with poppler-utils, and the user's
// steps — a current row, "Отчёт в PDF…" with a file chosen.

#include "support/MainWindowHarness.h"
#include "support/ModalBoxCatcher.h"
#include "ui/plots/SpanPlotWindow.h"
#include "ui/report/ReportCommands.h"
#include "ui/vibration/VibrationPage.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace report_test {

// Row 2: b = 0, no optimum. Row 3: b < 0, no curve. Row 4: another with an
// optimum. Row 5: the largest jшп, with an optimum so far out (about 7.7E2500)
// that jшп there overflows.
inline const QStringList kNoOverhang{"100", "50", "100", "", "300", "0", "50"};
inline const QStringList kNegativeOverhang{"100", "50", "100", "", "300", "-10", "50"};
inline const QStringList kSecond{"20", "10", "60", "55", "200", "150", "20"};
inline const QStringList kOptimumOverflows{"1E-200", "50", "1E1200", "", "300", "100", "50"};

// The README's worked example (j1 = 500 N/µm, j2 = 250 N/µm in kgf/mm), with
// the "Колебания" page's fields as they start.
inline const QStringList kWorked{"50985,81", "25492,9", "80", "70", "300", "100", "40"};

inline const QDateTime kWhen(QDate(2026, 3, 9), QTime(14, 5));

// A program of poppler-utils on `pdf`; its standard output.
inline QString Poppler(const QString& program, QStringList arguments)
{
    QProcess run;
    run.start(program, arguments);
    if (!run.waitForFinished(30000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2 %3>")
            .arg(program, run.errorString(), QString::fromLocal8Bit(run.readAllStandardError()));
    return QString::fromUtf8(run.readAllStandardOutput());
}

// The text of the PDF (or of page `page` only), in its layout: one line per row.
inline QString PdfText(const QString& pdf, int page = 0)
{
    QStringList arguments{"-layout", "-enc", "UTF-8"};
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    return Poppler("pdftotext", arguments << pdf << "-");
}

inline int PdfPages(const QString& pdf)
{
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(Poppler("pdfinfo", {pdf}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

inline QStringList Words(const QString& line)
{
    return line.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
}

// The lines of `text` whose words are exactly `words`.
inline int LinesWithWords(const QString& text, const QStringList& words)
{
    int found = 0;
    for (const QString& line : text.split(u'\n'))
        found += Words(line) == words;
    return found;
}

// A report row's words: the number (with its mark), the eight cells, the optimum.
inline QStringList RowWords(int row, bool maximum, const QStringList& optimum)
{
    QStringList words{QString::number(row) + (maximum ? "*" : "")};
    for (int col = 0; col < ResultsTable::ColCount; ++col)
        if (!Cell(col, row).isEmpty())
            words << Cell(col, row);
    return words << optimum;
}

// Six significant digits with the comma, as the vibration page writes its numbers.
inline QString Expected6(double value)
{
    const int digits = 5 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const double scale = std::pow(10.0, digits);
    return QString::number(std::nearbyint(value * scale) / scale, 'g', 15).replace(u'.', u',');
}

// The pixels of `page` near `colour`.
inline int PixelsNear(const QImage& page, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            count += qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                     qAbs(c.blue() - colour.blue()) < 40;
        }
    return count;
}

inline const QStringList kHeaderWords{"№",  "j1",  "j2", "d1",  "d2",  "a",  "b",
                                      "do", "jшп", "a",  "опт", "jшп", "опт"};

inline ReportCommands* Commands() { return Form1->findChild<ReportCommands*>(); }
inline QAction* Item(const char* name) { return Form1->findChild<QAction*>(QString::fromLatin1(name)); }

// The user's way to a current row: a click on one of its cells.
inline void MakeCurrent(int row)
{
    TStringGrid* grid = Form1->StringGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row - 1, 2)).center());
    QCOMPARE(grid->currentIndex().row(), row - 1);
}

// "Отчёт в PDF…" with `fileName` chosen in the dialog; the boxes it showed.
inline QList<CaughtBox> MakePdf(const QString& fileName)
{
    Commands()->AskPdfFileName = [fileName](QWidget* parent) {
        return parent == Form1 ? fileName : QString();
    };
    ModalBoxCatcher catcher;
    Item("miReportPdf")->trigger();
    return catcher.boxes;
}

// The optimum's two texts as the plot window shows them for `row`.
inline QStringList OptimumInPlotWindow(int row)
{
    Form1->miSpanPlotClick(row);
    auto* window = Form1->findChild<TSpanPlotWindow*>();
    const QRegularExpressionMatch numbers =
        QRegularExpression(QStringLiteral("a = (\\S+), jшп = (\\S+)$")).match(window->OptimumLb->text());
    window->hide();
    return numbers.hasMatch() ? QStringList{numbers.captured(1), numbers.captured(2)} : QStringList{};
}

// Every test's start: its folder, pdftotext at hand, the main window, the
// report's date fixed.
inline void StartReports(const QTemporaryDir& folder)
{
    QVERIFY(folder.isValid());
    QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
             "pdftotext is missing: scripts/install-deps.sh installs poppler-utils");
    QVERIFY(StartMainWindow());
    QVERIFY(Commands());
    Commands()->Now = [] { return kWhen; };
}

} // namespace report_test
