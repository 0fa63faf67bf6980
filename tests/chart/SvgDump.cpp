// Writes SVG documents for svg_check.py to read back with an XML parser: the
// sample scene with texts that need escaping, and the worked example's plot.
// Beside each, the texts it must read back as, one a line.

#include "chart/SpanPlotView.h"
#include "chart/SvgPicture.h"

#include "FakeMeasure.h"
#include "SvgSamples.h"

#include <fstream>
#include <iostream>

namespace {

bool Write(const std::string& path, const std::string& content)
{
    std::ofstream file(path, std::ios::binary);
    file << content;
    return static_cast<bool>(file.flush());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: svg_dump FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    const FakeMeasure measure;

    const std::string sampleTexts =
        "a\n0,07\n16000\na < b && c > \"d\" 'e'\ntab\there, bell gone\nbad \xEF\xBF\xBD byte\n";
    bool written = Write(folder + "/sample.svg", chart::SvgPicture(SampleScene(), {"Sans & <Serif>", 13},
                                                                   "Велтарон — \"jшп\" & <a>", &measure)) &&
                   Write(folder + "/sample.texts", "Велтарон — \"jшп\" & <a>\n" + sampleTexts);

    chart::SpanPlotView view;
    constexpr SpindleParameters kWorked{300, 100, 100, 50, 100, 50};
    view.ShowVariant(kWorked, SpindleStiffness(kWorked));
    const chart::Scene scene = chart::LayOutSpanPlot(view.Curve(), {0, 0, 640, 400}, measure, {}, ',');
    std::string texts = view.Title() + "\n";
    for (const chart::Layer& layer : scene.layers)
        for (const chart::Shape& shape : layer.shapes)
            if (const auto* text = std::get_if<chart::Text>(&shape))
                texts += text->utf8 + "\n";
    written = written &&
              Write(folder + "/span.svg", chart::SvgPicture(scene, {"Sans", 13}, view.Title(), &measure)) &&
              Write(folder + "/span.texts", texts);
    if (!written) {
        std::cerr << "svg_dump: cannot write into " << folder << "\n";
        return 1;
    }
    return 0;
}
