#include "ui/pictures/PixelArtIconEngine.h"

#include <QPainter>

#include <algorithm>

QImage EnlargedPixelArt(const QImage& art, int factor)
{
    return art.scaled(art.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void PixelArtIconEngine::AddArt(const QImage& art, QIcon::Mode mode)
{
    auto& list = art_[mode];
    list.append(art);
    std::sort(list.begin(), list.end(),
              [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
    drawn_.clear();
}

const QList<QImage>& PixelArtIconEngine::ArtFor(QIcon::Mode mode) const
{
    static const QList<QImage> none;
    auto it = art_.constFind(mode);
    if (it == art_.constEnd())
        it = art_.constFind(QIcon::Normal);
    return it == art_.constEnd() ? none : *it;
}

std::pair<const QImage*, int> PixelArtIconEngine::Choose(const QSize& size, QIcon::Mode mode) const
{
    const QList<QImage>& list = ArtFor(mode);
    if (list.isEmpty())
        return {nullptr, 0};
    const int side = std::min(size.width(), size.height());
    // The finest drawing that fits by a whole factor; failing that, the finest
    // that fits at all, enlarged as far as it goes; failing that, the smallest.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->width() <= side && side % it->width() == 0)
            return {&*it, side / it->width()};
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->width() <= side)
            return {&*it, side / it->width()};
    return {&list.first(), 1};
}

QPixmap PixelArtIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State)
{
    const auto [art, factor] = Choose(size, mode);
    if (!art)
        return {};
    const QString key = QStringLiteral("%1x%2/%3").arg(art->width()).arg(factor).arg(int(mode));
    auto it = drawn_.constFind(key);
    if (it == drawn_.constEnd())
        it = drawn_.insert(key, QPixmap::fromImage(EnlargedPixelArt(*art, factor)));
    return *it;
}

QSize PixelArtIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State)
{
    const auto [art, factor] = Choose(size, mode);
    return art ? art->size() * factor : QSize();
}

QList<QSize> PixelArtIconEngine::availableSizes(QIcon::Mode mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const QImage& art : ArtFor(mode))
        for (int factor = 1; factor == 1 || art.width() * factor <= kLargestListedSide; ++factor)
            if (!sizes.contains(art.size() * factor))
                sizes.append(art.size() * factor);
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    return sizes;
}

void PixelArtIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    painter->drawPixmap(rect, drawn);
}

QIconEngine* PixelArtIconEngine::clone() const
{
    auto* copy = new PixelArtIconEngine;
    copy->art_ = art_;
    return copy;
}

QString PixelArtIconEngine::key() const { return QStringLiteral("PixelArtIconEngine"); }
