// The GDI+ painter of a plot's scene, under wine: where its lines, dashes,
// fills, clips and texts land in device pixels at 96 and 144 DPI, the measure
// of texts in the window's font, and the PNG it encodes.

#include "win32/plot/ScenePainter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

const chart::Colour kWhite{255, 255, 255}, kBlue{0x1f, 0x4e, 0x9e}, kBlack{0, 0, 0};

chart::Colour PixelAt(const ScenePicture& picture, int x, int y)
{
    const COLORREF c = GetPixel(picture.Dc(), x, y);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

::testing::AssertionResult Same(const chart::Colour& a, const chart::Colour& b, int tolerance = 0)
{
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
        std::abs(a.b - b.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << int(a.r) << "," << int(a.g) << "," << int(a.b)
                                         << " not " << int(b.r) << "," << int(b.g) << "," << int(b.b);
}

chart::Scene Blank(double width, double height)
{
    chart::Scene scene;
    scene.area = {0, 0, width, height};
    scene.background = kWhite;
    return scene;
}

chart::Pen PenOf(chart::Colour colour, double width, std::vector<double> dashes = {})
{
    chart::Pen pen;
    pen.colour = colour;
    pen.width = width;
    pen.dashes = std::move(dashes);
    return pen;
}

TEST(ScenePainter, LinesFillsAndClipsLandOnTheirPixelsAtEveryDpi)
{
    for (const UINT dpi : {144u, 96u, 120u}) {
        const double k = dpi / 96.0;
        SceneFont font(dpi);
        chart::Scene scene = Blank(100, 60);
        chart::Layer clipped;
        clipped.clip = chart::Rect{10, 10, 40, 40};
        // A thick horizontal line across the whole width, of which only the clip shows.
        clipped.shapes.push_back(chart::Line{{0, 30}, {100, 30}, PenOf(kBlue, 4)});
        scene.layers.push_back(clipped);
        chart::Layer free;
        free.shapes.push_back(chart::FilledRect{{70, 10, 20, 10}, kBlack});
        scene.layers.push_back(free);

        ScenePicture picture(static_cast<int>(100 * k), static_cast<int>(60 * k));
        picture.Paint(scene, font);
        const auto at = [&](double x, double y) {
            return PixelAt(picture, static_cast<int>(x * k), static_cast<int>(y * k));
        };
        EXPECT_TRUE(Same(at(30, 30), kBlue)) << dpi;
        EXPECT_TRUE(Same(at(5, 30), kWhite)) << dpi << ": left of the clip";
        EXPECT_TRUE(Same(at(60, 30), kWhite)) << dpi << ": right of the clip";
        EXPECT_TRUE(Same(at(30, 26), kWhite)) << dpi << ": above the pen";
        EXPECT_TRUE(Same(at(80, 15), kBlack)) << dpi;
        EXPECT_TRUE(Same(at(80, 25), kWhite)) << dpi << ": below the rectangle";
    }
}

TEST(ScenePainter, DashesAreInPenWidths)
{
    SceneFont font(96);
    chart::Scene scene = Blank(100, 20);
    chart::Layer layer;
    // Width 2, dashes 4 on and 2 off: 8 pixels drawn, 4 not, from x = 10.
    layer.shapes.push_back(chart::Line{{10, 10}, {90, 10}, PenOf(kBlue, 2, {4, 2})});
    scene.layers.push_back(layer);
    ScenePicture picture(100, 20);
    picture.Paint(scene, font);
    for (const int x : {12, 16, 22, 28, 34})
        EXPECT_TRUE(Same(PixelAt(picture, x, 10), kBlue, 40)) << "on at " << x;
    for (const int x : {19, 31, 43})
        EXPECT_TRUE(Same(PixelAt(picture, x, 10), kWhite, 40)) << "off at " << x;
}

TEST(ScenePainter, ATallShapeHasNoSeamBetweenTheBandsItIsDrawnIn)
{
    SceneFont font(96);
    chart::Scene scene = Blank(20, 300);
    chart::Layer layer;
    layer.shapes.push_back(chart::Line{{10, 0}, {10, 300}, PenOf(kBlue, 2)});
    chart::Polygon triangle;
    triangle.points = {{0, 290}, {20, 290}, {10, 150}};
    triangle.pen = PenOf(kBlack, 1);
    triangle.fill = kBlack;
    layer.shapes.push_back(triangle);
    scene.layers.push_back(layer);
    ScenePicture picture(20, 300);
    picture.Paint(scene, font);
    for (int y = 0; y < 150; ++y)
        ASSERT_TRUE(Same(PixelAt(picture, 10, y), kBlue)) << "row " << y;
    for (int y = 170; y < 289; ++y)
        ASSERT_TRUE(Same(PixelAt(picture, 10, y), kBlack)) << "row " << y;
    EXPECT_TRUE(Same(PixelAt(picture, 1, 200), kWhite));
}

TEST(ScenePainter, ShapesAreAntialiased)
{
    SceneFont font(96);
    chart::Scene scene = Blank(40, 40);
    chart::Layer layer;
    layer.shapes.push_back(chart::Line{{0, 0}, {40, 40}, PenOf(kBlack, 1)});
    scene.layers.push_back(layer);
    ScenePicture picture(40, 40);
    picture.Paint(scene, font);
    int grey = 0;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y) {
            const chart::Colour c = PixelAt(picture, x, y);
            grey += !Same(c, kWhite) && !Same(c, kBlack);
        }
    EXPECT_GT(grey, 20) << "a slanted line has its edges in greys";
}

TEST(ScenePainter, TextsAreDrawnInTheirBoxesInTheWindowsFont)
{
    SceneFont font(96);
    EXPECT_GT(font.Width("jшп по a"), 20);
    EXPECT_NEAR(font.Width("1000010000"), 2 * font.Width("10000"), 1);
    EXPECT_GE(font.LineHeight(), 11);
    EXPECT_LE(font.LineHeight(), 20);
    const chart::Rect room{0, 0, 90, 200};
    const chart::Rect wrapped =
        font.WrappedBounds(room, "В этом диапазоне jшп не вычисляется ни в одной точке");
    EXPECT_LE(wrapped.width, 90);
    EXPECT_GE(wrapped.height, 3 * font.LineHeight());
    EXPECT_NEAR(wrapped.top + wrapped.height / 2, 100, 1) << "centred in its room";

    chart::Scene scene = Blank(120, 40);
    chart::Layer layer;
    chart::Text text;
    text.utf8 = "16000";
    text.box = {70, 10, 40, 20};
    text.align = chart::Text::Align::Right;
    text.colour = kBlack;
    layer.shapes.push_back(text);
    scene.layers.push_back(layer);
    ScenePicture picture(120, 40);
    picture.Paint(scene, font);
    int inside = 0, outside = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 40; ++y) {
            const bool dark = !Same(PixelAt(picture, x, y), kWhite, 60);
            const bool inBox = x >= 70 && x < 110 && y >= 10 && y < 30;
            (inBox ? inside : outside) += dark;
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
    // Aligned right: the text ends at the box's right edge, not its left.
    int rightmost = 0;
    for (int x = 70; x < 110; ++x)
        for (int y = 10; y < 30; ++y)
            if (!Same(PixelAt(picture, x, y), kWhite, 60))
                rightmost = x;
    EXPECT_GE(rightmost, 105);
}

TEST(ScenePainter, PngHasThePicturesSize)
{
    SceneFont font(144);
    chart::Scene scene = Blank(50, 30);
    ScenePicture picture(75, 45);
    picture.Paint(scene, font);
    const std::string png = picture.Png();
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(png[at])) << 24) |
               (std::uint32_t(std::uint8_t(png[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(png[at + 2])) << 8) | std::uint32_t(std::uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 75u);
    EXPECT_EQ(be32(20), 45u);
}

} // namespace
