// `cmake --install` of the desktop files into a scratch prefix: the entry,
// the metadata and the hicolor icons land where desktops look for them, and
// the icons are the program's own pixel art at each size.

#include "ui/pictures/Pictures.h"

#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kAppId = QStringLiteral(VELTARON_APP_ID);

QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Moves `reader` onto the first element of this name; false if there is none.
bool FindElement(QXmlStreamReader& reader, const QString& name)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            return true;
    }
    return false;
}

} // namespace

class InstalledFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void icon_data();
    void icon();
    void desktopEntryLaunchesTheProgramWithItsIcon();
    void metainfoNamesTheDesktopEntry();

private:
    QString Installed(const QString& relative) const
    {
        return QStringLiteral("%1/%2/%3").arg(prefix_.path(), QStringLiteral(VELTARON_DATADIR), relative);
    }

    QTemporaryDir prefix_;
};

void InstalledFilesTest::initTestCase()
{
    QVERIFY(prefix_.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(VELTARON_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(VELTARON_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix_.path(), QStringLiteral("--component"),
                   QStringLiteral("desktop")});
    const bool ended = install.waitForFinished(60000);
    const QByteArray output = install.readAll();
    QVERIFY2(ended, qPrintable("cmake --install did not end within 60 s: " + QString::fromUtf8(output)));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, output.constData());
}

void InstalledFilesTest::icon_data()
{
    QTest::addColumn<int>("size");
    for (int size : {VELTARON_ICON_SIZES})
        QTest::addRow("%dx%d", size, size) << size;
}

void InstalledFilesTest::icon()
{
    QFETCH(int, size);
    const QString path = Installed(QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.size(), QSize(size, size));

    const QImage installed = reader.read().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = ApplicationIconImage(size);
    QVERIFY(!drawn.isNull());
    QCOMPARE(installed, drawn);
}

void InstalledFilesTest::desktopEntryLaunchesTheProgramWithItsIcon()
{
    const QStringList lines =
        ReadText(Installed(QStringLiteral("applications/%1.desktop").arg(kAppId))).split('\n');
    QVERIFY(lines.contains(QStringLiteral("Name=Велтарон")));
    // A file manager's "Open with" hands the table file over.
    QVERIFY(lines.contains(QStringLiteral("Exec=veltaron %f")));
    QVERIFY(lines.contains(QStringLiteral("MimeType=text/tab-separated-values;text/csv;")));
    QVERIFY(lines.contains(QStringLiteral("Icon=") + kAppId));
}

void InstalledFilesTest::metainfoNamesTheDesktopEntry()
{
    const QString metainfo = ReadText(Installed(QStringLiteral("metainfo/%1.metainfo.xml").arg(kAppId)));
    QXmlStreamReader reader(metainfo);
    QVERIFY(FindElement(reader, QStringLiteral("component")));
    QCOMPARE(reader.attributes().value(QStringLiteral("type")), QStringLiteral("desktop-application"));
    QVERIFY(FindElement(reader, QStringLiteral("id")));
    QCOMPARE(reader.readElementText(), kAppId);
    QVERIFY(FindElement(reader, QStringLiteral("launchable")));
    QCOMPARE(reader.attributes().value(QStringLiteral("type")), QStringLiteral("desktop-id"));
    QCOMPARE(reader.readElementText(), kAppId + QStringLiteral(".desktop"));
    QVERIFY(FindElement(reader, QStringLiteral("release")));
    QCOMPARE(reader.attributes().value(QStringLiteral("version")), QStringLiteral("1.0"));
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
}

QTEST_GUILESS_MAIN(InstalledFilesTest)
#include "InstalledFilesTest.moc"
