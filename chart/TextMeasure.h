#pragma once
// How wide a text is in the font a window paints a plot with: the one thing the
// layout asks of the window it lays out for.

#include "chart/Scene.h"

#include <string_view>

namespace chart {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The advance of one line of UTF-8 text.
    virtual double Width(std::string_view utf8) const = 0;
    // The height of a line, from its top to the next line's top.
    virtual double LineHeight() const = 0;
    // The box that `utf8` wrapped at word boundaries into `room` (centred both
    // ways) takes.
    virtual Rect WrappedBounds(const Rect& room, std::string_view utf8) const = 0;
};

} // namespace chart
