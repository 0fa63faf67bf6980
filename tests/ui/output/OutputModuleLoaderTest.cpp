// Finding and loading the output module: where a program looks for it, built
// or installed, and what a missing or foreign library is told as.

#include "ui/output/OutputModuleLoader.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QPainter>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

class OutputModuleLoaderTest : public QObject {
    Q_OBJECT

private slots:
    void whereAProgramLooks_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("module");
        // Where the install rule puts it under the prefix.
        const QString installed = QStringLiteral(VELTARON_OUTPUT_MODULE_DIR "/libveltaron-output.so");
        QTest::newRow("installed in /usr") << "/usr/bin/veltaron"
                                           << "/usr/" + installed;
        QTest::newRow("installed in /opt/v") << "/opt/v/bin/veltaron"
                                             << "/opt/v/" + installed;
        QTest::newRow("from the build tree")
            << VELTARON_BUILD_DIR "/app/veltaron" << VELTARON_BUILT_OUTPUT_MODULE;
        QTest::newRow("a test in the build tree")
            << VELTARON_BUILD_DIR "/tests/ui/some_test" << VELTARON_BUILT_OUTPUT_MODULE;
        // A directory whose name merely begins like the build tree's is not it.
        QTest::newRow("beside the build tree")
            << VELTARON_BUILD_DIR "-other/bin/veltaron" << VELTARON_BUILD_DIR "-other/" + installed;
    }
    void whereAProgramLooks()
    {
        QFETCH(QString, program);
        QFETCH(QString, module);
        QCOMPARE(OutputModulePathFor(program), module);
    }

    void theBuiltModuleWritesAnSvg()
    {
        const OutputModule& output = LoadOutputModule(QStringLiteral(VELTARON_BUILT_OUTPUT_MODULE));
        QCOMPARE(&output, &Output()); // this test runs from the build tree
        QBuffer svg;
        QVERIFY(svg.open(QIODevice::WriteOnly));
        QRectF painted;
        QVERIFY(output.writeSvg(svg, QSize(200, 100), 96, QStringLiteral("Заголовок"),
                                [&](QPainter& painter, const QRectF& area) {
                                    painted = area;
                                    painter.drawLine(area.topLeft(), area.bottomRight());
                                }));
        QCOMPARE(painted, QRectF(0, 0, 200, 100));
        const QString text = QString::fromUtf8(svg.data());
        QVERIFY2(text.contains(QStringLiteral("<title>Заголовок</title>")), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("viewBox=\"0 0 200 100\"")));
    }

    void refusedLibrariesAreToldWithTheirFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        const QString missing = QDir::temp()
                                    .filePath(QStringLiteral("no-such-dir-%1/libveltaron-output.so"))
                                    .arg(QCoreApplication::applicationPid());
        QTest::newRow("missing") << missing << "No such file";
        QTest::newRow("another library") << "libm.so.6"
                                         << "это не модуль этой версии программы";
    }
    void refusedLibrariesAreToldWithTheirFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        try {
            LoadOutputModule(path);
            QFAIL("loaded");
        } catch (const Exception& failure) {
            const QString message = QString::fromStdString(failure.Message());
            QVERIFY2(
                message.startsWith(QStringLiteral("Не удалось загрузить модуль вывода «%1»: ").arg(path)),
                qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
    }
};

QTEST_MAIN(OutputModuleLoaderTest)
#include "OutputModuleLoaderTest.moc"
