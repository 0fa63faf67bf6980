// The real program on an X server of the test's own, with its own home and
// data folders: a table typed, saved, the program ended and started again with
// the file gives back the same table; a program killed with SIGKILL after some
// Adds gives its table back to the next one through "Восстановить последнюю
// таблицу".

#include "ScreenTools.h"
#include "WatchedProgram.h"
#include "XServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
using namespace std::chrono_literals;

constexpr auto kWindowShown = 12s;
constexpr auto kDone = 10s;
constexpr int kClientHeight = 409; // the form's client area, below the menu bar

const QList<QStringList> kVariants{
    {"100", "50", "100", "90", "300", "100", "50"},
    {"200", "100", "80", "", "250.5", "80", "40"},
    {"1000", "7.25", "40", "40", "123.456", "77", "60"},
};

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The one recovery file of the folder's programs that `excluded` is not.
QString RecoveryFile(const QString& dataHome, const QString& excluded = {})
{
    const QDir folder(dataHome + "/veltaron/recovery");
    for (const QFileInfo& info : folder.entryInfoList({"table-*.tsv"}, QDir::Files, QDir::Time))
        if (info.absoluteFilePath() != excluded)
            return info.absoluteFilePath();
    return {};
}

class Session {
public:
    Session()
    {
        environment_.insert("HOME", home_.path());
        environment_.insert("XDG_DATA_HOME", DataHome());
        environment_.insert("XDG_CONFIG_HOME", home_.path() + "/config");
        environment_.insert("LANG", "C.UTF-8"); // the decimal point
        environment_.insert("LC_ALL", "C.UTF-8");
    }
    QString DataHome() const { return home_.path() + "/data"; }
    QString Path(const QString& name) const { return home_.filePath(name); }
    const QProcessEnvironment& Environment() const { return environment_; }

private:
    QTemporaryDir home_;
    QProcessEnvironment environment_;
};

// The client area's top-left on the screen: the form is 409 high below the menu bar.
QPoint ClientOrigin(const ScreenWindow& window)
{
    return {window.client.x(), window.client.y() + window.client.height() - kClientHeight};
}
} // namespace

class FilesTest : public QObject {
    Q_OBJECT

    // Clicks into J1Ed and types the variants, Tab between fields, Enter after each.
    static bool TypeVariants(XServer& server, const ScreenWindow& window)
    {
        const QPoint client = ClientOrigin(window);
        if (!ClickAt(server, client + QPoint(296 + 60, 8 + 10)))
            return false;
        for (const QStringList& variant : kVariants) {
            for (int i = 0; i < variant.size(); ++i) {
                if (!variant[i].isEmpty() && !TypeText(server, variant[i]))
                    return false;
                if (!PressKey(server, i + 1 < variant.size() ? "Tab" : "Return"))
                    return false;
            }
        }
        return true;
    }

    static QByteArray ExpectedRows()
    {
        QByteArray rows;
        for (const QStringList& variant : kVariants)
            rows += variant.join('\t').toUtf8() + '\t';
        return rows;
    }

private slots:
    void savedTableOpensAgainAfterTheProgramEnds()
    {
        const QString program = qEnvironmentVariable("VELTARON_PROGRAM");
        QVERIFY(!program.isEmpty());
        Session session;
        const QString saved = session.Path("saved.tsv");
        XServer server({1024, 768});
        QVERIFY2(server.Failure().isEmpty(), qPrintable(server.Failure()));
        QByteArray bytes;
        {
            WatchedProgram veltaron(server, program, session.Environment());
            ScreenWindow window;
            VERIFY_WAIT(veltaron, "its main window", !(window = FindWindow(server, "Велтарон")).id.isEmpty(),
                        kWindowShown);
            QVERIFY2(TypeVariants(server, window), qPrintable(server.LastToolFailure()));
            // All three rows are in once the recovery file has them.
            VERIFY_WAIT(veltaron, "three rows in the recovery file",
                        ReadBytes(RecoveryFile(session.DataHome())).count('\n') == 4, kDone);

            QVERIFY(PressKey(server, "ctrl+s"));
            VERIFY_WAIT(veltaron, "the save dialog", WindowOnScreen(server, "Сохранить таблицу"),
                        kWindowShown);
            QVERIFY(PressKey(server, "ctrl+a"));
            QVERIFY(TypeText(server, saved));
            QVERIFY(PressKey(server, "Return"));
            VERIFY_WAIT(veltaron, "the saved file's title",
                        !FindWindow(server, "Велтарон — saved.tsv").id.isEmpty(), kDone);
            bytes = ReadBytes(saved);
            QVERIFY2(bytes.startsWith("j1\tj2\td1\td2\ta\tb\tdo\tjшп\n"), bytes.constData());
            const QList<QByteArray> lines = bytes.split('\n');
            QCOMPARE(lines.size(), kVariants.size() + 2);
            for (int i = 0; i < kVariants.size(); ++i)
                QVERIFY2(lines[i + 1].startsWith(kVariants[i].join('\t').toUtf8() + '\t'),
                         lines[i + 1].constData());

            // Exit, in the middle of the button at client (312, 376, 107, 25).
            window = FindWindow(server, "Велтарон — saved.tsv");
            QVERIFY(ClickAt(server, ClientOrigin(window) + QPoint(312 + 53, 376 + 12)));
            QVERIFY2(veltaron.WaitForEnd(kDone), qPrintable(veltaron.Failure()));
            QVERIFY2(veltaron.EndedWithExitStatusZero(), qPrintable(veltaron.Ending()));
        }
        const QString firstRecovery = RecoveryFile(session.DataHome());

        // `veltaron FILE`: the same table, its jшп computed again - the same texts.
        WatchedProgram again(server, program, session.Environment(), {saved});
        VERIFY_WAIT(again, "the window with the file's name",
                    !FindWindow(server, "Велтарон — saved.tsv").id.isEmpty(), kWindowShown);
        VERIFY_WAIT(again, "the opened table in its recovery file",
                    ReadBytes(RecoveryFile(session.DataHome(), firstRecovery)) == bytes, kDone);
    }

    void killedProgramsTableIsRestored()
    {
        const QString program = qEnvironmentVariable("VELTARON_PROGRAM");
        QVERIFY(!program.isEmpty());
        Session session;
        XServer server({1024, 768});
        QVERIFY2(server.Failure().isEmpty(), qPrintable(server.Failure()));
        QString killedFile;
        QByteArray killedTable;
        {
            WatchedProgram veltaron(server, program, session.Environment());
            ScreenWindow window;
            VERIFY_WAIT(veltaron, "its main window", !(window = FindWindow(server, "Велтарон")).id.isEmpty(),
                        kWindowShown);
            QVERIFY2(TypeVariants(server, window), qPrintable(server.LastToolFailure()));
            killedFile = RecoveryFile(session.DataHome());
            VERIFY_WAIT(veltaron, "three rows in the recovery file", ReadBytes(killedFile).count('\n') == 4,
                        kDone);
            killedTable = ReadBytes(killedFile);
            veltaron.Kill();
        }
        QVERIFY(killedTable.contains(ExpectedRows().left(20)));

        WatchedProgram next(server, program, session.Environment());
        ScreenWindow window;
        VERIFY_WAIT(next, "its main window", !(window = FindWindow(server, "Велтарон")).id.isEmpty(),
                    kWindowShown);
        // "Файл", then the fifth item: Открыть…, Сохранить, Сохранить как…,
        // Последние файлы, Восстановить последнюю таблицу.
        QVERIFY(ClickAt(server, window.client.topLeft() + QPoint(18, 10)));
        QTest::qWait(300);
        for (int i = 0; i < 5; ++i)
            QVERIFY(PressKey(server, "Down"));
        QVERIFY(PressKey(server, "Return"));
        VERIFY_WAIT(next, "the restored table in its own recovery file",
                    ReadBytes(RecoveryFile(session.DataHome(), killedFile)) == killedTable, kDone);
    }
};

QTEST_GUILESS_MAIN(FilesTest)
#include "FilesTest.moc"
