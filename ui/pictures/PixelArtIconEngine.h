#pragma once
// An icon drawn from pixel art on demand: asked for a size, it enlarges the
// finest drawing that reaches that size by a whole factor, pixel by pixel.
// Nothing is scaled before it is needed, which keeps the start-up short.

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QList>
#include <QPixmap>

// `art` enlarged `factor` times, each pixel becoming a square of equal pixels.
QImage EnlargedPixelArt(const QImage& art, int factor);

class PixelArtIconEngine : public QIconEngine {
public:
    // The largest side offered in availableSizes(); any size is drawn when
    // asked for. A window's icon goes to the window manager at every listed
    // size (times the screen's scale factor), so the list stops where title
    // bars and task switchers stop.
    static constexpr int kLargestListedSide = 64;

    // Adds a drawing for `mode`; a mode without drawings uses the Normal ones.
    void AddArt(const QImage& art, QIcon::Mode mode);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    const QList<QImage>& ArtFor(QIcon::Mode mode) const;
    // The drawing and whole factor that best fill `size`.
    std::pair<const QImage*, int> Choose(const QSize& size, QIcon::Mode mode) const;

    QHash<int, QList<QImage>> art_; // by mode, smallest first
    QHash<QString, QPixmap> drawn_; // what was asked for before, by size and mode
};
