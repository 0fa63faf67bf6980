// The window tests against a program that ends before it shows its window (a
// test double): they must fail at their first wait, saying how the program
// ended and what it wrote to standard error, instead of waiting out a bound.

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class FailFastTest : public QObject {
    Q_OBJECT

private slots:
    void windowTestSaysHowTheProgramEnded_data()
    {
        QTest::addColumn<QString>("windowTest");
        QTest::addColumn<QString>("doubleEnding");
        QTest::addColumn<QString>("reported");
        for (const char* test : {VELTARON_WINDOW_TEST, VELTARON_SCALED_WINDOW_TEST}) {
            const QString name = QFileInfo(QString::fromUtf8(test)).fileName();
            QTest::addRow("%s, exit status 1", qPrintable(name)) << test << ""
                                                                 << "exit status 1";
            QTest::addRow("%s, abort", qPrintable(name)) << test << "abort"
                                                         << "killed by signal 6 (Aborted)";
        }
    }
    void windowTestSaysHowTheProgramEnded()
    {
        QFETCH(QString, windowTest);
        QFETCH(QString, doubleEnding);
        QFETCH(QString, reported);
        QTemporaryDir shots;
        QVERIFY(shots.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VELTARON_PROGRAM", VELTARON_EARLY_END_DOUBLE);
        environment.insert("VELTARON_DOUBLE_ENDING", doubleEnding);
        environment.insert("VELTARON_SCREENSHOT", shots.filePath("window.png"));
        environment.insert("VELTARON_SCREENSHOTS", shots.path());
        QProcess test;
        test.setProcessEnvironment(environment);
        test.setProcessChannelMode(QProcess::MergedChannels);
        test.start(windowTest, QStringList());
        // Far less than the window test's own bound for the window to appear.
        if (!test.waitForFinished(10000)) {
            test.kill();
            test.waitForFinished();
            QFAIL(qPrintable("the window test kept waiting for a program that had ended:\n" +
                             QString::fromUtf8(test.readAll())));
        }
        const QString output = QString::fromUtf8(test.readAll());
        QVERIFY2(test.exitStatus() == QProcess::NormalExit && test.exitCode() != 0, qPrintable(output));
        QVERIFY2(output.contains("the program ended while the test waited for its main window: " + reported),
                 qPrintable(output));
        QVERIFY2(output.contains("early-end double: ending before any window"), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(FailFastTest)
#include "FailFastTest.moc"
