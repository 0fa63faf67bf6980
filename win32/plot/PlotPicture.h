#pragma once
// Saving a plot as a picture file: PNG (the plot's device pixels) or SVG
// (vector, in device-independent pixels), chosen by the file name's suffix.

#include "chart/Scene.h"
#include "win32/plot/ScenePainter.h"

#include <windows.h>

#include <functional>
#include <string>

// The system's save dialog for a picture: PNG or SVG, `suggested` offered, the
// chosen type's suffix added when left out. Empty when the user cancels.
std::wstring AskPlotFileName(HWND owner, const std::wstring& suggested);

// Whether the name asks for SVG (suffix ".svg", any case); PNG otherwise.
bool IsSvgFileName(const std::wstring& fileName);

// Writes the picture of `sceneFor(width, height)` (a scene laid out in that
// many device-independent pixels) to `fileName`: PNG at `font`'s DPI, SVG with
// `title`. Through a new file that takes the old one's place once complete;
// throws EInOutError with the system's reason.
void SavePlotPicture(const std::wstring& fileName,
                     const std::function<chart::Scene(double, double)>& sceneFor, double width, double height,
                     const SceneFont& font, const std::string& title);
