// The recovery file through the real window: it follows every change and
// reads back as the table, and when things go wrong — a write cut short or
// refused, a torn line in the middle, links planted in the folder, several
// programs that ended, a program killed before its first write — Restore
// takes the newest table no running program holds.

#include "FileTestTools.h"
#include "calc/TableFile.h"
#include "support/MainWindowHarness.h"
#include "support/ModalBoxCatcher.h"
#include "support/QtTestMain.h"
#include "ui/files/FileCommands.h"
#include "ui/files/RecoveryFile.h"
#include "ui/files/TableFileIo.h"

#include <QClipboard>
#include <QDir>
#include <QListWidget>
#include <QLockFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QStringList kOther{"290", "50", "100", "90", "300", "7", "60"};
const QStringList kThird{"7", "50", "100", "90", "300", "100", "60"};

QByteArray Whole(const ResultsTable& table)
{
    StringSink sink;
    WriteTable(table, sink);
    return QByteArray::fromStdString(sink.text);
}

// A journal as a program writes it, of the given variants.
QByteArray Journal(const QList<QStringList>& variants)
{
    ResultsTable table;
    table.Start();
    for (const QStringList& v : variants)
        table.Add({v[0].toStdString(), v[1].toStdString(), v[2].toStdString(), v[3].toStdString(),
                   v[4].toStdString(), v[5].toStdString(), v[6].toStdString()},
                  '.');
    return Whole(table);
}

QString Folder() { return RecoveryFile::DefaultFolder(); }

// Ended programs' files: none but this program's own.
void RemoveEndedFiles()
{
    const QString own = Form1->Files().Recovery().Path();
    for (const QFileInfo& info : QDir(Folder()).entryInfoList({"table-*"}, QDir::Files | QDir::System))
        if (info.absoluteFilePath() != own && info.absoluteFilePath() != own + ".lock")
            QFile::remove(info.absoluteFilePath());
}

// An ended program's file, last written `age` seconds ago.
QString Ended(const QString& name, const QByteArray& bytes, int age)
{
    const QString path = Folder() + "/" + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(StartMainWindow()); }
    void init()
    {
        QVERIFY(ResetMainWindow());
        RemoveEndedFiles();
    }

    // An append cut short by a full disk: once there is room again, the next
    // change leaves the file whole - the table, and no fragment run into a row.
    void failedAppendLeavesTheFileWholeAfterTheNextChange()
    {
        AddVariants({kFirstVariant});
        const QString own = Form1->Files().Recovery().Path();
        const qint64 size = QFileInfo(own).size();
        {
            ModalBoxCatcher catcher;
            FileSizeLimit limit{rlim_t(size + 10)}; // room for a fragment of the line
            AddVariants({kOther});
            QTRY_COMPARE(catcher.boxes.size(), 1);
        }
        AddVariants({kThird});
        QCOMPARE(ReadBytes(own), Whole(Form1->Results()));
    }

    // A rewrite that failed (the table cleared on a full disk) left the old
    // table in the file: the next Add writes the table anew, never its row
    // after the old rows.
    void failedRewriteIsNeverAppendedTo()
    {
        AddVariants({kFirstVariant, kOther});
        {
            ModalBoxCatcher catcher;
            FileSizeLimit limit{rlim_t(10)};
            Form1->ClearAllBBtn->click();
            QTRY_COMPARE(catcher.boxes.size(), 1);
        }
        AddVariants({kThird});
        QCOMPARE(ReadBytes(Form1->Files().Recovery().Path()), Whole(Form1->Results()));
    }

    // A file with a torn line in its middle (left so by an older program):
    // the fragment and the line after it are no row; the others come back
    // and the message names the line.
    void tornLineInTheMiddleIsNoRow()
    {
        const QByteArray whole = Journal({kFirstVariant, kOther, kThird});
        const QList<QByteArray> lines = whole.split('\n');
        const QByteArray torn = lines[0] + '\n' + lines[1] + '\n' + lines[2].left(6) + lines[3] + '\n';
        Ended("table-1-1.tsv", torn, 60);
        ModalBoxCatcher catcher;
        Form1->Files().RestoreAction()->trigger();
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QVERIFY2(catcher.boxes[0].text.contains("строки 3 "), qPrintable(catcher.boxes[0].text));
        QCOMPARE(Form1->RowCounter(), 1);
        QCOMPARE(Cell(0, 1), QStringLiteral("100"));
    }

    // A restored table is in no file of the user's: replacing it asks.
    void restoredTableIsUnsaved()
    {
        Ended("table-1-1.tsv", Journal({kFirstVariant, kOther}), 60);
        Form1->Files().RestoreAction()->trigger();
        QCOMPARE(Form1->RowCounter(), 2);
        QVERIFY(Form1->Files().Modified());
        const QString other = QDir(Folder()).filePath("../other.tsv");
        WriteBytes(other, "1\t1\t1\t1\t1\t0\t0\n");
        ModalBoxCatcher catcher(Answer(QStringLiteral("Отмена")));
        RunGuarded([&] { Form1->Files().Open(other); });
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].objectName, QStringLiteral("UnsavedTableBox"));
        QCOMPARE(Form1->RowCounter(), 2);
    }

    // A link in place of the recovery file: the next rewrite replaces the
    // link, never its target; links planted in the folder are no tables;
    // the folder is the user's alone.
    void linksInTheFolderAreNeverFollowed()
    {
        AddVariants({kFirstVariant});
        const QString own = Form1->Files().Recovery().Path();
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath("victim.txt");
        WriteBytes(victim, "precious\n");
        QVERIFY(QFile::remove(own));
        QVERIFY(QFile::link(victim, own));
        Form1->ClearAllBBtn->click();
        QCOMPARE(ReadBytes(victim), QByteArray("precious\n"));
        QVERIFY(!QFileInfo(own).isSymLink());
        QCOMPARE(ReadBytes(own), QByteArray::fromStdString(TableHeaderLine()));

        // A link to a table elsewhere is not offered for Restore.
        const QString table = elsewhere.filePath("table.tsv");
        WriteBytes(table, Journal({kOther}));
        QVERIFY(QFile::link(table, Folder() + "/table-1-1.tsv"));
        ModalBoxCatcher catcher;
        Form1->Files().RestoreAction()->trigger();
        QTRY_COMPARE(catcher.boxes.size(), 1);
        QVERIFY2(catcher.boxes[0].text.startsWith("Нет таблицы для восстановления"),
                 qPrintable(catcher.boxes[0].text));
        QCOMPARE(Form1->RowCounter(), 0);

        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(Folder()).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0700));
    }

    // Every ended table is kept: a new program's first change removes none,
    // and Restore offers them all, newest first, with time, rows and file.
    void everyEndedTableIsOffered()
    {
        const QString older = Ended("table-1-1.tsv", Journal({kOther}), 3600);
        const QString newer = Ended("table-2-2.tsv", Journal({kFirstVariant, kThird}), 60);
        const QString when = QFileInfo(newer).lastModified().toString("dd.MM.yyyy HH:mm:ss");
        {
            RecoveryFile next; // another program starts, its first Add
            ResultsTable table;
            table.Start();
            next.Rewrite(table);
            QVERIFY(QFile::exists(older));
            QVERIFY(QFile::exists(newer));
        }

        QStringList offered;
        ModalBoxCatcher catcher([&](QDialog* box) {
            auto* list = box->findChild<QListWidget*>("RestoreList");
            if (!list) {
                box->reject();
                return;
            }
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            list->setCurrentRow(1);
            box->accept();
        });
        Form1->Files().RestoreAction()->trigger();
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(catcher.boxes[0].objectName, QStringLiteral("RestoreDialog"));
        QCOMPARE(offered.size(), 2);
        QCOMPARE(offered[0], when + QStringLiteral(" — 2 строки — table-2-2.tsv"));
        QVERIFY2(offered[1].endsWith(QStringLiteral(" — 1 строка — table-1-1.tsv")), qPrintable(offered[1]));
        QCOMPARE(Form1->RowCounter(), 1);
        QCOMPARE(Cell(0, 1), QStringLiteral("290"));
        // The restored one has gone on into this program's file; the other stays.
        QVERIFY(!QFile::exists(older));
        QVERIFY(QFile::exists(newer));
    }

    // A program killed after it took its lock but before it wrote its file
    // leaves a lock alone; the next program removes it.
    void orphanLockIsRemoved()
    {
        QVERIFY(QDir().mkpath(Folder()));
        const QString orphan = Folder() + "/table-3-3.tsv.lock";
        const pid_t child = fork();
        if (child == 0) {
            QLockFile lock(orphan);
            _exit(lock.tryLock(0) ? 0 : 1); // no unlock: as if killed
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFile::exists(orphan));
        RecoveryFile next;
        ResultsTable table;
        table.Start();
        next.Rewrite(table);
        QVERIFY(!QFile::exists(orphan));
    }

    // A recovery file that cannot be written is told once, and the Adds go on.
    void recoveryWriteFailureIsToldOnce()
    {
        AddVariants({kFirstVariant});
        const qint64 size = QFileInfo(Form1->Files().Recovery().Path()).size();
        ModalBoxCatcher catcher;
        {
            FileSizeLimit limit{rlim_t(size)};
            AddVariants({kFirstVariant, kFirstVariant});
            QTRY_COMPARE(catcher.boxes.size(), 1);
            QTest::qWait(50);
        }
        QCOMPARE(catcher.boxes.size(), 1);
        QVERIFY2(catcher.boxes[0].text.startsWith("Не удалось записать файл восстановления "),
                 qPrintable(catcher.boxes[0].text));
        QCOMPARE(Form1->RowCounter(), 3);
    }

    // The recovery file follows every change and reads back as the table.
    void recoveryFileHoldsTheTable()
    {
        SetDecimalSeparator(',');
        AddVariants({kFirstVariant, {"7,25", "50", "100", "", "300", "100", "50"}});
        QGuiApplication::clipboard()->setText("1E3\t7.25\t40\t\t123.456\t77\t60");
        Form1->miPasteClick();
        const QString own = Form1->Files().Recovery().Path();
        QVERIFY(!own.isEmpty());
        OpenedTable kept = ReadTableFile(own, '.');
        QCOMPARE(kept.table.RowCounter(), 3);
        for (int row = 0; row <= 3; ++row)
            for (int col = 0; col < ResultsTable::ColCount; ++col)
                QCOMPARE(kept.table.Cell(col, row), Form1->Results().Cell(col, row));
        Form1->ClearAllBBtn->click();
        QCOMPARE(ReadBytes(own), QByteArray(TableHeaderLine().c_str()));
    }

    // Restore takes the newest table that no running program holds, never its own.
    void restoreTakesTheNewestEndedTable()
    {
        const QString folder = RecoveryFile::DefaultFolder();
        QVERIFY(QDir().mkpath(folder));
        const QString ended = folder + "/table-1-1.tsv";
        ResultsTable table;
        table.Start();
        table.Add({"200", "100", "80", "", "250", "80", "40"}, '.');
        WriteBytes(ended, QByteArray::fromStdString(TableHeaderLine() + TableRowLine(table, 1)) + "100\t5");
        // Newer, but its program still runs.
        const QString running = folder + "/table-2-2.tsv";
        QLockFile held(running + ".lock");
        QVERIFY(held.tryLock(0));
        WriteBytes(running, "100\t50\t100\t90\t300\t100\t50\n");
        QFile(ended).setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime);

        AddVariants({kFirstVariant, kFirstVariant});
        ModalBoxCatcher catcher(Answer(QStringLiteral("Не сохранять")));
        Form1->Files().RestoreAction()->trigger();
        QCOMPARE(catcher.boxes.size(), 1);
        QCOMPARE(
            catcher.boxes[0].text,
            QStringLiteral("Таблица не сохранена. Сохранить её, прежде чем восстановить последнюю таблицу?"));
        QCOMPARE(Form1->RowCounter(), 1); // the torn last line is no row
        QCOMPARE(Cell(0, 1), QStringLiteral("200"));
        QCOMPARE(Form1->ResEd->text(), QString::fromStdString(Form1->Results().MaximumText(',')));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Велтарон"));
        // Its rows live on in this program's own file: the ended one is gone.
        QVERIFY(!QFile::exists(ended));
        QVERIFY(QFile::remove(running));
    }
};

VELTARON_QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
