// Rows pasted into the real window: Ctrl+V on the table adds them in order
// with the failures in one box, in a field it adds nothing; a spreadsheet's
// CSV with quoted fields read, a cell with a tab refused with its line and
// field, and what went in written to a file and to the recovery file with
// every row in its columns.

#include "FileTestTools.h"
#include "calc/TableFile.h"
#include "support/MainWindowHarness.h"
#include "support/ModalBoxCatcher.h"
#include "support/QtTestMain.h"
#include "ui/files/TableFileIo.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <cstring>

class PasteRowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        QVERIFY(StartMainWindow());
    }
    void init() { QVERIFY(ResetMainWindow()); }

    // The rows: a tab inside a ";" cell once shifted the columns of
    // the saved file and of the recovery file (a = 120, b = 300, do = 30).
    void tabInACellIsRefusedAndNothingShifts()
    {
        QGuiApplication::clipboard()->setText(
            QStringLiteral("j1;j2;d1;d2;a;b;do\n"
                           "100;50;100;90\t120;300;30;50\n"
                           "\"100\";\"50\";\"100\";\"Ø \"\"90\"\"; вал\";\"300,5\";100;50\n"));
        Form1->StringGrid1->setFocus();
        ModalBoxCatcher catcher;
        QTest::keyClick(Form1->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QVERIFY2(catcher.boxes[0].text.contains(
                     "строка 2, d2: в поле табуляция: в ячейке таблицы её быть не может"),
                 qPrintable(catcher.boxes[0].text));
        QCOMPARE(Form1->RowCounter(), 1);
        QCOMPARE(Cell(3, 1), QStringLiteral("Ø \"90\"; вал"));
        QCOMPARE(Cell(4, 1), QStringLiteral("300,5"));

        // Saved and opened again: the same cells, the same bits.
        const QString path = folder_.filePath("pasted.tsv");
        WriteTableFile(path, Form1->Results());
        const OpenedTable opened = ReadTableFile(path, '.');
        QCOMPARE(opened.report.failedLines, std::uint64_t{0});
        QCOMPARE(opened.table.RowCounter(), 1);
        for (int col = 0; col < ResultsTable::ColCount; ++col)
            QCOMPARE(QString::fromUtf8(opened.table.Cell(col, 1)), Cell(col, 1));
        const long double value = opened.table.Values(1)->value, shown = Form1->Results().Values(1)->value;
        QVERIFY(std::memcmp(&value, &shown, 10) == 0);

        // The recovery file: every line the table's eight fields.
        int lines = 0;
        QDirIterator files(qEnvironmentVariable("XDG_DATA_HOME"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.fileName().endsWith(".lock") || !file.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty()) {
                    QCOMPARE(line.count('\t'), ResultsTable::ColCount - 1);
                    ++lines;
                }
        }
        QVERIFY(lines >= 2); // its header and the row
    }

    // Ctrl+V on the table adds the clipboard's rows in order (a spreadsheet's
    // header skipped), the failing ones in one box with their lines.
    void pasteAddsRowsAndListsTheFailures()
    {
        AddVariants({kFirstVariant});
        QGuiApplication::clipboard()->setText("j1\tj2\td1\td2\ta\tb\tdo\n200\t100\t80\t\t250\t80\t40\n"
                                              "1\t1\t1\t1\t1\t1\t1\n50\t50\t100\t90\t300,5\t100\t50\n");
        Form1->StringGrid1->setFocus();
        ModalBoxCatcher catcher;
        QTest::keyClick(Form1->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QVERIFY2(catcher.boxes[0].text.contains("строка 3: Floating point division by zero"),
                 qPrintable(catcher.boxes[0].text));
        QCOMPARE(Form1->RowCounter(), 3);
        QCOMPARE(Cell(0, 2), QStringLiteral("200"));
        QCOMPARE(Cell(4, 3), QStringLiteral("300,5"));
        QCOMPARE(Form1->ResEd->text(), QString::fromStdString(Form1->Results().MaximumText(',')));

        // Into an empty table, from the context menu's command.
        Form1->ClearAllBBtn->click();
        QGuiApplication::clipboard()->setText("100\t50\t100\t90\t300\t100\t50");
        Form1->StringGrid1->findChild<QAction*>("miPaste")->trigger();
        QCOMPARE(Form1->RowCounter(), 1);
        QCOMPARE(GridRows(), 1);
    }

    // In an input field Ctrl+V stays what it was: the text does not change.
    void pasteInAFieldAddsNothing()
    {
        QGuiApplication::clipboard()->setText("100\t50\t100\t90\t300\t100\t50");
        Form1->J1Ed->setFocus();
        QTest::keyClick(Form1->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Form1->J1Ed->text(), QString());
        QCOMPARE(Form1->RowCounter(), 0);
    }
};

VELTARON_QTEST_MAIN(PasteRowsTest)
#include "PasteRowsTest.moc"
