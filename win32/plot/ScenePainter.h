#pragma once
// A plot's scene on a Windows device: shapes antialiased with GDI+, texts with
// GDI in the window's own font (the main window's "MS Sans Serif", which GDI+
// cannot draw, being no TrueType font), scaled from device-independent pixels
// to the window's DPI. The same picture goes to the screen and to a PNG file.

#include "chart/Scene.h"
#include "chart/TextMeasure.h"

#include <windows.h>

#include <string>

// GDI+ started once, on the first plot: most runs draw none.
void StartGdiPlus();

// The window's font at `dpi`, and the layout's measure of texts in it (in
// device-independent pixels).
class SceneFont : public chart::TextMeasure {
public:
    explicit SceneFont(UINT dpi);
    ~SceneFont() override;
    SceneFont(const SceneFont&) = delete;
    SceneFont& operator=(const SceneFont&) = delete;

    HFONT Handle() const { return font_; }
    UINT Dpi() const { return dpi_; }
    double Scale() const { return dpi_ / 96.0; }
    // The font's face name and its height in device-independent pixels.
    std::wstring Family() const;
    double PixelSize() const;

    double Width(std::string_view utf8) const override;
    double LineHeight() const override;
    chart::Rect WrappedBounds(const chart::Rect& room, std::string_view utf8) const override;

private:
    UINT dpi_;
    HFONT font_;
    HDC dc_;
    HGDIOBJ oldFont_;
};

// A picture of device pixels (32 bits, top row first) a scene is painted on.
class ScenePicture {
public:
    ScenePicture(int width, int height);
    ~ScenePicture();
    ScenePicture(const ScenePicture&) = delete;
    ScenePicture& operator=(const ScenePicture&) = delete;

    // Paints `scene` (in device-independent pixels) scaled by the font's DPI,
    // its shapes' edges smoothed from `samples` samples per pixel each way
    // (1: as GDI+ draws them).
    void Paint(const chart::Scene& scene, const SceneFont& font, int samples = kSmoothSamples);
    static constexpr int kSmoothSamples = 2;
    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The picture as a PNG file's bytes; throws Exception when it cannot be encoded.
    std::string Png() const;

private:
    int width_, height_;
    void* bits_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
};
