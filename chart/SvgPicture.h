#pragma once
// A scene as an SVG document, for the window that has no SVG writer of its own.

#include "chart/Scene.h"

#include <string>

namespace chart {

struct SvgFont {
    std::string family; // as the window paints with it
    double pixelSize;
};

// A standalone SVG 1.1 document of `scene`, `title` as its <title>; the texts
// in `font`, escaped for XML.
std::string SvgPicture(const Scene& scene, const SvgFont& font, const std::string& title);

} // namespace chart
