// A scene as an SVG document: each shape as its element with the pen's look
// (dashes in user units, pen widths times the pattern), a clip path per
// clipped layer, texts placed by their alignment, wrapped texts broken into
// lines, and every text escaped. That the documents are well-formed XML whose
// texts read back as given is checked by svg_check.py on what SvgDump writes.

#include "chart/SvgPicture.h"

#include "FakeMeasure.h"
#include "SvgSamples.h"

#include <gtest/gtest.h>

namespace {

using namespace chart;

bool Has(const std::string& svg, const std::string& part) { return svg.find(part) != std::string::npos; }

std::size_t Count(const std::string& svg, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = svg.find(part); at != std::string::npos; at = svg.find(part, at + 1))
        ++count;
    return count;
}

TEST(SvgPicture, ShapesWithTheirPens)
{
    const std::string svg = SvgPicture(SampleScene(), {"DejaVu Sans", 13}, "Велтарон — jшп по a");
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);
    EXPECT_TRUE(Has(svg,
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"320\" height=\"200\" "
                    "viewBox=\"10 20 320 200\""));
    EXPECT_TRUE(Has(svg, "<title>Велтарон — jшп по a</title>"));
    EXPECT_TRUE(Has(svg, "font-family=\"DejaVu Sans\" font-size=\"13\""));
    // The background first, then the layers.
    EXPECT_TRUE(Has(svg, "<rect x=\"10\" y=\"20\" width=\"320\" height=\"200\" fill=\"#fafafa\"/>"));
    // A dashed curve: 1.5 wide, dashes 5, 3 pen widths.
    EXPECT_TRUE(Has(
        svg, "<path d=\"M20,30 L40.5,60.25 L60,35\" fill=\"none\" stroke=\"#c05000\" stroke-width=\"1.5\" "
             "stroke-linecap=\"butt\" stroke-linejoin=\"bevel\" stroke-dasharray=\"7.5,4.5\"/>"));
    // A faint grid line with a square cap.
    EXPECT_TRUE(Has(svg, "<line x1=\"20\" y1=\"100\" x2=\"300\" y2=\"100\" fill=\"none\" stroke=\"#000000\" "
                         "stroke-opacity=\"0.122\" stroke-width=\"1\" stroke-linecap=\"square\""));
    EXPECT_TRUE(
        Has(svg, "<ellipse cx=\"100\" cy=\"80\" rx=\"5\" ry=\"5\" fill=\"#1f4e9e\" stroke=\"#1f4e9e\""));
    EXPECT_TRUE(Has(svg, "<ellipse cx=\"120\" cy=\"80\" rx=\"5\" ry=\"5\" fill=\"none\""));
    EXPECT_TRUE(Has(svg, "<polygon points=\"200,50 210,60 190,60\" fill=\"#ffffff\""));
    EXPECT_TRUE(Has(svg, "stroke-linejoin=\"miter\""));
    // One clip path for the one clipped layer, used by its group.
    EXPECT_EQ(Count(svg, "<clipPath "), 1u);
    EXPECT_TRUE(Has(svg, "<defs><clipPath id=\"clip1\"><rect x=\"17\" y=\"27\" width=\"286\" "
                         "height=\"86\"/></clipPath></defs>\n"
                         "<g clip-path=\"url(#clip1)\">"));
    EXPECT_EQ(Count(svg, "<g"), 2u);
    EXPECT_EQ(Count(svg, "</g>"), 2u);
}

TEST(SvgPicture, TextsByTheirAlignmentCentredInTheirBoxes)
{
    const std::string svg = SvgPicture(SampleScene(), {"DejaVu Sans", 13}, "t", nullptr);
    EXPECT_TRUE(
        Has(svg, "<text x=\"30\" y=\"158\" dy=\"0.35em\" text-anchor=\"start\" fill=\"#000000\">a</text>"));
    EXPECT_TRUE(
        Has(svg, "<text x=\"100\" y=\"158\" dy=\"0.35em\" text-anchor=\"end\" fill=\"#000000\">0,07</text>"));
    EXPECT_TRUE(Has(svg, "text-anchor=\"middle\" fill=\"#000000\">16000</text>"));
    // XML's five specials written as entities; the control character left out.
    EXPECT_TRUE(Has(svg, ">a &lt; b &amp;&amp; c &gt; &quot;d&quot; &apos;e&apos;</text>"));
    EXPECT_TRUE(Has(svg, ">tab\there, bell gone</text>"));
    // A byte that is not UTF-8 becomes U+FFFD.
    EXPECT_TRUE(Has(svg, ">bad \xEF\xBF\xBD byte</text>"));
}

TEST(SvgPicture, AWrappedTextIsBrokenIntoCentredLines)
{
    // Four words of 3 to 5 characters, 7 wide each, in 80: two lines of 16.
    Scene scene{{0, 0, 200, 200}, {255, 255, 255}, {}};
    scene.layers.push_back(
        {std::nullopt, {Text{"ab cde fghij kl", {50, 50, 80, 100}, Text::Align::Left, true, {}}}});
    const FakeMeasure measure;
    const std::string svg = SvgPicture(scene, {"Sans", 12}, "t", &measure);
    EXPECT_TRUE(Has(
        svg, "<text x=\"90\" y=\"92\" dy=\"0.35em\" text-anchor=\"middle\" fill=\"#000000\">ab cde</text>"));
    EXPECT_TRUE(Has(
        svg,
        "<text x=\"90\" y=\"108\" dy=\"0.35em\" text-anchor=\"middle\" fill=\"#000000\">fghij kl</text>"));
    // Without the font's measure, an estimate of its width still wraps it.
    const std::string estimated = SvgPicture(scene, {"Sans", 40}, "t");
    EXPECT_GE(Count(estimated, "<text"), 3u);
}

} // namespace
