#include "win32/plot/ScenePainter.h"

#include "platform/Exceptions.h"
#include "win32/LateDll.h"
#include "win32/Scaling.h"
#include "win32/Text.h"
#include "win32/plot/SceneShapes.h"

#include <gdiplus.h>
#include <objidl.h>

#include <cmath>
#include <variant>
#include <vector>

namespace gp = Gdiplus;

void StartGdiPlus()
{
    static ULONG_PTR token = 0;
    if (token)
        return;
    gp::GdiplusStartupInput input;
    if (gp::GdiplusStartup(&token, &input, nullptr) != gp::Ok) {
        token = 0;
        throw Exception("Не удалось запустить GDI+, которым рисуется график");
    }
}

SceneFont::SceneFont(UINT dpi) : dpi_(dpi), font_(CreateFormFont(dpi)), dc_(CreateCompatibleDC(nullptr))
{
    if (!font_ || !dc_)
        throw Exception("Не удалось создать шрифт для графика");
    oldFont_ = SelectObject(dc_, font_);
}

SceneFont::~SceneFont()
{
    SelectObject(dc_, oldFont_);
    DeleteDC(dc_);
    DeleteObject(font_);
}

std::wstring SceneFont::Family() const
{
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc_, LF_FACESIZE, face);
    return face;
}

double SceneFont::PixelSize() const
{
    LOGFONTW font{};
    GetObjectW(font_, sizeof font, &font);
    return std::abs(font.lfHeight) / Scale();
}

double SceneFont::Width(std::string_view utf8) const
{
    const std::wstring wide = Wide(utf8);
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx / Scale();
}

double SceneFont::LineHeight() const
{
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return (metrics.tmHeight + metrics.tmExternalLeading) / Scale();
}

chart::Rect SceneFont::WrappedBounds(const chart::Rect& room, std::string_view utf8) const
{
    const std::wstring wide = Wide(utf8);
    RECT box{0, 0, static_cast<LONG>(std::lround(room.width * Scale())), 0};
    DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &box,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_CENTER);
    const double width = box.right / Scale(), height = box.bottom / Scale();
    return {room.left + (room.width - width) / 2, room.top + (room.height - height) / 2, width, height};
}

ScenePicture::ScenePicture(int width, int height)
    : width_(width < 1 ? 1 : width), height_(height < 1 ? 1 : height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (!dc_ || !bitmap_)
        throw Exception("Не хватает памяти для картинки графика " + std::to_string(width_) + "×" +
                        std::to_string(height_));
    oldBitmap_ = SelectObject(dc_, bitmap_);
}

ScenePicture::~ScenePicture()
{
    if (dc_) {
        SelectObject(dc_, oldBitmap_);
        DeleteDC(dc_);
    }
    if (bitmap_)
        DeleteObject(bitmap_);
}

void ScenePicture::Paint(const chart::Scene& scene, const SceneFont& font, int samples)
{
    StartGdiPlus();
    const double scale = font.Scale();
    const RECT area = DeviceRect(scene.area, scale);
    HBRUSH background = CreateSolidBrush(RGB(scene.background.r, scene.background.g, scene.background.b));
    FillRect(dc_, &area, background);
    DeleteObject(background);
    HGDIOBJ oldFont = SelectObject(dc_, font.Handle());
    SetBkMode(dc_, TRANSPARENT);
    const Pixels pixels{static_cast<std::uint32_t*>(bits_), width_, height_};
    for (const chart::Layer& layer : scene.layers) {
        std::optional<RECT> clip;
        if (layer.clip)
            clip = DeviceRect(*layer.clip, scale);
        // The runs of shapes between texts, each laid over what is there,
        // so that the layer's order holds.
        std::size_t run = 0;
        for (std::size_t i = 0; i <= layer.shapes.size(); ++i) {
            const bool text = i < layer.shapes.size() && std::holds_alternative<chart::Text>(layer.shapes[i]);
            if (i < layer.shapes.size() && !text)
                continue;
            GdiFlush();
            PaintShapes(pixels, layer.shapes, run, i, clip, scale, samples);
            run = i + 1;
            if (text)
                PaintText(dc_, std::get<chart::Text>(layer.shapes[i]), clip, scale);
        }
    }
    SelectObject(dc_, oldFont);
    GdiFlush();
}

namespace {
CLSID PngEncoder()
{
    UINT count = 0, bytes = 0;
    gp::GetImageEncodersSize(&count, &bytes);
    std::vector<char> buffer(bytes);
    auto* encoders = reinterpret_cast<gp::ImageCodecInfo*>(buffer.data());
    if (bytes && gp::GetImageEncoders(count, bytes, encoders) == gp::Ok)
        for (UINT i = 0; i < count; ++i)
            if (std::wstring(encoders[i].MimeType) == L"image/png")
                return encoders[i].Clsid;
    throw Exception("В системе нет кодировщика PNG");
}
} // namespace

std::string ScenePicture::Png() const
{
    StartGdiPlus();
    GdiFlush();
    gp::Bitmap image(width_, height_, width_ * 4, PixelFormat32bppRGB, static_cast<BYTE*>(bits_));
    IStream* stream = nullptr;
    if (FAILED(LateFunction<decltype(CreateStreamOnHGlobal)>(L"ole32.dll", "CreateStreamOnHGlobal")(
            nullptr, TRUE, &stream)))
        throw Exception("Не хватает памяти для файла PNG");
    std::string png;
    const CLSID encoder = PngEncoder();
    const gp::Status saved = image.Save(stream, &encoder, nullptr);
    STATSTG stat{};
    if (saved == gp::Ok && SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME))) {
        png.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
        const LARGE_INTEGER start{};
        ULONG read = 0;
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        stream->Read(png.data(), static_cast<ULONG>(png.size()), &read);
        png.resize(read);
    }
    stream->Release();
    if (saved != gp::Ok || png.empty())
        throw Exception("Картинку графика не удалось закодировать в PNG (GDI+: " +
                        std::to_string(static_cast<int>(saved)) + ")");
    return png;
}
