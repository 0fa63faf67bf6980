#pragma once
// The scene painter's two halves: shapes through GDI+, smoothed by drawing
// them at twice the resolution each way and averaging (wine's GDI+ draws no
// smooth edges of its own), and texts through GDI in the window's font.

#include "chart/Scene.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

// A 32-bit picture's pixels, top row first, as 0xAARRGGBB (premultiplied).
struct Pixels {
    std::uint32_t* bits;
    int width, height;
};

// A rectangle of device-independent pixels in device pixels at `scale`.
RECT DeviceRect(const chart::Rect& rect, double scale);

// Paints shapes [first, last) of `shapes` (texts among them skipped) over
// `pixels`, within `clip` (device pixels) when given, at `samples` (1 to 3)
// samples per device pixel each way.
void PaintShapes(const Pixels& pixels, const std::vector<chart::Shape>& shapes, std::size_t first,
                 std::size_t last, const std::optional<RECT>& clip, double scale, int samples);

// Paints `text` on `dc` in the font selected there, within `clip` when given.
void PaintText(HDC dc, const chart::Text& text, const std::optional<RECT>& clip, double scale);
