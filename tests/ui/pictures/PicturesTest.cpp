// The picture helpers: the bottom-left transparency, the glyph split, and the
// whole-factor copies that keep the pixel art sharp on dense screens.

#include "ui/pictures/Pictures.h"

#include "support/StoredPicture.h"

#include <QSet>
#include <QTest>

namespace {

QImage AsArgb(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32); }

// Transparent pixels may differ in their colour bits; everything else exactly.
bool SamePixel(QRgb a, QRgb b) { return (qAlpha(a) == 0 && qAlpha(b) == 0) || a == b; }

// Fails unless every pixel of `big` is the pixel of `small` it covers at `factor`.
void VerifyReplicated(const QImage& big, const QImage& small, int factor)
{
    QCOMPARE(big.size(), small.size() * factor);
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            if (!SamePixel(big.pixel(x, y), small.pixel(x / factor, y / factor))) {
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is #%3, its source pixel #%4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(big.pixel(x, y), 8, 16, QLatin1Char('0'))
                                     .arg(small.pixel(x / factor, y / factor), 8, 16, QLatin1Char('0'))));
            }
        }
    }
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void bottomLeftColourAloneBecomesTransparent();
    void transparencyOfEachPicture_data();
    void transparencyOfEachPicture();
    void glyphSplitsIntoNormalAndDisabled_data();
    void glyphSplitsIntoNormalAndDisabled();
    void glyphsStaySharpAtWholeScaleFactors_data();
    void glyphsStaySharpAtWholeScaleFactors();
    void menuBitmap_data();
    void menuBitmap();
    void unknownNamesGiveNullIcons();
    void applicationIconSizes_data();
    void applicationIconSizes();
    void applicationIconImageNeedsAMultipleOf16_data();
    void applicationIconImageNeedsAMultipleOf16();
    void programPictureIsOpaque();
};

// A colour one step away from the background stays, as do all others.
void PicturesTest::bottomLeftColourAloneBecomesTransparent()
{
    const QRgb background = qRgb(128, 128, 0);
    const QRgb nearly = qRgb(128, 128, 1);
    const QRgb other = qRgb(0, 128, 0);
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.setPixel(0, 0, nearly);
    picture.setPixel(1, 0, background);
    picture.setPixel(2, 0, other);
    picture.setPixel(0, 1, background);
    picture.setPixel(1, 1, other);
    picture.setPixel(2, 1, background);

    const QImage result = TransparentBottomLeft(picture);
    QCOMPARE(result.format(), QImage::Format_ARGB32);
    QCOMPARE(result.pixel(0, 0), nearly);
    QCOMPARE(qAlpha(result.pixel(1, 0)), 0);
    QCOMPARE(result.pixel(2, 0), other);
    QCOMPARE(qAlpha(result.pixel(0, 1)), 0);
    QCOMPARE(result.pixel(1, 1), other);
    QCOMPARE(qAlpha(result.pixel(2, 1)), 0);
}

void PicturesTest::transparencyOfEachPicture_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"AddBBtn", "ClearBBtn", "ClearAllBBtn", "ExitBBtn", "miExit", "miAbout"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Pictures come out of the XPM reader as palette images: the rule must hold
// for those as well as for the synthetic one above.
void PicturesTest::transparencyOfEachPicture()
{
    QFETCH(QString, name);
    const QImage stored(QStringLiteral(VELTARON_PICTURES_DIR "/%1.xpm").arg(name));
    const QImage source = stored.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = source.pixel(0, source.height() - 1);
    const QImage result = TransparentBottomLeft(stored);
    QCOMPARE(result.size(), source.size());
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (source.pixel(x, y) == background)
                QCOMPARE(qAlpha(result.pixel(x, y)), 0);
            else
                QCOMPARE(result.pixel(x, y), source.pixel(x, y));
        }
    }
}

void PicturesTest::glyphSplitsIntoNormalAndDisabled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("side");
    QTest::newRow("AddBBtn") << "AddBBtn" << 18;
    QTest::newRow("ClearBBtn") << "ClearBBtn" << 18;
    QTest::newRow("ClearAllBBtn") << "ClearAllBBtn" << 16;
    QTest::newRow("ExitBBtn") << "ExitBBtn" << 16;
}

void PicturesTest::glyphSplitsIntoNormalAndDisabled()
{
    QFETCH(QString, name);
    QFETCH(int, side);
    const QImage strip = TransparentBottomLeft(StoredPicture(name));
    const QImage normal = strip.copy(0, 0, side, side);
    const QImage disabled = strip.copy(side, 0, side, side);
    const QIcon glyph = ButtonGlyph(name);
    const QSize size(side, side);

    QCOMPARE(glyph.availableSizes().value(0), size);
    VerifyReplicated(AsArgb(glyph.pixmap(size, 1.0, QIcon::Normal)), normal, 1);
    VerifyReplicated(AsArgb(glyph.pixmap(size, 1.0, QIcon::Active)), normal, 1);
    VerifyReplicated(AsArgb(glyph.pixmap(size, 1.0, QIcon::Disabled)), disabled, 1);
    QCOMPARE(qAlpha(AsArgb(glyph.pixmap(size, 1.0, QIcon::Disabled)).pixel(0, side - 1)), 0);
}

void PicturesTest::glyphsStaySharpAtWholeScaleFactors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("factor");
    QTest::addColumn<bool>("disabled");
    for (int factor : {2, 3, 4}) {
        QTest::addRow("AddBBtn normal x%d", factor) << "AddBBtn" << 18 << factor << false;
        QTest::addRow("AddBBtn disabled x%d", factor) << "AddBBtn" << 18 << factor << true;
        QTest::addRow("ExitBBtn normal x%d", factor) << "ExitBBtn" << 16 << factor << false;
    }
}

void PicturesTest::glyphsStaySharpAtWholeScaleFactors()
{
    QFETCH(QString, name);
    QFETCH(int, side);
    QFETCH(int, factor);
    QFETCH(bool, disabled);
    const QImage strip = TransparentBottomLeft(StoredPicture(name));
    const QImage half = strip.copy(disabled ? side : 0, 0, side, side);

    const QPixmap drawn =
        ButtonGlyph(name).pixmap(QSize(side, side), factor, disabled ? QIcon::Disabled : QIcon::Normal);
    VerifyReplicated(AsArgb(drawn), half, factor);
}

void PicturesTest::menuBitmap_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("factor");
    for (int factor : {1, 2, 3}) {
        QTest::addRow("miExit x%d", factor) << "miExit" << factor;
        QTest::addRow("miAbout x%d", factor) << "miAbout" << factor;
    }
}

void PicturesTest::menuBitmap()
{
    QFETCH(QString, name);
    QFETCH(int, factor);
    const QIcon icon = MenuBitmap(name);
    QCOMPARE(icon.availableSizes().value(0), QSize(16, 16));
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active})
        VerifyReplicated(AsArgb(icon.pixmap(QSize(16, 16), factor, mode)),
                         TransparentBottomLeft(StoredPicture(name)), factor);
}

void PicturesTest::unknownNamesGiveNullIcons()
{
    QVERIFY(ButtonGlyph(QStringLiteral("NoSuchBBtn")).isNull());
    QVERIFY(MenuBitmap(QStringLiteral("miNothing")).isNull());
}

void PicturesTest::applicationIconSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("art");
    QTest::addColumn<int>("factor");
    QTest::newRow("16") << 16 << "MAINICON16" << 1;
    QTest::newRow("32") << 32 << "MAINICON" << 1;
    QTest::newRow("48") << 48 << "MAINICON16" << 3;
    QTest::newRow("64") << 64 << "MAINICON" << 2;
    QTest::newRow("96") << 96 << "MAINICON" << 3;
    QTest::newRow("128") << 128 << "MAINICON" << 4;
}

void PicturesTest::applicationIconSizes()
{
    QFETCH(int, size);
    QFETCH(QString, art);
    QFETCH(int, factor);
    const QImage source = StoredPicture(art);

    VerifyReplicated(ApplicationIconImage(size), source, factor);

    const QIcon icon = ApplicationIcon();
    // Listed up to 64, what a window manager is handed; drawn at every size.
    QCOMPARE(icon.availableSizes().contains(QSize(size, size)), size <= 64);
    VerifyReplicated(AsArgb(icon.pixmap(QSize(size, size), 1.0)), source, factor);
    // What a title bar asks for on a screen of scale factor 2.
    if (size % 2 == 0 && ApplicationIconSizes().contains(size / 2))
        VerifyReplicated(AsArgb(icon.pixmap(QSize(size / 2, size / 2), 2.0)), source, factor);
}

void PicturesTest::applicationIconImageNeedsAMultipleOf16_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("0") << 0;
    QTest::newRow("-16") << -16;
    QTest::newRow("8") << 8;
    QTest::newRow("24") << 24;
}

void PicturesTest::applicationIconImageNeedsAMultipleOf16()
{
    QFETCH(int, size);
    QVERIFY(ApplicationIconImage(size).isNull());
}

void PicturesTest::programPictureIsOpaque()
{
    const QImage picture = AsArgb(ProgramPicture());
    QCOMPARE(picture.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            QCOMPARE(qAlpha(picture.pixel(x, y)), 255);
}

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
