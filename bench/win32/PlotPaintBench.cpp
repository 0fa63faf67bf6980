// plot_paint_bench.exe: the plot of the worked example painted as the Windows
// window paints it (chart's layout, GDI+ and GDI), at the window's first size
// and at a large one, its edges smoothed as the window has them against GDI+'s
// own drawing, alternating in one run; median milliseconds per paint.
//   plot_paint_bench [ROUNDS]

#include "chart/SpanPlotView.h"
#include "win32/plot/ScenePainter.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
double Milliseconds(ScenePicture& picture, const chart::Scene& scene, const SceneFont& font, int samples)
{
    const auto start = std::chrono::steady_clock::now();
    picture.Paint(scene, font, samples);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    chart::SpanPlotView view(',');
    view.ShowVariant({300, 100, 100, 50, 100, 50}, 0.0200144866365979L);
    const SceneFont font(96);
    std::printf("the plot of the worked example over a, median of %d alternating paints:\n", rounds);
    for (const auto& [width, height] : {std::pair{584, 374}, std::pair{1900, 1000}}) {
        const chart::Scene scene =
            chart::LayOutSpanPlot(view.Curve(), {0, 0, double(width), double(height)}, font, {}, ',', 1);
        ScenePicture picture(width, height);
        std::vector<double> smooth, plain;
        for (int i = 0; i < rounds; ++i) {
            smooth.push_back(Milliseconds(picture, scene, font, ScenePicture::kSmoothSamples));
            plain.push_back(Milliseconds(picture, scene, font, 1));
        }
        std::printf("  %4d x %4d  smoothed (%d x %d samples) %7.1f ms   GDI+ alone %7.1f ms   %.2f x\n",
                    width, height, ScenePicture::kSmoothSamples, ScenePicture::kSmoothSamples, Median(smooth),
                    Median(plain), Median(smooth) / Median(plain));
    }
    return 0;
}
