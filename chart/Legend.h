#pragma once
// A plot's legend: entries in rows above the plot, each a line sample and its
// text, wrapped where the next would not fit.

#include "chart/Scene.h"
#include "chart/TextMeasure.h"

#include <string>
#include <vector>

namespace chart {

struct LegendLayout {
    std::vector<Point> at; // each entry's top left corner
    double bottom;         // below the last row; the area's top when there is none
};

// Entries with a line sample `sample` wide, `rowGap` between rows and
// `entryGap` between entries in a row.
LegendLayout LayOutLegend(const Rect& area, const std::vector<std::string>& texts, double sample,
                          double rowGap, double entryGap, const TextMeasure& measure);

// One entry's shapes: the pen's line sample and the text beside it.
void AddLegendEntry(Layer& layer, Point at, const Pen& pen, double sample, const std::string& text,
                    Colour textColour, const Rect& area, const TextMeasure& measure);

} // namespace chart
