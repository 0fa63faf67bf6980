/*
 * Places a legend's entries left to right in rows inside the area, starting a new row when the
 * next entry would cross the right margin, then adds one entry's line sample and text at a given
 * corner. LayOutLegend must run first: its corners feed AddLegendEntry, and its bottom tells the
 * axes' layout where the plot may begin.
 */
#include "chart/Legend.h"

#include "chart/AxisTicks.h"

#include <algorithm>

namespace chart {

LegendLayout LayOutLegend(const Rect& area, const std::vector<std::string>& texts, double sample,
                          double rowGap, double entryGap, const TextMeasure& measure)
{
    // Bottom starts at the area's top, so an empty text list leaves the whole area to the plot.
    LegendLayout legend{{}, area.top};
    double x = area.left + kPad, y = area.top + kPad;
    for (const std::string& text : texts) {
        const double width = sample + 2 * kGap + measure.Width(text);
        // An entry that starts a row never wraps, so an entry wider than the area stays alone on
        // its row and runs past the right margin instead of leaving an empty row.
        if (x > area.left + kPad && x + width > area.right() - kPad) {
            x = area.left + kPad;
            y += measure.LineHeight() + rowGap;
        }
        legend.at.push_back({x, y});
        x += width + entryGap;
    }
    // The last row's top plus one line height; the row gap is added only between rows.
    if (!texts.empty())
        legend.bottom = y + measure.LineHeight();
    return legend;
}

void AddLegendEntry(Layer& layer, Point at, const Pen& pen, double sample, const std::string& text,
                    Colour textColour, const Rect& area, const TextMeasure& measure)
{
    const double lineHeight = measure.LineHeight();
    const double middle = at.y + lineHeight / 2;
    layer.shapes.push_back(Line{{at.x, middle}, {at.x + sample, middle}, pen});
    // The text's box reaches to the area's right edge, as far as it may run.
    const double left = at.x + sample + 2 * kGap;
    layer.shapes.push_back(Text{text,
                                {left, at.y, std::max(0.0, area.right() - left), lineHeight},
                                Text::Align::Left,
                                false,
                                textColour});
}

} // namespace chart
