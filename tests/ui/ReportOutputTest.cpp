// Where the report goes: the file name the dialogs offer, a cancelled dialog
// that writes nothing, a write that fails saying why and keeping the old
// file; "Печать…" painting the same pages on a printer set to PDF output, and
// its standard preview.

#include "ReportFixture.h"
#include "support/QtTestMain.h"

using namespace report_test;

class ReportOutputTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void initTestCase() { StartReports(folder_); }
    void init() { QVERIFY(ResetMainWindow()); }

    // Qt's print dialog suggests the document's name as the PDF file's, with
    // what follows its last "." (and no space) taken for an extension and
    // replaced by ".pdf": the name holds no "." so that nothing is lost.
    void printingToAFileSuggestsTheWholeName()
    {
        AddVariant(kFirstVariant);
        QString name;
        Commands()->ShowPrintPreview = [&](QWidget*, QPrinter& printer,
                                           const ReportCommands::PaintOnPrinter&) {
            name = printer.docName();
        };
        Item("miPrint")->trigger();
        Commands()->ShowPrintPreview = ShowReportPreview;
        const QRegularExpressionMatch extension =
            QRegularExpression(QStringLiteral("(.*)\\.\\S+")).match(name);
        const QString suggested = (extension.hasMatch() ? extension.captured(1) : name) + ".pdf";
        QCOMPARE(suggested, QStringLiteral("Отчёт Велтарон от 2026-03-09 14-05.pdf"));
    }

    void aCancelledDialogWritesNothing()
    {
        AddVariant(kFirstVariant);
        const QStringList before = QDir(folder_.path()).entryList(QDir::Files);
        bool asked = false;
        Commands()->AskPdfFileName = [&](QWidget*) {
            asked = true;
            return QString();
        };
        ModalBoxCatcher catcher;
        Item("miReportPdf")->trigger();
        QVERIFY(asked);
        QCOMPARE(catcher.boxes.size(), 0);
        QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), before);
    }

    void theStandardDialogOffersTheReportsName()
    {
        Commands()->AskPdfFileName = AskReportFileName;
        QString offered;
        ModalBoxCatcher catcher([&](QDialog* dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                offered = files->selectedFiles().value(0);
                QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
            }
            dialog->reject();
        });
        Item("miReportPdf")->trigger();
        QCOMPARE(catcher.boxes.size(), 1); // the dialog, cancelled: no error box after it
        QCOMPARE(catcher.boxes[0].objectName, QStringLiteral("ReportPdfDialog"));
        QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("Отчёт Велтарон.pdf"));
    }

    // A write that fails shows the file's name and the system's reason and
    // leaves what was there as it was.
    void aFailedWriteSaysWhyAndKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("inside a regular file") << "inside";
        QTest::newRow("the disk full mid-way") << "full";
        QTest::newRow("a device") << "device";
        QTest::newRow("a folder") << "folder";
    }

    void aFailedWriteSaysWhyAndKeepsTheOldFile()
    {
        QFETCH(QString, where);
        AddVariant(kFirstVariant);
        QTemporaryDir scratch;
        const QString old = scratch.filePath("report.pdf");
        {
            QFile file(old);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("the old report");
        }

        QString target, reason;
        rlimit saved{};
        if (where == "inside") {
            target = old + "/new.pdf"; // even root cannot make a file inside a file
            QFile probe(target);
            QVERIFY(!probe.open(QIODevice::WriteOnly));
            reason = probe.errorString();
        } else if (where == "full") {
            // Writing beyond the process's file size limit fails as a full disk
            // does: part of the file is written, then the system refuses.
            target = old;
            std::signal(SIGXFSZ, SIG_IGN);
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
            rlimit small = saved;
            small.rlim_cur = 16 * 1024; // the report is about 30 kB; the test log stays writable longer
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            reason = QString::fromLocal8Bit(std::strerror(EFBIG));
        } else if (where == "device") {
            target = "/dev/full";
            reason = QStringLiteral("это не обычный файл");
        } else {
            target = scratch.path();
            reason = QStringLiteral("это папка");
        }
        const QList<CaughtBox> boxes = MakePdf(target);
        if (where == "full")
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);

        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].text, QStringLiteral("Не удалось записать файл «%1»: %2.").arg(target, reason));
        QFile file(old);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the old report"));
        QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"report.pdf"}); // no temporary file left behind
        QVERIFY(QFileInfo("/dev/full").exists() && !QFileInfo("/dev/full").isFile());
    }

    void printingPaintsThePagesOnAPdfPrinter()
    {
        for (const QStringList& variant : {kFirstVariant, kSecond})
            AddVariant(variant);
        const QString pdf = folder_.filePath("printed.pdf");
        QPageLayout given;
        Commands()->ShowPrintPreview = [&](QWidget* parent, QPrinter& printer,
                                           const ReportCommands::PaintOnPrinter& paint) {
            QCOMPARE(parent, Form1);
            given = printer.pageLayout();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            paint(&printer);
        };
        ModalBoxCatcher catcher;
        Item("miPrint")->trigger();
        Commands()->ShowPrintPreview = ShowReportPreview;
        QCOMPARE(catcher.boxes.size(), 0);
        QCOMPARE(given.pageSize().id(), QPageSize::A4);

        QVERIFY(Poppler("pdfinfo", {pdf}).contains(QStringLiteral("(A4)")));
        const QString text = PdfText(pdf);
        QCOMPARE(LinesWithWords(text, kHeaderWords), 1);
        QCOMPARE(LinesWithWords(text, RowWords(1, false, OptimumInPlotWindow(1))), 1);
        QCOMPARE(LinesWithWords(text, RowWords(2, true, OptimumInPlotWindow(2))), 1);
    }

    void theStandardPreviewShowsThePages()
    {
        AddVariant(kFirstVariant);
        QString className;
        int pages = -1;
        ModalBoxCatcher catcher([&](QDialog* dialog) {
            className = dialog->metaObject()->className();
            if (auto* preview = dialog->findChild<QPrintPreviewWidget*>())
                pages = preview->pageCount();
            dialog->reject();
        });
        Item("miPrint")->trigger();
        QCOMPARE(className, QStringLiteral("QPrintPreviewDialog"));
        QCOMPARE(catcher.boxes.value(0).objectName, QStringLiteral("ReportPreviewDialog"));
        QCOMPARE(pages, 2); // the table and the plot; the vibration of the added row, current
    }
};

VELTARON_QTEST_MAIN(ReportOutputTest)
#include "ReportOutputTest.moc"
