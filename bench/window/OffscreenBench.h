#pragma once
// What the window benchmarks share: the plots painted into an image of their
// size at a pixel ratio, as the screen would hold them, and a main that runs
// the benchmarks under Qt's offscreen platform.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

// An image as large as `plot` at `ratio` device pixels per pixel.
inline QImage PlotImage(const QWidget& plot, qreal ratio)
{
    QImage image(plot.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

// The whole plot painted into `image` by its own paint routine.
template <class Plot>
void PaintPlot(const Plot& plot, QImage& image)
{
    QPainter painter(&image);
    plot.Paint(painter, QRectF(QPointF(0, 0), plot.size()));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

inline int RunOffscreenBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
