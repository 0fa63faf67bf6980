#pragma once
// A plot as shapes and texts in device-independent pixels, laid out once below
// both windows: each window only paints them (QPainter, GDI+), and the SVG
// file is written from them. Coordinates grow right and down, as on screen.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace chart {

struct Colour {
    std::uint8_t r, g, b, a = 255;
};

struct Point {
    double x, y;
};

struct Rect {
    double left, top, width, height;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// A line's look. Dashes are in pen widths (on, off, on, …), empty for solid.
struct Pen {
    enum class Cap { Flat, Square };
    enum class Join { Bevel, Miter };
    Colour colour;
    double width = 1;
    std::vector<double> dashes;
    Cap cap = Cap::Flat;
    Join join = Join::Bevel;
};

struct Line {
    Point from, to;
    Pen pen;
};

// A curve of many points; a painter may draw it in pieces, the dashes going on
// where the last piece's ended.
struct Polyline {
    std::vector<Point> points;
    Pen pen;
};

struct Ellipse {
    Point centre;
    double rx, ry;
    Pen pen;
    std::optional<Colour> fill;
};

// A closed outline (a mark's square, triangle, diamond).
struct Polygon {
    std::vector<Point> points;
    Pen pen;
    std::optional<Colour> fill;
};

struct FilledRect {
    Rect rect;
    Colour colour;
};

// One text in a box, centred vertically in it; wrapped at word boundaries and
// centred both ways when `wrap`.
struct Text {
    enum class Align { Left, Centre, Right };
    std::string utf8;
    Rect box;
    Align align = Align::Left;
    bool wrap = false;
    Colour colour;
};

using Shape = std::variant<Line, Polyline, Ellipse, Polygon, FilledRect, Text>;

// Shapes painted in their order, all clipped to `clip` when there is one.
struct Layer {
    std::optional<Rect> clip;
    std::vector<Shape> shapes;
};

struct Scene {
    Rect area;         // what the plot fills
    Colour background; // the area's colour, painted first
    std::vector<Layer> layers;
};

// The colours a scene takes from its window.
struct Palette {
    Colour text{0, 0, 0};
    Colour base{255, 255, 255};
};

} // namespace chart
