// The comparison of variants laid out with the fixed-advance font: twelve
// looks apart, each variant's marks at the coordinates worked out from the
// axes' ends in the shape of its curve, the first curve on top, the legend's
// rows with a mark on each line, and nothing but the background where there
// is no room.

#include "chart/ComparisonLayout.h"

#include "FakeMeasure.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace chart;

const Palette kPalette{{0, 0, 0}, {255, 255, 255}};

// Curves of S = 1 + a / 1000 over 100 ... 600 (S from 1,1 to 1,6: the axis to
// 1,8 in steps of 0,2), the variant at 200, the optimum of the even ones at 400.
std::vector<ComparisonCurve> Curves(int count)
{
    std::vector<ComparisonCurve> curves;
    for (int i = 0; i < count; ++i) {
        ComparisonCurve curve{i + 1, {}, {200, 1.2L}, {}, {}};
        if (i % 2 == 0)
            curve.optimum.optimum = SpanPoint{400, 1.4L};
        for (int k = 0; k <= 10; ++k) {
            const long double a = 100 + 50 * k;
            StiffnessTerms terms{};
            terms.S = 1 + a / 1000;
            curve.points.push_back({a, terms});
        }
        curves.push_back(curve);
    }
    return curves;
}

TEST(ComparisonLayout, TwelveLooksApartThenTheyRepeat)
{
    std::set<std::vector<double>> dashes;
    std::set<int> colours;
    for (std::size_t i = 0; i < kComparisonStyles; ++i) {
        const ComparisonStyle& style = ComparisonStyleOf(i);
        dashes.insert(style.dashes);
        colours.insert(style.colour.r << 16 | style.colour.g << 8 | style.colour.b);
    }
    EXPECT_EQ(dashes.size(), 12u);
    EXPECT_EQ(colours.size(), 12u);
    EXPECT_EQ(&ComparisonStyleOf(13), &ComparisonStyleOf(1));
    EXPECT_EQ(ComparisonLegendText(7), "строка 7");
}

TEST(ComparisonLayout, MarksWhereTheAxesPutThemInTheirCurvesShapes)
{
    const Rect area{0, 0, 800, 500};
    const std::vector<ComparisonCurve> curves = Curves(4);
    const Scene scene = LayOutComparison(curves, {100, 600}, area, FakeMeasure(), kPalette, ',');
    ASSERT_EQ(scene.layers.size(), 3u);
    // The legend: "строка N" 8 characters, 34 + 6 + 56 = 96 wide, 20 apart,
    // one row; the jшп ticks' widest "1,8" 21 wide; "600" narrower than "a"
    // with its gap (13).
    const double left = 10 + 21 + 3 + 4, top = 10 + 16 + 10 + 24 + 3;
    const double right = 800 - 10 - 13, bottom = 500 - 10 - 16 - 3 - 4;
    auto X = [&](long double a) { return left + static_cast<double>((a - 100) / 500) * (right - left); };
    auto Y = [&](long double S) { return bottom - static_cast<double>(S / 1.8L) * (bottom - top); };

    const auto& plot = scene.layers[1].shapes;
    // Four curves, the last first so that the first lies on top.
    for (std::size_t i = 0; i < 4; ++i) {
        const Polyline& line = std::get<Polyline>(plot[i]);
        EXPECT_EQ(line.pen.dashes, ComparisonStyleOf(3 - i).dashes);
        ASSERT_EQ(line.points.size(), 11u);
        EXPECT_NEAR(line.points[2].x, X(200), 1e-9);
        EXPECT_NEAR(line.points[2].y, Y(1.2L), 1e-9);
    }
    // Then the marks, curve 4's first: its variant (a diamond); curve 3's
    // variant (a triangle) and optimum; curve 2's variant (a square); curve
    // 1's variant and optimum (circles).
    ASSERT_EQ(plot.size(), 4u + 6u);
    const Polygon& diamond = std::get<Polygon>(plot[4]);
    ASSERT_EQ(diamond.points.size(), 4u);
    EXPECT_NEAR(diamond.points[0].x, X(200), 1e-9);
    EXPECT_NEAR(diamond.points[0].y, Y(1.2L) - 4.5 * 1.25, 1e-9);
    EXPECT_EQ(diamond.pen.join, Pen::Join::Miter);
    const Polygon& triangle = std::get<Polygon>(plot[6]); // curve 3's optimum, filled
    ASSERT_EQ(triangle.points.size(), 3u);
    EXPECT_NEAR(triangle.points[0].x, X(400), 1e-9);
    EXPECT_NEAR(triangle.points[0].y, Y(1.4L) - 4.5 * 1.2, 1e-9);
    EXPECT_EQ(triangle.fill->r, ComparisonStyleOf(2).colour.r);
    const Polygon& square = std::get<Polygon>(plot[7]);
    EXPECT_NEAR(square.points[0].x, X(200) - 4.05, 1e-9);
    EXPECT_NEAR(square.points[2].y, Y(1.2L) + 4.05, 1e-9);
    EXPECT_EQ(square.fill->g, 255); // open: the base colour
    const Ellipse& dot = std::get<Ellipse>(plot[9]);
    EXPECT_NEAR(dot.centre.x, X(400), 1e-9);
    EXPECT_NEAR(dot.centre.y, Y(1.4L), 1e-9);
    EXPECT_EQ(dot.fill->b, ComparisonStyleOf(0).colour.b);

    // The legend: per entry its line, its text and an open mark on the line.
    const auto& legend = scene.layers[2].shapes;
    ASSERT_EQ(legend.size(), 12u);
    for (std::size_t i = 0; i < 4; ++i) {
        const double x = 10 + 116.0 * static_cast<double>(i);
        EXPECT_DOUBLE_EQ(std::get<Line>(legend[3 * i]).from.x, x);
        EXPECT_EQ(std::get<Text>(legend[3 * i + 1]).utf8, ComparisonLegendText(static_cast<int>(i) + 1));
    }
    EXPECT_NEAR(std::get<Ellipse>(legend[2]).centre.x, 10 + 17, 1e-9);
    EXPECT_NEAR(std::get<Ellipse>(legend[2]).centre.y, 18, 1e-9);
}

TEST(ComparisonLayout, TwelveLegendEntriesWrapIntoRows)
{
    const Scene scene =
        LayOutComparison(Curves(12), {100, 600}, {0, 0, 800, 500}, FakeMeasure(), kPalette, ',');
    ASSERT_EQ(scene.layers.size(), 3u);
    // Six entries of 96 fit in a row (10 + 6 * 116 - 20 = 686 ≤ 790, a seventh not).
    const auto& legend = scene.layers[2].shapes;
    EXPECT_DOUBLE_EQ(std::get<Line>(legend[3 * 5]).from.y, 18);
    EXPECT_DOUBLE_EQ(std::get<Line>(legend[3 * 6]).from.y, 18 + 16 + 4);
    EXPECT_DOUBLE_EQ(std::get<Line>(legend[3 * 6]).from.x, 10);
    EXPECT_DOUBLE_EQ(scene.layers[1].clip->top, 10 + 2 * 16 + 4 + 10 + 24 + 3 - 6.5);
}

TEST(ComparisonLayout, TooSmallAnAreaGivesTheBackgroundAlone)
{
    const Scene scene = LayOutComparison(Curves(2), {100, 600}, {0, 0, 50, 50}, FakeMeasure(), kPalette, ',');
    EXPECT_TRUE(scene.layers.empty());
    EXPECT_EQ(scene.background.r, 255);
}

} // namespace
