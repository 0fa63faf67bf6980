#pragma once
// The About box: the program's name, version, authorship and purpose, and two
// links - the author's e-mail address and web page - opened by a double click.

#include <windows.h>

class TAboutBox {
public:
    // Created hidden, owned by `owner` (the main form).
    explicit TAboutBox(HWND owner);
    ~TAboutBox();
    TAboutBox(const TAboutBox&) = delete;
    TAboutBox& operator=(const TAboutBox&) = delete;

    HWND Handle() const { return handle_; }

    // Shows the box modally, the program's other windows disabled meanwhile,
    // and returns its modal result: 1 by OK or Enter, 2 by the close box or
    // Alt+F4. The box is only hidden afterwards and comes back where it was.
    int ShowModal();

    // The link rule: the double-clicked label's caption, with "mailto:" in
    // front when it holds an "@", goes to the shell's "open". The box stays open.
    void Label1DblClick(HWND Sender);

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    HWND Panel1{}, ProgramIcon{}, ProductName{}, Version{}, Copyright{}, Comments{}, OKButton{}, Label1{},
        Label2{};

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT PanelDispatch(UINT message, WPARAM wParam, LPARAM lParam);

    // One function per message.
    void OnCommand(HWND control, int id, int code);
    void OnClose();
    void OnPanelPaint();
    void OnDrawProgramIcon(const DRAWITEMSTRUCT& item);
    LRESULT OnControlColour(HDC dc, HWND label);
    bool OnSetCursor(HWND under);
    // Moved to a screen of another pixel density: every place, size and font anew.
    void OnDpiChanged(UINT dpi, const RECT& suggested);

    void CreateControls();
    void PlaceControls(); // positions, sizes and fonts at the current DPI
    void Centre();

    HWND handle_ = nullptr;
    UINT dpi_ = 96;
    HFONT font_ = nullptr, linkFont_ = nullptr;
    int modalResult_ = 0;
    bool shownOnce_ = false;
};

// The one About box: created at start-up after the main form (or by the first
// "О программе" when that failed), hidden between showings.
extern TAboutBox* AboutBox;
