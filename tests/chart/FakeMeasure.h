#pragma once
// A font for the layout tests: every code point as wide as the next, lines of
// one height, wrapped greedily at spaces, so that each coordinate a layout
// gives can be worked out by hand.

#include "chart/TextMeasure.h"

#include <algorithm>
#include <string>
#include <string_view>

class FakeMeasure : public chart::TextMeasure {
public:
    static constexpr double kAdvance = 7;
    static constexpr double kLine = 16;

    static double CodePoints(std::string_view utf8)
    {
        return static_cast<double>(std::count_if(
            utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    }
    double Width(std::string_view utf8) const override { return kAdvance * CodePoints(utf8); }
    double LineHeight() const override { return kLine; }
    chart::Rect WrappedBounds(const chart::Rect& room, std::string_view utf8) const override
    {
        double widest = 0, line = 0;
        int lines = 1;
        std::size_t start = 0;
        while (start <= utf8.size()) {
            const std::size_t end = std::min(utf8.find(' ', start), utf8.size());
            const double word = Width(utf8.substr(start, end - start));
            if (line > 0 && line + kAdvance + word > room.width) {
                ++lines;
                line = word;
            } else {
                line += (line > 0 ? kAdvance : 0) + word;
            }
            widest = std::max(widest, line);
            start = end + 1;
        }
        const double height = lines * kLine;
        return {room.left + (room.width - widest) / 2, room.top + (room.height - height) / 2, widest, height};
    }
};
