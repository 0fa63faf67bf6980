// The plot of one variant's jшп laid out with a font whose every character is
// 7 wide and every line 16 high, so that each coordinate is worked out here by
// hand from the axes' ends: the ticks, the marks and their guides, the curves'
// looks and order, the note's box, the legend's rows, and nothing outside the
// area.

#include "chart/SpanPlotLayout.h"

#include "calc/OptimalSpan.h"
#include "calc/Stiffness.h"

#include "FakeMeasure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace chart;

constexpr SpindleParameters kWorked{300, 100, 100, 50, 100, 50};
const Palette kPalette{{10, 20, 30}, {250, 240, 230}};
const Colour kMain{0x1f, 0x4e, 0x9e};

bool Same(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

template <class T>
std::vector<T> All(const Scene& scene)
{
    std::vector<T> found;
    for (const Layer& layer : scene.layers)
        for (const Shape& shape : layer.shapes)
            if (const T* one = std::get_if<T>(&shape))
                found.push_back(*one);
    return found;
}

std::vector<std::string> TextsIn(const Scene& scene)
{
    std::vector<std::string> texts;
    for (const Text& text : All<Text>(scene))
        texts.push_back(text.utf8);
    return texts;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The curve as the window of the worked example shows it: 201 points over a,
// the variant's span and the optimum marked.
SpanCurve WorkedCurve(CurveRange range, int count = 201)
{
    SpanCurve curve;
    curve.points = SampleParameterCurve(kWorked, SpindleParameter::a, range, AxisScale::Linear, count).points;
    curve.range = range;
    curve.variant = {kWorked.a, SpindleStiffness(kWorked)};
    const long double a = *OptimalSpan(kWorked.b, kWorked.j1, kWorked.j2, kWorked.d1, kWorked.do_);
    curve.optimum =
        SpanMark{a, SpindleStiffness(a, kWorked.b, kWorked.j1, kWorked.j2, kWorked.d1, kWorked.do_)};
    return curve;
}

void ExpectInside(const Rect& area, double x, double y, const char* what)
{
    EXPECT_TRUE(x >= area.left - 1e-9 && x <= area.right() + 1e-9 && y >= area.top - 1e-9 &&
                y <= area.bottom() + 1e-9)
        << what << " at " << x << ", " << y;
}

void ExpectEveryShapeInside(const Scene& scene)
{
    const Rect& area = scene.area;
    for (const Layer& layer : scene.layers)
        for (const Shape& shape : layer.shapes) {
            if (const auto* line = std::get_if<Line>(&shape)) {
                ExpectInside(area, line->from.x, line->from.y, "line");
                ExpectInside(area, line->to.x, line->to.y, "line");
            } else if (const auto* curve = std::get_if<Polyline>(&shape)) {
                for (const Point& point : curve->points)
                    ExpectInside(area, point.x, point.y, "curve");
            } else if (const auto* ring = std::get_if<Ellipse>(&shape)) {
                ExpectInside(area, ring->centre.x - ring->rx, ring->centre.y - ring->ry, "mark");
                ExpectInside(area, ring->centre.x + ring->rx, ring->centre.y + ring->ry, "mark");
            } else if (const auto* text = std::get_if<Text>(&shape)) {
                ExpectInside(area, text->box.left, text->box.top, text->utf8.c_str());
                ExpectInside(area, text->box.right(), text->box.bottom(), text->utf8.c_str());
            } else if (const auto* box = std::get_if<FilledRect>(&shape)) {
                ExpectInside(area, box->rect.left, box->rect.top, "box");
                ExpectInside(area, box->rect.right(), box->rect.bottom(), "box");
            }
        }
}

TEST(SpanPlotLayout, TheWorkedExampleOverItsStartingRange)
{
    const Rect area{20, 30, 640, 400};
    const SpanCurve curve = WorkedCurve({100, 16000});
    const Scene scene = LayOutSpanPlot(curve, area, FakeMeasure(), kPalette, ',');
    EXPECT_TRUE(Same(scene.background, kPalette.base));
    ExpectEveryShapeInside(scene);

    // jшп from 0,06 at a = 100 down: the axis to 0,07 in steps of 0,01.
    const std::vector<std::string> texts = TextsIn(scene);
    for (const char* tick : {"0", "0,01", "0,02", "0,03", "0,04", "0,05", "0,06", "0,07", "a", "jшп"})
        EXPECT_TRUE(Contains(texts, tick)) << tick;
    EXPECT_FALSE(Contains(texts, "0,08"));
    EXPECT_FALSE(Contains(texts, "0.01"));
    // The horizontal ticks: round thousands, the last "16000" (5 characters).
    for (const char* tick : {"2000", "8000", "16000"})
        EXPECT_TRUE(Contains(texts, tick)) << tick;

    // The plot's rectangle by hand: the legend one row 16 high from 10 below
    // the area's top; the widest jшп tick "0,07" 28 wide; "a" 7 wide and its
    // gap 6, wider than half of "16000" (17,5).
    const double left = 20 + 10 + 28 + 3 + 4, top = 30 + 10 + 16 + 10 + 24 + 3;
    const double right = 20 + 640 - 10 - 17.5, bottom = 30 + 400 - 10 - 16 - 3 - 4;
    auto X = [&](long double a) { return left + static_cast<double>((a - 100) / 15900) * (right - left); };
    auto Y = [&](long double S) { return bottom - static_cast<double>(S / 0.07L) * (bottom - top); };

    ASSERT_EQ(scene.layers.size(), 3u);
    ASSERT_TRUE(scene.layers[1].clip);
    const Rect clip = *scene.layers[1].clip;
    EXPECT_DOUBLE_EQ(clip.left, left - 3);
    EXPECT_DOUBLE_EQ(clip.top, top - 3);
    EXPECT_DOUBLE_EQ(clip.right(), right + 3);
    EXPECT_DOUBLE_EQ(clip.bottom(), bottom + 3);

    // The variant an open ring (the base colour inside), the optimum a filled
    // dot, both in the main curve's colour, each with a dashed guide down.
    const std::vector<Ellipse> marks = All<Ellipse>(scene);
    ASSERT_EQ(marks.size(), 2u);
    const SpanMark at[] = {curve.variant, *curve.optimum};
    const Colour fills[] = {kPalette.base, kMain};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(marks[i].centre.x, X(at[i].x), 1e-9);
        EXPECT_NEAR(marks[i].centre.y, Y(at[i].S), 1e-9);
        EXPECT_EQ(marks[i].rx, 5);
        EXPECT_TRUE(Same(marks[i].pen.colour, kMain));
        ASSERT_TRUE(marks[i].fill);
        EXPECT_TRUE(Same(*marks[i].fill, fills[i]));
    }
    int guides = 0;
    for (const Line& line : All<Line>(scene))
        if (line.pen.dashes == std::vector<double>{4, 2}) {
            const Ellipse& mark = marks[guides++];
            EXPECT_NEAR(line.from.x, mark.centre.x, 1e-9);
            EXPECT_NEAR(line.from.y, mark.centre.y + 5, 1e-9);
            EXPECT_NEAR(line.to.y, bottom, 1e-9);
            EXPECT_TRUE(Same(line.pen.colour, {10, 20, 30, 110}));
        }
    EXPECT_EQ(guides, 2);

    // The four curves, jшп last so that it lies on top of its parts.
    const std::vector<Polyline> curves = All<Polyline>(scene);
    ASSERT_EQ(curves.size(), 4u);
    EXPECT_EQ(curves[3].pen.width, 2.5);
    EXPECT_TRUE(curves[3].pen.dashes.empty());
    EXPECT_TRUE(Same(curves[3].pen.colour, kMain));
    EXPECT_EQ(curves[2].pen.dashes, (std::vector<double>{5, 3})); // the front support's T1
    EXPECT_EQ(curves[0].pen.dashes, (std::vector<double>{8, 2.5, 2, 2.5}));
    ASSERT_EQ(curves[3].points.size(), 201u); // 201 points over 573 pixels: none thinned
    EXPECT_NEAR(curves[3].points.front().x, left, 1e-9);
    EXPECT_NEAR(curves[3].points.front().y, Y(SpindleStiffness(100, 100, 100, 50, 100, 50)), 1e-9);
    EXPECT_NEAR(curves[3].points.back().x, right, 1e-9);
    const long double T1 = SpindleStiffnessTerms(16000, 100, 100, 50, 100, 50).T1;
    EXPECT_NEAR(curves[2].points.back().y, Y(T1), 1e-9);

    // The grid in the text colour, faint.
    const std::vector<Line> lines = All<Line>(scene);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Line& line) {
        return Same(line.pen.colour, {10, 20, 30, 31});
    }));
    EXPECT_TRUE(All<FilledRect>(scene).empty()); // no note
}

TEST(SpanPlotLayout, ALongCurveIsThinnedToTheDevicesColumnsKeepingItsPeaks)
{
    const Rect area{0, 0, 640, 400};
    const SpanCurve curve = WorkedCurve({100, 16000}, 10000);
    const auto main = [&](double column) {
        return All<Polyline>(LayOutSpanPlot(curve, area, FakeMeasure(), kPalette, ',', column))[3].points;
    };
    const std::vector<Point> pixels = main(1), halves = main(0.5);
    const double plotWidth = 640 - 10 - 17.5 - (10 + 28 + 3 + 4);
    EXPECT_LE(pixels.size(), 4 * (plotWidth + 2));
    EXPECT_GT(halves.size(), pixels.size());
    // The ends and the lowest point of jшп (the optimum) stay.
    const std::vector<Point> all =
        All<Polyline>(LayOutSpanPlot(curve, area, FakeMeasure(), kPalette, ',', 1e-9))[3].points;
    ASSERT_EQ(all.size(), 10000u);
    auto lowest = [](const std::vector<Point>& line) {
        return std::max_element(line.begin(), line.end(), [](Point a, Point b) { return a.y < b.y; })->y;
    };
    EXPECT_EQ(lowest(pixels), lowest(all));
    EXPECT_EQ(pixels.front().x, all.front().x);
    EXPECT_EQ(pixels.back().y, all.back().y);
}

TEST(SpanPlotLayout, TheNoteStandsOnTheBaseColourAcrossThePlot)
{
    const Rect area{0, 0, 640, 400};
    SpanCurve curve;
    curve.range = {100, 600};
    curve.note = "В этом диапазоне jшп не вычисляется ни в одной точке: Floating point overflow.";
    const Scene scene = LayOutSpanPlot(curve, area, FakeMeasure(), kPalette, ',');
    ExpectEveryShapeInside(scene);
    // Nothing computes: jшп from 0 to 1, its widest tick "0,2" 21 wide; "600"
    // half as wide as "a" and its gap.
    const Rect plot{10 + 21 + 3 + 4, 63, 640 - 10 - 13 - 38, 367 - 63};
    const Rect room{plot.left + 20, plot.top + 20, plot.width - 40, plot.height - 40};
    const Rect words = FakeMeasure().WrappedBounds(room, curve.note);
    EXPECT_EQ(words.height, 32); // 79 characters in 539: two lines

    const std::vector<FilledRect> boxes = All<FilledRect>(scene);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].rect.left, words.left - 10);
    EXPECT_DOUBLE_EQ(boxes[0].rect.top, words.top - 3);
    EXPECT_DOUBLE_EQ(boxes[0].rect.width, words.width + 20);
    EXPECT_DOUBLE_EQ(boxes[0].rect.height, words.height + 6);
    EXPECT_TRUE(Same(boxes[0].colour, kPalette.base));
    const auto& top = scene.layers.back().shapes; // above the curves
    ASSERT_TRUE(std::holds_alternative<FilledRect>(top[0]));
    const Text& note = std::get<Text>(top[1]);
    EXPECT_EQ(note.utf8, curve.note);
    EXPECT_TRUE(note.wrap);
    EXPECT_EQ(note.align, Text::Align::Centre);
    EXPECT_DOUBLE_EQ(note.box.left, room.left);
    EXPECT_DOUBLE_EQ(note.box.width, room.width);
    EXPECT_DOUBLE_EQ(note.box.height, room.height);
}

TEST(SpanPlotLayout, TheLegendWrapsWhenNarrow)
{
    // Entries 57, 134, 120 and 134 wide, 30 apart, within 10 of the edges.
    struct Case {
        double width;
        std::vector<Point> at;
    } cases[] = {
        {640, {{10, 10}, {97, 10}, {261, 10}, {411, 10}}},
        {300, {{10, 10}, {97, 10}, {10, 28}, {10, 46}}},
        {150, {{10, 10}, {10, 28}, {10, 46}, {10, 64}}},
    };
    for (const Case& c : cases) {
        const Scene scene =
            LayOutSpanPlot(WorkedCurve({100, 600}), {0, 0, c.width, 400}, FakeMeasure(), kPalette, ',');
        ASSERT_EQ(scene.layers.size(), 3u) << c.width;
        const auto& legend = scene.layers.back().shapes;
        ASSERT_EQ(legend.size(), 8u);
        for (std::size_t i = 0; i < 4; ++i) {
            const Line& sample = std::get<Line>(legend[2 * i]);
            const Text& text = std::get<Text>(legend[2 * i + 1]);
            EXPECT_DOUBLE_EQ(sample.from.x, c.at[i].x) << c.width << " entry " << i;
            EXPECT_DOUBLE_EQ(sample.from.y, c.at[i].y + 8) << c.width << " entry " << i;
            EXPECT_DOUBLE_EQ(sample.to.x, c.at[i].x + 30);
            EXPECT_DOUBLE_EQ(text.box.left, c.at[i].x + 36);
            EXPECT_DOUBLE_EQ(text.box.top, c.at[i].y);
        }
        // The plot below the last row.
        EXPECT_DOUBLE_EQ(scene.layers[1].clip->top, c.at[3].y + 16 + 10 + 24 + 3 - 3) << c.width;
    }
}

TEST(SpanPlotLayout, TooSmallAnAreaGivesTheBackgroundAlone)
{
    for (const Rect area : {Rect{0, 0, 60, 400}, Rect{0, 0, 640, 90}, Rect{5, 5, 0, 0}}) {
        const Scene scene = LayOutSpanPlot(WorkedCurve({100, 600}), area, FakeMeasure(), kPalette, ',');
        EXPECT_TRUE(scene.layers.empty()) << area.width << "x" << area.height;
        EXPECT_TRUE(Same(scene.background, kPalette.base));
        EXPECT_EQ(scene.area.width, area.width);
    }
}

TEST(SpanPlotLayout, MarksOutsideTheAxesAreLeftOut)
{
    // The optimum (about 7576) beyond 100 ... 600.
    const Scene scene =
        LayOutSpanPlot(WorkedCurve({100, 600}), {0, 0, 640, 400}, FakeMeasure(), kPalette, ',');
    const std::vector<Ellipse> marks = All<Ellipse>(scene);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(Same(*marks[0].fill, kPalette.base));
    EXPECT_EQ(SpanAxisTop(WorkedCurve({100, 600})), 0.07L);
}

} // namespace
