#include "chart/SvgPicture.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace chart {

namespace {

// A coordinate or length to a thousandth of a pixel, in the C locale's notation.
std::string Num(double value)
{
    if (!(value == value))
        value = 0; // a point that is not a number is drawn nowhere in particular
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr;
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code points of a UTF-8 text, U+FFFD for each byte that does not begin a
// well-formed sequence.
std::u32string CodePoints(std::string_view utf8)
{
    std::u32string points;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80                   ? 1
                           : lead >= 0xC2 && lead < 0xE0 ? 2
                           : lead >= 0xE0 && lead < 0xF0 ? 3
                           : lead >= 0xF0 && lead < 0xF5 ? 4
                                                         : 0;
        char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool good = length > 0 && i + length <= utf8.size();
        for (int k = 1; good && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            good = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not characters.
        good = good && !(length == 3 && c < 0x800) && !(length == 4 && (c < 0x10000 || c > 0x10FFFF)) &&
               !(c >= 0xD800 && c <= 0xDFFF);
        points += good ? c : U'\uFFFD';
        i += good ? static_cast<std::size_t>(length) : 1;
    }
    return points;
}

// Text as XML character data or an attribute's value.
std::string Escaped(std::string_view utf8)
{
    std::string out;
    for (char32_t c : CodePoints(utf8)) {
        switch (c) {
        case U'&': out += "&amp;"; break;
        case U'<': out += "&lt;"; break;
        case U'>': out += "&gt;"; break;
        case U'"': out += "&quot;"; break;
        case U'\'': out += "&apos;"; break;
        default:
            // XML 1.0 has no place for the other control characters.
            if ((c >= 0x20 && c != 0xFFFE && c != 0xFFFF) || c == U'\t')
                AppendUtf8(out, c);
        }
    }
    return out;
}

std::string Hex(Colour colour)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (std::uint8_t part : {colour.r, colour.g, colour.b}) {
        text += kDigits[part >> 4];
        text += kDigits[part & 15];
    }
    return text;
}

std::string Paint(const char* what, Colour colour)
{
    std::string text = std::string(" ") + what + "=\"" + Hex(colour) + "\"";
    if (colour.a != 255)
        text += std::string(" ") + what + "-opacity=\"" + Num(colour.a / 255.0) + "\"";
    return text;
}

std::string Stroke(const Pen& pen)
{
    std::string text = Paint("stroke", pen.colour) + " stroke-width=\"" + Num(pen.width) + "\"";
    text += pen.cap == Pen::Cap::Square ? " stroke-linecap=\"square\"" : " stroke-linecap=\"butt\"";
    text += pen.join == Pen::Join::Miter ? " stroke-linejoin=\"miter\"" : " stroke-linejoin=\"bevel\"";
    if (!pen.dashes.empty()) {
        text += " stroke-dasharray=\"";
        for (std::size_t i = 0; i < pen.dashes.size(); ++i)
            text += (i ? "," : "") + Num(pen.dashes[i] * pen.width);
        text += "\"";
    }
    return text;
}

std::string Fill(const std::optional<Colour>& fill) { return fill ? Paint("fill", *fill) : " fill=\"none\""; }

std::string Points(const std::vector<Point>& points)
{
    std::string text;
    for (const Point& point : points)
        text += (text.empty() ? "" : " ") + Num(point.x) + "," + Num(point.y);
    return text;
}

// The width of a text estimated from the font's size, where no measure is given.
class EstimatedMeasure : public TextMeasure {
public:
    explicit EstimatedMeasure(double pixelSize) : size_(pixelSize) {}
    double Width(std::string_view utf8) const override
    {
        return 0.55 * size_ * static_cast<double>(CodePoints(utf8).size());
    }
    double LineHeight() const override { return 1.2 * size_; }
    Rect WrappedBounds(const Rect& room, std::string_view) const override { return room; }

private:
    double size_;
};

// A text broken at spaces into lines no wider than `width` (a word wider
// than that on a line of its own).
std::vector<std::string> WrappedLines(const std::string& utf8, double width, const TextMeasure& measure)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find(' ', start);
        if (end == std::string::npos)
            end = utf8.size();
        const std::string word = utf8.substr(start, end - start);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && measure.Width(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    lines.push_back(line);
    return lines;
}

class Writer {
public:
    Writer(std::string& out, const TextMeasure& measure) : out_(out), measure_(measure) {}

    void operator()(const Line& line) const
    {
        out_ += "<line x1=\"" + Num(line.from.x) + "\" y1=\"" + Num(line.from.y) + "\" x2=\"" +
                Num(line.to.x) + "\" y2=\"" + Num(line.to.y) + "\" fill=\"none\"" + Stroke(line.pen) + "/>\n";
    }
    void operator()(const Polyline& line) const
    {
        if (line.points.empty())
            return;
        std::string d;
        for (const Point& point : line.points)
            d += (d.empty() ? "M" : " L") + Num(point.x) + "," + Num(point.y);
        out_ += "<path d=\"" + d + "\" fill=\"none\"" + Stroke(line.pen) + "/>\n";
    }
    void operator()(const Ellipse& ellipse) const
    {
        out_ += "<ellipse cx=\"" + Num(ellipse.centre.x) + "\" cy=\"" + Num(ellipse.centre.y) + "\" rx=\"" +
                Num(ellipse.rx) + "\" ry=\"" + Num(ellipse.ry) + "\"" + Fill(ellipse.fill) +
                Stroke(ellipse.pen) + "/>\n";
    }
    void operator()(const Polygon& polygon) const
    {
        out_ += "<polygon points=\"" + Points(polygon.points) + "\"" + Fill(polygon.fill) +
                Stroke(polygon.pen) + "/>\n";
    }
    void operator()(const FilledRect& rect) const
    {
        out_ += "<rect" + Box(rect.rect) + Paint("fill", rect.colour) + "/>\n";
    }
    void operator()(const Text& text) const
    {
        const std::vector<std::string> lines = text.wrap ? WrappedLines(text.utf8, text.box.width, measure_)
                                                         : std::vector<std::string>{text.utf8};
        const Text::Align align = text.wrap ? Text::Align::Centre : text.align;
        const double x = align == Text::Align::Left     ? text.box.left
                         : align == Text::Align::Centre ? text.box.left + text.box.width / 2
                                                        : text.box.right();
        const char* anchor = align == Text::Align::Left     ? "start"
                             : align == Text::Align::Centre ? "middle"
                                                            : "end";
        const double lineHeight = text.wrap ? measure_.LineHeight() : text.box.height;
        // Each line's middle where the painters put it: the lines as a block
        // centred in the box; dy lowers the baseline from the middle by about
        // half the height of a capital.
        double middle =
            text.box.top + text.box.height / 2 - lineHeight * (static_cast<double>(lines.size()) - 1) / 2;
        for (const std::string& line : lines) {
            out_ += "<text x=\"" + Num(x) + "\" y=\"" + Num(middle) + "\" dy=\"0.35em\" text-anchor=\"" +
                    anchor + "\"" + Paint("fill", text.colour) + ">" + Escaped(line) + "</text>\n";
            middle += lineHeight;
        }
    }

    static std::string Box(const Rect& rect)
    {
        return " x=\"" + Num(rect.left) + "\" y=\"" + Num(rect.top) + "\" width=\"" +
               Num(std::max(0.0, rect.width)) + "\" height=\"" + Num(std::max(0.0, rect.height)) + "\"";
    }

private:
    std::string& out_;
    const TextMeasure& measure_;
};

} // namespace

std::string SvgPicture(const Scene& scene, const SvgFont& font, const std::string& title,
                       const TextMeasure* measure)
{
    const EstimatedMeasure estimate(font.pixelSize);
    const TextMeasure& lines = measure ? *measure : estimate;
    const Rect& area = scene.area;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      Num(area.width) + "\" height=\"" + Num(area.height) + "\" viewBox=\"" + Num(area.left) +
                      " " + Num(area.top) + " " + Num(area.width) + " " + Num(area.height) +
                      "\" font-family=\"" + Escaped(font.family) + "\" font-size=\"" + Num(font.pixelSize) +
                      "\">\n<title>" + Escaped(title) + "</title>\n";
    out += "<rect" + Writer::Box(area) + Paint("fill", scene.background) + "/>\n";
    const Writer writer(out, lines);
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const Layer& layer = scene.layers[i];
        if (layer.clip) {
            const std::string id = "clip" + std::to_string(i);
            // In <defs>, so that a reader without clip paths draws no rectangle.
            out += "<defs><clipPath id=\"" + id + "\"><rect" + Writer::Box(*layer.clip) +
                   "/></clipPath></defs>\n<g clip-path=\"url(#" + id + ")\">\n";
        } else {
            out += "<g>\n";
        }
        for (const Shape& shape : layer.shapes)
            std::visit(writer, shape);
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

} // namespace chart
