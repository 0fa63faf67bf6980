#include "ui/pictures/Pictures.h"

#include "ui/pictures/PixelArtIconEngine.h"

#include <QHash>
#include <QRgb>

#include <initializer_list>

namespace {

// The pictures, each an XPM array named as its file.
#include "ui/pictures/AddBBtn.xpm"
#include "ui/pictures/ClearAllBBtn.xpm"
#include "ui/pictures/ClearBBtn.xpm"
#include "ui/pictures/ExitBBtn.xpm"
#include "ui/pictures/MAINICON.xpm"
#include "ui/pictures/MAINICON16.xpm"
#include "ui/pictures/ProgramIcon.xpm"
#include "ui/pictures/miAbout.xpm"
#include "ui/pictures/miExit.xpm"

struct StoredPicture {
    QLatin1String name;
    const char* const* xpm;
};

const StoredPicture kPictures[] = {
    {QLatin1String("AddBBtn"), AddBBtn},         {QLatin1String("ClearAllBBtn"), ClearAllBBtn},
    {QLatin1String("ClearBBtn"), ClearBBtn},     {QLatin1String("ExitBBtn"), ExitBBtn},
    {QLatin1String("MAINICON"), MAINICON},       {QLatin1String("MAINICON16"), MAINICON16},
    {QLatin1String("ProgramIcon"), ProgramIcon}, {QLatin1String("miAbout"), miAbout},
    {QLatin1String("miExit"), miExit},
};

// Each XPM is parsed once: the start-up asks for several of them repeatedly.
// A null image for an unknown name.
QImage LoadPicture(const QString& name)
{
    static QHash<QString, QImage> loaded;
    auto it = loaded.constFind(name);
    if (it == loaded.constEnd()) {
        QImage picture;
        for (const StoredPicture& stored : kPictures)
            if (name == stored.name)
                picture = QImage(stored.xpm);
        it = loaded.insert(name, picture);
    }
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

QList<int> ApplicationIconSizes() { return {16, 32, 48, 64}; }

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
