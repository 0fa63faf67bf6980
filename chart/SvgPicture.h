#pragma once
// A scene as an SVG document, for the window that has no SVG writer of its own.

#include "chart/Scene.h"
#include "chart/TextMeasure.h"

#include <string>

namespace chart {

struct SvgFont {
    std::string family; // as the window paints with it
    double pixelSize;
};

// A standalone SVG 1.1 document of `scene`, `title` as its <title>; the texts
// in `font`, escaped for XML (a byte that is not UTF-8 becomes U+FFFD, a
// control character is left out). SVG does not wrap text: a wrapped text is
// broken into lines with `measure`, the font's own when given, else with an
// estimate of its width from the font's size.
std::string SvgPicture(const Scene& scene, const SvgFont& font, const std::string& title,
                       const TextMeasure* measure = nullptr);

} // namespace chart
