#include "ui/pictures/Pictures.h"

#include "ui/pictures/PixelArtIconEngine.h"

#include <QHash>
#include <QRgb>

#include <initializer_list>

namespace {

// Each XPM is parsed once: the start-up asks for several of them repeatedly.
QImage LoadPicture(const QString& name)
{
    static QHash<QString, QImage> loaded;
    auto it = loaded.constFind(name);
    if (it == loaded.constEnd())
        it = loaded.insert(name, QImage(QStringLiteral(":/pictures/%1.xpm").arg(name)));
    return *it;
}

void AddArt(PixelArtIconEngine& engine, const QImage& picture, std::initializer_list<QIcon::Mode> modes)
{
    for (QIcon::Mode mode : modes)
        engine.AddArt(picture, mode);
}

} // namespace

QImage TransparentBottomLeft(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = result.pixel(0, result.height() - 1);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (line[x] == background)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return result;
}

QIcon ButtonGlyph(const QString& buttonName)
{
    const QImage strip = TransparentBottomLeft(LoadPicture(buttonName));
    if (strip.isNull())
        return {};
    const int side = strip.height();
    auto* engine = new PixelArtIconEngine;
    AddArt(*engine, strip.copy(0, 0, side, side), {QIcon::Normal, QIcon::Active});
    AddArt(*engine, strip.copy(side, 0, side, side), {QIcon::Disabled});
    return QIcon(engine);
}

QIcon MenuBitmap(const QString& itemName)
{
    const QImage bitmap = TransparentBottomLeft(LoadPicture(itemName));
    if (bitmap.isNull())
        return {};
    auto* engine = new PixelArtIconEngine;
    AddArt(*engine, bitmap, {QIcon::Normal, QIcon::Active});
    return QIcon(engine);
}

QList<int> ApplicationIconSizes() { return {16, 32, 48, 64, 96, 128}; }

QImage ApplicationIconImage(int size)
{
    if (size <= 0 || size % 16 != 0)
        return {};
    // The 32x32 art is the finer drawing; the 16x16 one serves the sizes that
    // it alone reaches by a whole factor (16, 48, 80, ...).
    const bool fromLarge = size % 32 == 0;
    const QImage art = LoadPicture(fromLarge ? QStringLiteral("MAINICON") : QStringLiteral("MAINICON16"))
                           .convertToFormat(QImage::Format_ARGB32);
    return EnlargedPixelArt(art, size / (fromLarge ? 32 : 16));
}

QIcon ApplicationIcon()
{
    auto* engine = new PixelArtIconEngine;
    for (const char* art : {"MAINICON16", "MAINICON"})
        engine->AddArt(LoadPicture(QString::fromLatin1(art)).convertToFormat(QImage::Format_ARGB32),
                       QIcon::Normal);
    return QIcon(engine);
}

QPixmap ProgramPicture() { return QPixmap::fromImage(LoadPicture(QStringLiteral("ProgramIcon"))); }
