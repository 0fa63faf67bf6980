// The file commands through the real window: the table saved and opened
// again cell for cell and bit for bit under either separator, bad files that
// change nothing, writes that fail or are cut short keeping the old file, a
// dropped file, and the questions before unsaved rows are replaced.

#include "ui/files/FileCommands.h"
#include "FileTestTools.h"
#include "calc/TableFile.h"
#include "platform/HandlerGuard.h"
#include "support/MainWindowHarness.h"
#include "support/ModalBoxCatcher.h"
#include "support/QtTestMain.h"
#include "ui/files/RecoveryFile.h"
#include "ui/files/TableFileIo.h"

#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>

#include <cstring>

#include <unistd.h>

namespace {
struct TableSnapshot {
    QList<QStringList> cells;
    QList<QByteArray> values; // the ten bytes of each row's value
    QString maximum;
    bool operator==(const TableSnapshot&) const = default;
};

TableSnapshot Snapshot()
{
    TableSnapshot s;
    const ResultsTable& table = Form1->Results();
    for (int row = 0; row <= table.RowCounter(); ++row) {
        QStringList cells;
        for (int col = 0; col < ResultsTable::ColCount; ++col)
            cells << Cell(col, row);
        s.cells << cells;
        if (const ResultsTable::RowValues* values = table.Values(row))
            s.values << QByteArray(reinterpret_cast<const char*>(&values->value), 10);
    }
    s.maximum = Form1->ResEd->text();
    return s;
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString Path(const QString& name) const { return folder_.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        QVERIFY(StartMainWindow());
    }
    void init() { QVERIFY(ResetMainWindow()); }

    // The original items keep their order after ours and one separator; the
    // report's group stands before the separator above "Выход".
    void menuHasTheFileCommandsFirst()
    {
        QStringList names;
        for (QAction* action : Form1->N1->actions())
            names << (action->menu() ? action->menu()->objectName() : action->objectName());
        QCOMPARE(names, (QStringList{"miOpen", "miSave", "miSaveAs", "miRecent", "miRestore",
                                     "miFileSeparator", "N4", "N5", "N6", "miReportSeparator", "miReportPdf",
                                     "miPrint", "N3", "miExit"}));
        FileCommands& files = Form1->Files();
        QCOMPARE(files.OpenAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(files.SaveAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(files.SaveAsAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    }

    // Rows typed with the decimal comma and with the point, saved through the
    // dialog, opened where the separator is the other one: every cell and
    // every value bit for bit; the maximum is the same number.
    void savedTableOpensTheSameUnderEitherSeparator()
    {
        SetDecimalSeparator(',');
        AddVariants({kFirstVariant, {"7,25", "50", "1,5E2", "что угодно", "300,", "100", "50"}});
        SetDecimalSeparator('.');
        AddVariants({{"1E3", "7.25", "40", "", "123.456", "77", "60"}, {"3", "3", "3", "3", "3", "0", "0"}});
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Велтарон"));
        const TableSnapshot saved = Snapshot();

        const QString path = Path("round trip.tsv");
        {
            ModalBoxCatcher catcher(ChooseFile(path));
            Form1->Files().SaveAsAction()->trigger();
            QCOMPARE(catcher.boxes.size(), 1);
            QCOMPARE(catcher.boxes[0].objectName, QStringLiteral("SaveDialog"));
        }
        QVERIFY(
            ReadBytes(path).startsWith("j1\tj2\td1\td2\ta\tb\tdo\tjшп\n100\t50\t100\t90\t300\t100\t50\t0,"));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Велтарон — round trip.tsv[*]"));
        QVERIFY(!Form1->isWindowModified());
        Form1->ClearAllBBtn->click();
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Велтарон"));

        for (char separator : {',', '.'}) {
            SetDecimalSeparator(separator);
            ModalBoxCatcher catcher(ChooseFile(path));
            Form1->Files().OpenAction()->trigger();
            QCOMPARE(catcher.boxes.size(), 1);
            TableSnapshot opened = Snapshot();
            QCOMPARE(opened.cells, saved.cells);
            QCOMPARE(opened.values, saved.values);
            QString maximum = saved.maximum;
            QCOMPARE(opened.maximum, maximum.replace(',', separator).replace('.', separator));
            QVERIFY(!Form1->isWindowModified());
        }
        // The recent files list it once.
        QCOMPARE(Form1->Files().RecentMenu()->actions().value(0)->data().toString(),
                 QFileInfo(path).absoluteFilePath());
    }

    // A recent file that has gone is said so and taken off the list; the
    // others stay, and the table is as it was.
    void goneRecentFileLeavesTheList()
    {
        const QString kept = Path("kept recent.tsv"), gone = Path("gone recent.tsv");
        for (const QString& path : {kept, gone}) {
            WriteBytes(path, "1\t1\t1\t1\t1\t0\t0\n");
            RunGuarded([&] { Form1->Files().Open(path); });
        }
        QVERIFY(QFile::remove(gone));
        const auto listed = [] {
            QStringList paths;
            for (QAction* item : Form1->Files().RecentMenu()->actions())
                paths << item->data().toString();
            return paths;
        };
        QCOMPARE(listed().mid(0, 2),
                 (QStringList{QFileInfo(gone).absoluteFilePath(), QFileInfo(kept).absoluteFilePath()}));
        const TableSnapshot before = Snapshot();

        ModalBoxCatcher catcher;
        Form1->Files().RecentMenu()->actions().value(0)->trigger();
        QTRY_COMPARE(catcher.boxes.size(), 1);
        const QString told = QStringLiteral("Файла «%1» больше нет; он убран из списка недавних файлов")
                                 .arg(QFileInfo(gone).absoluteFilePath());
        QVERIFY2(catcher.boxes[0].text.startsWith(told), qPrintable(catcher.boxes[0].text));
        QCOMPARE(listed().value(0), QFileInfo(kept).absoluteFilePath());
        QVERIFY(!listed().contains(QFileInfo(gone).absoluteFilePath()));
        QCOMPARE(Snapshot(), before);
    }

    // A file that cannot be opened leaves the table as it was, and says why.
    void badFileChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // none: the name is made otherwise
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "missing.tsv" << QByteArray() << "не найден";
        QTest::newRow("folder") << "folder" << QByteArray() << "папка";
        QTest::newRow("not text") << "picture.tsv" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                  << "не текст (нулевой байт в строке 3)";
        QTest::newRow("too large") << "huge.tsv" << QByteArray() << "слишком велик";
        QTest::newRow("no row converts")
            << "words.txt" << QByteArray("j1\nне число\tи это\n") << "строка 2, a: '' is";
        QTest::newRow("a device") << "/dev/zero" << QByteArray() << "не обычный файл";
        QTest::newRow("empty") << "empty.tsv" << QByteArray() << "нет ни одной строки таблицы";
        QTest::newRow("a BOM alone") << "bom.tsv" << QByteArray("\xEF\xBB\xBF")
                                     << "нет ни одной строки таблицы";
        QTest::newRow("a header alone") << "header.tsv" << QByteArray("j1\tj2\td1\td2\ta\tb\tdo\tjшп\r\n")
                                        << "нет ни одной строки таблицы";
        QTest::newRow("a link to itself") << "loop.tsv" << QByteArray() << "ссылка указывает сама на себя";
    }

    void badFileChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = name.startsWith('/') ? name : Path(name);
        if (name == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (name == "empty.tsv")
            WriteBytes(path, {});
        else if (name == "loop.tsv")
            QVERIFY(QFile::link(path, path));
        else if (name == "huge.tsv") {
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // Sparse, nothing to read: larger than the machine's memory.
            QVERIFY(huge.resize(qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE) + 1));
        } else if (!bytes.isEmpty())
            WriteBytes(path, bytes);
        AddVariants({kFirstVariant});
        const TableSnapshot before = Snapshot();
        const QString titleBefore = Form1->windowTitle();

        ModalBoxCatcher catcher;
        RunGuarded([&] { Form1->Files().Open(path); }); // as the dialog, the recent list and a drop do
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QVERIFY2(catcher.boxes[0].text.contains(message), qPrintable(catcher.boxes[0].text));
        QCOMPARE(Snapshot(), before);
        QCOMPARE(Form1->windowTitle(), titleBefore);
    }

    // Rows that do not convert are listed with their lines; the others are
    // shown; "Сохранить" then asks for a name instead of writing over the file.
    void partlyReadFileIsNotWrittenOver()
    {
        const QByteArray bytes = "j1;j2;d1;d2;a;b;do\r\n100;50;100;90;300,5;100;50\r\nx;1;1;1;1;1;1\r\n"
                                 "200;100;80;;250;80;40\r\n1;1;1;1;1;1;1\r\n";
        const QString path = Path("partly.csv");
        WriteBytes(path, bytes);
        {
            ModalBoxCatcher catcher;
            RunGuarded([&] { Form1->Files().Open(path); });
            QTRY_COMPARE(catcher.boxes.size(), 1);
            const QString text = catcher.boxes[0].text;
            QVERIFY2(text.contains("(2 из 4)"), qPrintable(text));
            QVERIFY2(text.contains("строка 3, j1: 'x' is not a valid floating point value"),
                     qPrintable(text));
            QVERIFY2(text.contains("строка 5: Floating point division by zero"), qPrintable(text));
        }
        QCOMPARE(Form1->RowCounter(), 2);
        QCOMPARE(Cell(4, 1), QStringLiteral("300,5"));
        QCOMPARE(Cell(0, 2), QStringLiteral("200"));

        QString offered;
        ModalBoxCatcher cancel([&](QDialog* box) {
            if (auto* dialog = qobject_cast<QFileDialog*>(box))
                offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            box->reject();
        });
        QTest::keyClick(Form1->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QTRY_COMPARE(cancel.boxes.size(), 1);
        QCOMPARE(cancel.boxes[0].objectName, QStringLiteral("SaveDialog"));
        QCOMPARE(offered, QStringLiteral("partly (таблица).tsv"));
        QCOMPARE(ReadBytes(path), bytes);
    }

    // "Сохранить" writes over a file in the table's own format only.
    void saveWritesOverOwnFormatOnly()
    {
        const QString own = Path("own.tsv"), spreadsheet = Path("spreadsheet.csv");
        WriteBytes(own, "100\t50\t100\t90\t300\t100\t50\r\n");
        WriteBytes(spreadsheet, "100;50;100;90;300;100;50\n");
        RunGuarded([&] { Form1->Files().Open(spreadsheet); });
        QCOMPARE(Form1->Files().SavePath(), QString());
        RunGuarded([&] { Form1->Files().Open(own); });
        QCOMPARE(Form1->Files().SavePath(), QFileInfo(own).absoluteFilePath());
        QTest::keyClick(Form1->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ReadBytes(own), QByteArray(TableHeaderLine().c_str()) + "100\t50\t100\t90\t300\t100\t50\t" +
                                     Cell(7, 1).toUtf8() + "\n");
        QCOMPARE(ReadBytes(spreadsheet), QByteArray("100;50;100;90;300;100;50\n"));
    }

    // A text that is not UTF-8 opens with the encoding it was read in named,
    // and "Сохранить" asks for a name rather than turn it into UTF-8 unasked.
    void otherEncodingIsNamedAndNotWrittenOver_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("named");
        // d2 is "ф90" in each: Windows-1251 0xF4, UTF-16 U+0444.
        QTest::newRow("Windows-1251") << QByteArray("100\t50\t100\t\xF4"
                                                    "90\t300\t100\t50\n")
                                      << "кодировке Windows-1251 (первая такая строка — 1)";
        const QString text = QStringLiteral("100\t50\t100\tф90\t300\t100\t50\r\n");
        QByteArray le("\xFF\xFE"), be("\xFE\xFF");
        for (QChar c : text) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            le.append(lo).append(hi);
            be.append(hi).append(lo);
        }
        QTest::newRow("UTF-16LE") << le << "кодировке UTF-16LE";
        QTest::newRow("UTF-16BE") << be << "кодировке UTF-16BE";
    }
    void otherEncodingIsNamedAndNotWrittenOver()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, named);
        const QString path = Path(QStringLiteral("encoded %1.tsv").arg(QTest::currentDataTag()));
        WriteBytes(path, bytes);
        {
            ModalBoxCatcher catcher;
            RunGuarded([&] { Form1->Files().Open(path); });
            QTRY_COMPARE(catcher.boxes.size(), 1);
            QVERIFY2(catcher.boxes[0].text.contains(named), qPrintable(catcher.boxes[0].text));
        }
        QCOMPARE(Form1->RowCounter(), 1);
        QCOMPARE(Cell(3, 1), QStringLiteral("ф90"));
        // jшп of the worked example, computed again (with either separator).
        QVERIFY2(QStringList({"0.0200144866365979", "0,0200144866365979"}).contains(Cell(7, 1)),
                 qPrintable(Cell(7, 1)));
        QCOMPARE(Form1->Files().SavePath(), QString());
        QCOMPARE(ReadBytes(path), bytes);
    }

    // A write that fails keeps the old file and gives the system's reason.
    void failedWriteKeepsTheOldFile()
    {
        const QString blocker = Path("not a folder");
        WriteBytes(blocker, "old\n");
        AddVariants({kFirstVariant});
        ModalBoxCatcher catcher;
        RunGuarded([&] { Form1->Files().SaveTo(blocker + "/table.tsv"); });
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QVERIFY2(catcher.boxes[0].text.contains("Не удалось сохранить таблицу в «table.tsv»: "),
                 qPrintable(catcher.boxes[0].text));
        QVERIFY2(catcher.boxes[0].text.contains("directory", Qt::CaseInsensitive),
                 qPrintable(catcher.boxes[0].text));
        QCOMPARE(ReadBytes(blocker), QByteArray("old\n"));
    }

    // A write cut short (here by a file size limit, as by a full disk) keeps
    // the old file whole and gives the system's reason.
    void writeCutShortKeepsTheOldFile()
    {
        const QString path = Path("kept.tsv");
        const QByteArray old = "j1\tj2\td1\td2\ta\tb\tdo\tjшп\n1\t1\t1\t1\t1\t0\t0\t0,5\n";
        WriteBytes(path, old);
        for (int i = 0; i < 100; ++i)
            AddVariants({kFirstVariant});
        ModalBoxCatcher catcher;
        {
            FileSizeLimit limit(1000);
            RunGuarded([&] { Form1->Files().SaveTo(path); });
        }
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QVERIFY2(catcher.boxes[0].text.contains("Не удалось сохранить таблицу в «kept.tsv»: "),
                 qPrintable(catcher.boxes[0].text));
        QVERIFY2(catcher.boxes[0].text.contains("too large", Qt::CaseInsensitive),
                 qPrintable(catcher.boxes[0].text));
        QCOMPARE(ReadBytes(path), old);
        QCOMPARE(QDir(folder_.path()).entryList({"kept.tsv*"}, QDir::Files), QStringList{"kept.tsv"});
    }

    // A file dropped on the window opens.
    void droppedFileOpens()
    {
        const QString path = Path("dropped.tsv");
        WriteBytes(path, "100\t50\t100\t90\t300\t100\t50\n");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QWidget* target = Form1->StringGrid1->viewport();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &drop);
        QTRY_COMPARE(Form1->RowCounter(), 1);
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Велтарон — dropped.tsv[*]"));
    }

    // Opening the table's own file over its unsaved rows, saved first: what
    // opens is the file as the save left it, and the next Save writes over it
    // without taking the save for another program's change.
    void openingTheOwnFileAfterSavingShowsWhatWasSaved()
    {
        const QString own = Path("own again.tsv");
        WriteBytes(own, "200\t100\t80\t\t250\t80\t40\n");
        RunGuarded([&] { Form1->Files().Open(own); });
        AddVariants({kFirstVariant});
        const TableSnapshot typed = Snapshot();
        {
            ModalBoxCatcher catcher(Answer(QStringLiteral("Сохранить")));
            RunGuarded([&] { Form1->Files().Open(own); });
            QCOMPARE(catcher.boxes.size(), 1); // the question; Save wrote over the file itself
        }
        QCOMPARE(Snapshot(), typed);
        QVERIFY(!Form1->Files().Modified());
        AddVariants({kFirstVariant});
        ModalBoxCatcher none;
        QTest::keyClick(Form1->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(none.boxes.size(), 0);
        QCOMPARE(ReadTableFile(own, ',').table.RowCounter(), 3);
    }

    // Rows typed since the table was last opened or saved are not replaced
    // unasked: each answer, and no question when nothing is unsaved.
    void openAsksBeforeReplacingUnsavedRows_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("saveDialogAccepted");
        QTest::addColumn<bool>("opened");
        QTest::newRow("save") << "Сохранить" << true << true;
        QTest::newRow("save, the file dialog cancelled") << "Сохранить" << false << false;
        QTest::newRow("do not save") << "Не сохранять" << false << true;
        QTest::newRow("cancel") << "Отмена" << false << false;
    }
    void openAsksBeforeReplacingUnsavedRows()
    {
        QFETCH(QString, answer);
        QFETCH(bool, saveDialogAccepted);
        QFETCH(bool, opened);
        const QString other = Path("other.tsv");
        const QString saved = Path(QStringLiteral("typed (%1).tsv").arg(QTest::currentDataTag()));
        WriteBytes(other, "1\t1\t1\t1\t1\t0\t0\n");
        // A spreadsheet's file, which "Сохранить" does not write over: it asks
        // for a name.
        const QString start = Path("start.csv");
        WriteBytes(start, "200;100;80;;250;80;40\n");
        RunGuarded([&] { Form1->Files().Open(start); });
        AddVariants({kFirstVariant});
        const TableSnapshot typed = Snapshot();

        ModalBoxCatcher catcher(Answer(answer, saveDialogAccepted ? saved : QString()));
        RunGuarded([&] { Form1->Files().Open(other); });
        QVERIFY(!catcher.boxes.isEmpty());
        QCOMPARE(catcher.boxes[0].objectName, QStringLiteral("UnsavedTableBox"));
        QCOMPARE(catcher.boxes[0].text,
                 QStringLiteral("Таблица не сохранена. Сохранить её, прежде чем открыть «other.tsv»?"));
        QStringList buttons = catcher.boxes[0].buttons;
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Не сохранять", "Отмена", "Сохранить"}));
        QCOMPARE(catcher.boxes.size(), answer == "Сохранить" ? 2 : 1); // the save dialog
        if (opened) {
            QCOMPARE(Form1->Files().FilePath(), QFileInfo(other).absoluteFilePath());
            QCOMPARE(Cell(0, 1), QStringLiteral("1"));
        } else {
            QCOMPARE(Snapshot(), typed);
        }
        if (saveDialogAccepted) {
            const ResultsTable written = ReadTableFile(saved, ',').table;
            QCOMPARE(written.RowCounter(), 2);
            QCOMPARE(written.Cell(0, 1), std::string_view("200"));
            QCOMPARE(written.Cell(0, 2), std::string_view("100"));
        } else {
            QVERIFY(!QFile::exists(saved));
        }

        // Opened and not changed since: replaced without a question.
        if (opened) {
            ModalBoxCatcher none;
            RunGuarded([&] { Form1->Files().Open(other); });
            QCOMPARE(none.boxes.size(), 0);
        }
    }
};

VELTARON_QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
