#include "ui/pictures/Pictures.h"

#include <QRgb>

#include <initializer_list>

namespace {

// Whole-factor copies put into every icon, so that scale factors up to 4 find
// a pixmap of exactly their size instead of a smoothed one.
constexpr int kLargestCopyFactor = 4;

QImage LoadPicture(const QString& name)
{
    return QImage(QStringLiteral(":/pictures/%1.xpm").arg(name));
}

QImage Enlarged(const QImage& picture, int factor)
{
    return picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void AddWithCopies(QIcon& icon, const QImage& picture, std::initializer_list<QIcon::Mode> modes)
{
    for (int factor = 1; factor <= kLargestCopyFactor; ++factor) {
        const QPixmap pixmap = QPixmap::fromImage(Enlarged(picture, factor));
        for (QIcon::Mode mode : modes)
            icon.addPixmap(pixmap, mode);
    }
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
    QIcon glyph;
    AddWithCopies(glyph, strip.copy(0, 0, side, side), {QIcon::Normal, QIcon::Active});
    AddWithCopies(glyph, strip.copy(side, 0, side, side), {QIcon::Disabled});
    return glyph;
}

QIcon MenuBitmap(const QString& itemName)
{
    const QImage bitmap = TransparentBottomLeft(LoadPicture(itemName));
    if (bitmap.isNull())
        return {};
    QIcon icon;
    AddWithCopies(icon, bitmap, {QIcon::Normal, QIcon::Active});
    return icon;
}

QList<int> ApplicationIconSizes()
{
    return {16, 32, 48, 64, 96, 128};
}

QImage ApplicationIconImage(int size)
{
    if (size <= 0 || size % 16 != 0)
        return {};
    // The 32x32 art is the finer drawing; the 16x16 one serves the sizes that
    // it alone reaches by a whole factor (16, 48, 80, ...).
    const bool fromLarge = size % 32 == 0;
    const QImage art = LoadPicture(fromLarge ? QStringLiteral("MAINICON") : QStringLiteral("MAINICON16"))
                           .convertToFormat(QImage::Format_ARGB32);
    return Enlarged(art, size / (fromLarge ? 32 : 16));
}

QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : ApplicationIconSizes())
        icon.addPixmap(QPixmap::fromImage(ApplicationIconImage(size)));
    return icon;
}

QPixmap ProgramPicture()
{
    return QPixmap::fromImage(LoadPicture(QStringLiteral("ProgramIcon")));
}

QPixmap StretchPixelArt(const QPixmap& art, const QSize& size, qreal devicePixelRatio)
{
    const QSize devicePixels(qRound(size.width() * devicePixelRatio), qRound(size.height() * devicePixelRatio));
    QPixmap stretched = QPixmap::fromImage(art.toImage().convertToFormat(QImage::Format_ARGB32).scaled(
        devicePixels, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    stretched.setDevicePixelRatio(devicePixelRatio);
    return stretched;
}
