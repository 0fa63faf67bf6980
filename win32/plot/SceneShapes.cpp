/*
 * Turns a chart scene's shapes into device pixels by drawing them with GDI+ into a transparent,
 * oversampled buffer and averaging each block of samples onto the caller's premultiplied pixels;
 * texts go through GDI's DrawTextW instead. PaintShapes first gathers the box the run of shapes
 * may touch through ExtentOf, narrows it to the picture and the clip, and cuts it into bands of
 * rows. Each band gets its own sample buffer in PaintBand, where ShapeDrawer draws every shape
 * under one scale-and-shift transform, and LayOver then composites the averages. The sample count
 * is a template argument picked per call, so the inner loops see a constant. Both visitors skip
 * texts, which PaintText draws on an HDC that already has the font selected.
 */
#include "win32/plot/SceneShapes.h"

#include "win32/Text.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

namespace {

namespace gp = Gdiplus;

// The device rows drawn at once.
constexpr LONG kBandRows = 200;

// gp::Color takes alpha first, so the chart's four channels are reordered here rather than packed.
gp::Color ColourOf(const chart::Colour& c) { return gp::Color(c.a, c.r, c.g, c.b); }

gp::PointF PointOf(const chart::Point& p) { return {static_cast<gp::REAL>(p.x), static_cast<gp::REAL>(p.y)}; }

std::vector<gp::PointF> PointsOf(const std::vector<chart::Point>& points)
{
    std::vector<gp::PointF> out;
    out.reserve(points.size());
    for (const chart::Point& p : points)
        out.push_back(PointOf(p));
    return out;
}

// A chart pen as a GDI+ pen; the dashes are in pen widths in both.
std::unique_ptr<gp::Pen> PenOf(const chart::Pen& pen)
{
    // A new pen is made for every shape; the unique_ptr frees it at the end of the drawing call's
    // full expression.
    auto out = std::make_unique<gp::Pen>(ColourOf(pen.colour), static_cast<gp::REAL>(pen.width));
    const gp::LineCap cap = pen.cap == chart::Pen::Cap::Square ? gp::LineCapSquare : gp::LineCapFlat;
    // Flat dash caps keep every dash exactly its pattern length, while the line's own two ends
    // take the square or flat cap.
    out->SetLineCap(cap, cap, gp::DashCapFlat);
    out->SetLineJoin(pen.join == chart::Pen::Join::Miter ? gp::LineJoinMiter : gp::LineJoinBevel);
    if (!pen.dashes.empty()) {
        std::vector<gp::REAL> dashes;
        for (double dash : pen.dashes)
            dashes.push_back(static_cast<gp::REAL>(std::max(dash, 0.01))); // GDI+ takes no empty dash
        // An odd count is made even by repeating the last entry, so every dash is paired with a
        // gap: {3, 1, 2} becomes {3, 1, 2, 2}.
        if (dashes.size() % 2)
            dashes.push_back(dashes.back());
        out->SetDashPattern(dashes.data(), static_cast<INT>(dashes.size()));
    }
    return out;
}

// The box a shape may touch, in device-independent pixels.
struct Extent {
    // The box starts inverted, so the first Add sets all four sides; a box still inverted at the
    // end means no shape added anything.
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    void Add(const chart::Point& p, double margin)
    {
        // Each point widens the box by `margin` on every side: (10, 20) with margin 3 gives left
        // 7, top 17, right 13, bottom 23.
        left = std::min(left, p.x - margin), top = std::min(top, p.y - margin);
        right = std::max(right, p.x + margin), bottom = std::max(bottom, p.y + margin);
    }
};

// A pen reaches half its width past its path, more at a square cap or a mitre.
double Reach(const chart::Pen& pen) { return pen.width * (pen.join == chart::Pen::Join::Miter ? 3 : 1) + 1; }

struct ExtentOf {
    Extent& e;
    void operator()(const chart::Line& s) const { e.Add(s.from, Reach(s.pen)), e.Add(s.to, Reach(s.pen)); }
    void operator()(const chart::Polyline& s) const
    {
        for (const chart::Point& p : s.points)
            e.Add(p, Reach(s.pen));
    }
    void operator()(const chart::Ellipse& s) const
    {
        // The two corners of the ellipse's bounding box, each padded by the pen's reach.
        e.Add({s.centre.x - s.rx, s.centre.y - s.ry}, Reach(s.pen));
        e.Add({s.centre.x + s.rx, s.centre.y + s.ry}, Reach(s.pen));
    }
    void operator()(const chart::Polygon& s) const
    {
        for (const chart::Point& p : s.points)
            e.Add(p, Reach(s.pen));
    }
    void operator()(const chart::FilledRect& s) const
    {
        // A filled rect has no pen, so one pixel of padding covers its smoothed edges.
        e.Add({s.rect.left, s.rect.top}, 1), e.Add({s.rect.right(), s.rect.bottom()}, 1);
    }
    // Texts add nothing to the box; PaintText draws them separately.
    void operator()(const chart::Text&) const {}
};

// Draws each kind of shape in the graphics object's current transform; texts are left to
// PaintText.
struct ShapeDrawer {
    gp::Graphics& g;
    void operator()(const chart::Line& s) const
    {
        g.DrawLine(PenOf(s.pen).get(), PointOf(s.from), PointOf(s.to));
    }
    void operator()(const chart::Polyline& s) const
    {
        // A polyline needs at least two points to draw anything.
        if (s.points.size() < 2)
            return;
        const std::vector<gp::PointF> points = PointsOf(s.points);
        g.DrawLines(PenOf(s.pen).get(), points.data(), static_cast<INT>(points.size()));
    }
    void operator()(const chart::Ellipse& s) const
    {
        const auto x = static_cast<gp::REAL>(s.centre.x - s.rx), y = static_cast<gp::REAL>(s.centre.y - s.ry);
        const auto w = static_cast<gp::REAL>(2 * s.rx), h = static_cast<gp::REAL>(2 * s.ry);
        // The fill goes first so that the outline lies on top of it.
        if (s.fill) {
            gp::SolidBrush brush(ColourOf(*s.fill));
            g.FillEllipse(&brush, x, y, w, h);
        }
        g.DrawEllipse(PenOf(s.pen).get(), x, y, w, h);
    }
    void operator()(const chart::Polygon& s) const
    {
        if (s.points.size() < 2)
            return;
        const std::vector<gp::PointF> points = PointsOf(s.points);
        if (s.fill) {
            gp::SolidBrush brush(ColourOf(*s.fill));
            g.FillPolygon(&brush, points.data(), static_cast<INT>(points.size()));
        }
        g.DrawPolygon(PenOf(s.pen).get(), points.data(), static_cast<INT>(points.size()));
    }
    void operator()(const chart::FilledRect& s) const
    {
        gp::SolidBrush brush(ColourOf(s.colour));
        // A filled rect is only filled, never outlined.
        g.FillRectangle(&brush, static_cast<gp::REAL>(s.rect.left), static_cast<gp::REAL>(s.rect.top),
                        static_cast<gp::REAL>(s.rect.width), static_cast<gp::REAL>(s.rect.height));
    }
    void operator()(const chart::Text&) const {}
};

// Each device pixel of `box` gets the average of its samples, laid over it
// (both premultiplied, "source over").
template <int kSamples>
void LayOver(const Pixels& pixels, const RECT& box, const std::vector<std::uint32_t>& samples, int stride)
{
    // The samples averaged into one device pixel: 4 when kSamples is 2.
    constexpr int count = kSamples * kSamples;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            unsigned sum[4] = {};
            for (int sy = 0; sy < kSamples; ++sy) {
                // For device row y and sample row sy the samples start at ((y - top) * kSamples +
                // sy) * stride, the pixel's first one at (x - left) * kSamples; with kSamples 2,
                // band left 10, top 0 and stride 100, pixel (13, 1) at sy 1 starts at 3 * 100 + 6
                // = 306.
                const std::uint32_t* row = &samples[static_cast<std::size_t>(
                    ((y - box.top) * kSamples + sy) * stride + (x - box.left) * kSamples)];
                for (int sx = 0; sx < kSamples; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += (row[sx] >> (8 * c)) & 0xFF;
            }
            // A rounded average: an alpha sum of 510 over 4 samples gives (510 + 2) / 4 = 128.
            const unsigned alpha = (sum[3] + count / 2) / count;
            // A pixel no sample covers leaves the picture unchanged.
            if (alpha == 0)
                continue;
            std::uint32_t& out = pixels.bits[static_cast<std::size_t>(y) * pixels.width + x];
            std::uint32_t blended = 0;
            for (int c = 0; c < 4; ++c) {
                const unsigned source = (sum[c] + count / 2) / count;
                // The picture below counts as opaque, so every written pixel ends with alpha 255:
                // with alpha 128, 128 + (255 * 127 + 127) / 255 = 255.
                const unsigned below = c == 3 ? 255 : (out >> (8 * c)) & 0xFF;
                // Premultiplied source over: source plus below times (255 - alpha) / 255, rounded,
                // capped at 255; red 128 at alpha 128 over red 200 gives 128 + 100 = 228.
                blended |= std::min(255u, source + (below * (255 - alpha) + 127) / 255) << (8 * c);
            }
            out = blended;
        }
}

// Draws the shapes over one band of device pixels at kSamples² samples each
// and lays their averages over the picture there.
template <int kSamples>
void PaintBand(const Pixels& pixels, const RECT& band, const std::vector<chart::Shape>& shapes,
               std::size_t first, std::size_t last, double scale)
{
    // The band's size in samples: 100 pixels by 200 rows at kSamples 3 is 300 by 600.
    const int width = (band.right - band.left) * kSamples, height = (band.bottom - band.top) * kSamples;
    // GDI+ draws straight into these samples, transparent to begin with.
    std::vector<std::uint32_t> samples(static_cast<std::size_t>(width) * height, 0);
    {
        // The bitmap wraps the vector's memory (stride width * 4 bytes) in the same premultiplied
        // layout as Pixels; the enclosing block destroys it and the graphics before LayOver reads
        // the samples.
        gp::Bitmap bitmap(width, height, width * 4, PixelFormat32bppPARGB,
                          reinterpret_cast<BYTE*>(samples.data()));
        gp::Graphics graphics(&bitmap);
        graphics.SetSmoothingMode(gp::SmoothingModeAntiAlias);
        // Pixel centres at half pixels, as the layout (and SVG) has them.
        graphics.SetPixelOffsetMode(gp::PixelOffsetModeHalf);
        // Scales device-independent pixels to samples, then shifts the band's origin to zero: at
        // scale 1.5, kSamples 2, band left 30 and top 200, the point (20, 140) lands at (0, 20).
        const auto k = static_cast<gp::REAL>(scale * kSamples);
        const gp::Matrix transform(k, 0, 0, k, static_cast<gp::REAL>(-band.left * kSamples),
                                   static_cast<gp::REAL>(-band.top * kSamples));
        graphics.SetTransform(&transform);
        const ShapeDrawer drawer{graphics};
        for (std::size_t i = first; i < last; ++i)
            std::visit(drawer, shapes[i]);
        // A synchronous flush makes sure all drawing has reached the samples before they are read.
        graphics.Flush(gp::FlushIntentionSync);
    }
    LayOver<kSamples>(pixels, band, samples, width);
}

} // namespace

RECT DeviceRect(const chart::Rect& r, double scale)
{
    // Each edge is rounded on its own, so two rects of equal width may differ by a device pixel: a
    // left of 10.4 at scale 1.5 becomes 16.
    return RECT{static_cast<LONG>(std::lround(r.left * scale)), static_cast<LONG>(std::lround(r.top * scale)),
                static_cast<LONG>(std::lround(r.right() * scale)),
                static_cast<LONG>(std::lround(r.bottom() * scale))};
}

void PaintShapes(const Pixels& pixels, const std::vector<chart::Shape>& shapes, std::size_t first,
                 std::size_t last, const std::optional<RECT>& clip, double scale, int samples)
{
    Extent extent;
    // An empty range (first >= last) leaves the extent inverted and returns below.
    for (std::size_t i = first; i < last; ++i)
        std::visit(ExtentOf{extent}, shapes[i]);
    // Written as a negated test so that NaN coordinates, for which every comparison is false, also
    // return; the clamps to ±1e6 below keep floor and ceil within LONG's range.
    if (!(extent.left <= extent.right && extent.top <= extent.bottom))
        return;
    // Only the pixels the run may touch are sampled, within the clip and the picture.
    RECT box{static_cast<LONG>(std::floor(std::max(-1e6, extent.left * scale))),
             static_cast<LONG>(std::floor(std::max(-1e6, extent.top * scale))),
             static_cast<LONG>(std::ceil(std::min(1e6, extent.right * scale))),
             static_cast<LONG>(std::ceil(std::min(1e6, extent.bottom * scale)))};
    const RECT picture{0, 0, pixels.width, pixels.height};
    // IntersectRect leaves the box empty when there is no overlap, which the IsRectEmpty test
    // catches.
    IntersectRect(&box, &box, &picture);
    if (clip)
        IntersectRect(&box, &box, &*clip);
    if (IsRectEmpty(&box))
        return;
    // In bands of rows, so that a large window needs no picture nine times its size.
    for (LONG top = box.top; top < box.bottom; top += kBandRows) {
        // The last band may be shorter: rows 0 to 450 give bands 0–200, 200–400 and 400–450.
        const RECT band{box.left, top, box.right, std::min<LONG>(box.bottom, top + kBandRows)};
        // Counts above 3 are drawn as 3, and counts below 2 as 1.
        if (samples >= 3)
            PaintBand<3>(pixels, band, shapes, first, last, scale);
        else if (samples == 2)
            PaintBand<2>(pixels, band, shapes, first, last, scale);
        else
            PaintBand<1>(pixels, band, shapes, first, last, scale);
    }
}

void PaintText(HDC dc, const chart::Text& text, const std::optional<RECT>& clip, double scale)
{
    // Without a clip, SelectClipRgn with a null region removes any clipping; GDI selects a copy of
    // the region, so it may be deleted at the end.
    HRGN region = clip ? CreateRectRgn(clip->left, clip->top, clip->right, clip->bottom) : nullptr;
    SelectClipRgn(dc, region);
    const std::wstring wide = Wide(text.utf8);
    RECT box = DeviceRect(text.box, scale);
    // GDI's text colour has no alpha, so the colour's alpha plays no part.
    SetTextColor(dc, RGB(text.colour.r, text.colour.g, text.colour.b));
    // DT_NOPREFIX shows & literally; DT_NOCLIP lets the text pass its box, so only the clip region
    // limits it.
    UINT flags = DT_NOPREFIX | DT_NOCLIP;
    if (text.wrap) {
        // Centred both ways: the wrapped lines' height first.
        RECT measured = box;
        // DT_CALCRECT only measures: it keeps the width and sets the bottom to the wrapped text's
        // height.
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &measured,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_CENTER);
        const LONG height = measured.bottom - measured.top;
        // A box 100 pixels high with text 40 high moves its top down by 30, and its bottom ends 40
        // below.
        box.top += (box.bottom - box.top - height) / 2;
        box.bottom = box.top + height;
        flags |= DT_WORDBREAK | DT_CENTER;
    } else {
        // DT_VCENTER works only together with DT_SINGLELINE.
        flags |= DT_SINGLELINE | DT_VCENTER;
        flags |= text.align == chart::Text::Align::Centre  ? DT_CENTER
                 : text.align == chart::Text::Align::Right ? DT_RIGHT
                                                           : DT_LEFT;
    }
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box, flags);
    // The clip is removed so that later drawing on the same DC is not clipped.
    SelectClipRgn(dc, nullptr);
    if (region)
        DeleteObject(region);
}
