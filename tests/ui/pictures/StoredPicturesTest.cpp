// Every picture as stored in its XPM file: its size, its colours, and the
// background its transparency is taken from.

#include "support/StoredPicture.h"

#include <QImage>
#include <QSet>
#include <QTest>

namespace {

enum class Colours {
    Standard16,               // opaque, the 16 standard colours only
    Standard16AndTransparent, // the same, plus fully transparent pixels
    Palette256,               // opaque, at most 256 colours
    TrueColour,               // opaque, any colours
};

const QSet<QRgb> kStandard16 = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

constexpr QRgb kOlive = qRgb(128, 128, 0);
constexpr QRgb kMagenta = qRgb(255, 0, 255);
constexpr QRgb kKhaki = qRgb(192, 192, 128);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kAqua = qRgb(0, 255, 255);

} // namespace

Q_DECLARE_METATYPE(Colours)

class StoredPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void sizeAndColours_data();
    void sizeAndColours();
    void glyphHalvesShareTheBackground_data();
    void glyphHalvesShareTheBackground();
    void menuBitmapsStandOnTheirBackground_data();
    void menuBitmapsStandOnTheirBackground();
    void exitMenuBitmapIsTheExitButtonsDoor();
    void applicationIconIsTransparentAroundTheDisc_data();
    void applicationIconIsTransparentAroundTheDisc();
    void programPictureHasItsFrameAndBackground();
};

void StoredPicturesTest::sizeAndColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Colours>("colours");
    QTest::newRow("AddBBtn") << "AddBBtn" << QSize(36, 18) << Colours::Standard16;
    QTest::newRow("ClearBBtn") << "ClearBBtn" << QSize(36, 18) << Colours::Standard16;
    QTest::newRow("ClearAllBBtn") << "ClearAllBBtn" << QSize(32, 16) << Colours::Standard16;
    QTest::newRow("ExitBBtn") << "ExitBBtn" << QSize(32, 16) << Colours::Standard16;
    QTest::newRow("miExit") << "miExit" << QSize(16, 16) << Colours::TrueColour;
    QTest::newRow("miAbout") << "miAbout" << QSize(16, 16) << Colours::Palette256;
    QTest::newRow("MAINICON") << "MAINICON" << QSize(32, 32) << Colours::Standard16AndTransparent;
    QTest::newRow("MAINICON16") << "MAINICON16" << QSize(16, 16) << Colours::Standard16AndTransparent;
    QTest::newRow("ProgramIcon") << "ProgramIcon" << QSize(32, 32) << Colours::Standard16;
}

void StoredPicturesTest::sizeAndColours()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(Colours, colours);

    const QImage picture = StoredPicture(name);
    QVERIFY2(!picture.isNull(), qPrintable(name + " is not in the resources"));
    QCOMPARE(picture.size(), size);

    QSet<QRgb> seen;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const QString where =
                QStringLiteral("pixel (%1, %2) is #%3").arg(x).arg(y).arg(pixel, 8, 16, QLatin1Char('0'));
            if (colours == Colours::Standard16AndTransparent && qAlpha(pixel) == 0)
                continue;
            QVERIFY2(qAlpha(pixel) == 255, qPrintable(where + ", neither opaque nor transparent"));
            if (colours == Colours::Standard16 || colours == Colours::Standard16AndTransparent)
                QVERIFY2(kStandard16.contains(pixel), qPrintable(where + ", not a standard colour"));
            seen.insert(pixel);
        }
    }
    QVERIFY(seen.size() <= 256);
}

void StoredPicturesTest::glyphHalvesShareTheBackground_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("AddBBtn") << "AddBBtn";
    QTest::newRow("ClearBBtn") << "ClearBBtn";
    QTest::newRow("ClearAllBBtn") << "ClearAllBBtn";
    QTest::newRow("ExitBBtn") << "ExitBBtn";
}

// The strip's bottom-left colour is made transparent in both halves, so the
// disabled half has to stand on the same olive, and each half must show something.
void StoredPicturesTest::glyphHalvesShareTheBackground()
{
    QFETCH(QString, name);
    const QImage strip = StoredPicture(name);
    const int side = strip.height();
    QCOMPARE(strip.width(), 2 * side);
    for (int half = 0; half < 2; ++half) {
        const int left = half * side;
        QCOMPARE(strip.pixel(left, side - 1), kOlive);
        bool drawn = false;
        for (int y = 0; y < side && !drawn; ++y)
            for (int x = left; x < left + side && !drawn; ++x)
                drawn = strip.pixel(x, y) != kOlive;
        QVERIFY2(drawn, half == 0 ? "the normal image is empty" : "the disabled image is empty");
    }
}

void StoredPicturesTest::menuBitmapsStandOnTheirBackground_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRgb>("background");
    QTest::newRow("miExit") << "miExit" << kMagenta;
    QTest::newRow("miAbout") << "miAbout" << kKhaki;
}

void StoredPicturesTest::menuBitmapsStandOnTheirBackground()
{
    QFETCH(QString, name);
    QFETCH(QRgb, background);
    const QImage bitmap = StoredPicture(name);
    QCOMPARE(bitmap.pixel(0, bitmap.height() - 1), background);
}

void StoredPicturesTest::exitMenuBitmapIsTheExitButtonsDoor()
{
    const QImage door = StoredPicture(QStringLiteral("ExitBBtn")).copy(0, 0, 16, 16);
    const QImage menuDoor = StoredPicture(QStringLiteral("miExit"));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb onButton = door.pixel(x, y);
            const QRgb inMenu = menuDoor.pixel(x, y);
            if (onButton == kOlive)
                QCOMPARE(inMenu, kMagenta);
            else
                QCOMPARE(inMenu, onButton);
        }
    }
}

void StoredPicturesTest::applicationIconIsTransparentAroundTheDisc_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("MAINICON") << "MAINICON";
    QTest::newRow("MAINICON16") << "MAINICON16";
}

void StoredPicturesTest::applicationIconIsTransparentAroundTheDisc()
{
    QFETCH(QString, name);
    const QImage icon = StoredPicture(name);
    const int last = icon.width() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    QCOMPARE(qAlpha(icon.pixel(last / 2, last / 2)), 255);
}

void StoredPicturesTest::programPictureHasItsFrameAndBackground()
{
    const QImage picture = StoredPicture(QStringLiteral("ProgramIcon"));
    for (int i = 0; i < 32; ++i) {
        QCOMPARE(picture.pixel(i, 0), kBlack);
        QCOMPARE(picture.pixel(i, 31), kBlack);
        QCOMPARE(picture.pixel(0, i), kBlack);
        QCOMPARE(picture.pixel(31, i), kBlack);
    }
    QCOMPARE(picture.pixel(1, 1), kAqua);
    QCOMPARE(picture.pixel(30, 1), kAqua);
}

QTEST_MAIN(StoredPicturesTest)
#include "StoredPicturesTest.moc"
