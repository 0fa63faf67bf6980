#pragma once
// The window with the plot of one variant's jшп over one of its parameters
// (the span a first): the plot, the choice of the parameter and of a
// logarithmic axis, the range fields "от" and "до" (Enter applies them), the
// line with the variant's value, the line with the optimal span or which way
// jшп goes, a note when points do not compute, and "Сохранить как…" (PNG or
// SVG). Ctrl+C copies the curve as tab-separated text. Not modal; the main
// window makes it at the first plot and shows the next row in the same window.
// What it shows is chart::SpanPlotView's, as in the Linux window.

#include "chart/SpanPlotView.h"
#include "win32/plot/ScenePainter.h"

#include <windows.h>

#include <memory>

enum SpanPlotControlId : int {
    kPlot = 601,
    kParameterLb,
    kParameterCb,
    kLogAxisCb,
    kFromLb,
    kFromEd,
    kToLb,
    kToEd,
    kVariantLb,
    kOptimumLb,
    kCurveNoteLb,
    kSaveBtn,
};

class TSpanPlotWindow {
public:
    explicit TSpanPlotWindow(HWND owner);
    ~TSpanPlotWindow();
    TSpanPlotWindow(const TSpanPlotWindow&) = delete;
    TSpanPlotWindow& operator=(const TSpanPlotWindow&) = delete;

    HWND Handle() const { return handle_; }
    // Shows the variant with its value S over the chosen parameter's starting
    // range and brings the window up, beside the main window when it was not
    // open. Never fails for the variant: what cannot be computed says so.
    void ShowVariant(const SpindleParameters& variant, long double value);
    void Hide();

    // The window's keys, seen before its controls see them: Enter in a range
    // field, Ctrl+C, Tab between the controls. True for a message it took.
    bool PreviewKey(MSG& msg);

    // The window's controls, by their names.
    HWND Plot{}, ParameterLb{}, ParameterCb{}, LogAxisCb{}, FromLb{}, FromEd{}, ToLb{}, ToEd{}, VariantLb{},
        OptimumLb{}, CurveNoteLb{}, SaveBtn{};

    // Event handlers.
    void RangeEdReturnPressed();
    void ParameterCbChange();
    void LogAxisCbClick();
    void SaveBtnClick();
    void CopyClick(); // Ctrl+C: a range field's selected text, else the curve

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PlotProc(HWND plot, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    // One function per message.
    void OnCommand(int id, int code);
    void OnSize();
    void OnGetMinMaxInfo(MINMAXINFO& limits) const;
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnActivate(WPARAM state);
    void OnPaintPlot();

    void CreateControls();
    void PlaceControls(); // positions and fonts at the current DPI, for the client size
    void PlaceBesideOwner();
    // The view's state into the controls, and the plot drawn anew.
    void ShowState();
    chart::Scene SceneOf(double width, double height) const; // in device-independent pixels

    HWND handle_ = nullptr;
    HWND owner_;
    HWND lastFocus_ = nullptr;
    UINT dpi_ = 96;
    HFONT font_ = nullptr;
    std::unique_ptr<SceneFont> sceneFont_;
    chart::SpanPlotView view_;
};
