#include "win32/plot/PlotPicture.h"

#include "chart/SvgPicture.h"
#include "win32/LateDll.h"
#include "win32/TableFiles.h"
#include "win32/Text.h"

#include <commdlg.h>

#include <cmath>
#include <cwctype>

namespace {
// Pairs of a filter's name and its pattern, each ended by a NUL.
const wchar_t kFilters[] = L"PNG (*.png)\0*.png\0SVG (*.svg)\0*.svg\0";

bool EndsWith(const std::wstring& name, const wchar_t* suffix)
{
    const std::wstring tail(suffix);
    if (name.size() < tail.size())
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::towlower(name[name.size() - tail.size() + i]) != tail[i])
            return false;
    return true;
}
} // namespace

bool IsSvgFileName(const std::wstring& fileName) { return EndsWith(fileName, L".svg"); }

std::wstring AskPlotFileName(HWND owner, const std::wstring& suggested)
{
    std::wstring file(32768, L'\0');
    file.replace(0, suggested.size(), suggested);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilters;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = L"Сохранить как";
    dialog.lpstrDefExt = L"png"; // the chosen type's own, when another is chosen
    dialog.Flags =
        OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!LateFunction<decltype(GetSaveFileNameW)>(L"comdlg32.dll", "GetSaveFileNameW")(&dialog))
        return {};
    std::wstring chosen(file.c_str());
    // A name of neither type gets the chosen type's suffix.
    if (!EndsWith(chosen, L".png") && !IsSvgFileName(chosen))
        chosen += dialog.nFilterIndex == 2 ? L".svg" : L".png";
    return chosen;
}

void SavePlotPicture(const std::wstring& fileName,
                     const std::function<chart::Scene(double, double)>& sceneFor, double width, double height,
                     const SceneFont& font, const std::string& title)
{
    const chart::Scene scene = sceneFor(width, height);
    std::string bytes;
    if (IsSvgFileName(fileName)) {
        bytes = chart::SvgPicture(scene, chart::SvgFont{Utf8(font.Family()), font.PixelSize()}, title, &font);
    } else {
        ScenePicture picture(static_cast<int>(std::lround(width * font.Scale())),
                             static_cast<int>(std::lround(height * font.Scale())));
        picture.Paint(scene, font);
        bytes = picture.Png();
    }
    WriteFileInPlace(fileName, {"картинка", "картинку"}, [&bytes](ByteSink& sink) { sink.Write(bytes); });
}
