#pragma once
// The main window: seven input fields with their labels, the Add and Clear
// buttons, the results table, the maximum, the Clear-table and Exit buttons and
// the main menu, with every command wired.

#include "calc/ResultsTable.h"
#include "win32/FileCommands.h"
#include "win32/ResultsView.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class TSpanPlotWindow;

class TForm1 {
public:
    // Creates the window hidden, with all its controls, and runs FormCreate.
    TForm1();
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return handle_; }
    // Shows the window centred on the screen, as the shell asked (`show`).
    void Show(int show);

    // The form's controls, by their names.
    HWND J1Lb{}, J2Lb{}, D1Lb{}, D2Lb{}, Label5{}, Label6{}, Label7{}, Label8{};
    HWND J1Ed{}, J2Ed{}, d1Ed{}, d2Ed{}, aEd{}, bEd{}, doEd{}, ResEd{};
    HWND StringGrid1{};
    HWND AddBBtn{}, ClearBBtn{}, ClearAllBBtn{}, ExitBBtn{};
    HMENU MainMenu1{};

    // Event handlers; none looks at its sender but J1EdKeyPress.
    void miExitClick();
    void miAboutClick();
    void FormCreate();
    void ClearBBtnClick();
    void J1EdKeyPress(HWND Sender, wchar_t& Key);
    void AddBBtnClick();
    void ClearAllBBtnClick();
    // Ctrl+C on the results table: its selected rows to the clipboard.
    void miCopyClick();
    // Ctrl+V on the results table: the clipboard's rows added as variants.
    void miPasteClick();
    // "График по a…" on the results table's row `row` (1 for the first data
    // row): the plot window, made at the first plot, shows that variant.
    void miSpanPlotClick(int row);
    bool CanPlotSpan(int row) const;

    // The dialog keys (Tab, Enter, Esc, the arrows on a button), seen before
    // the focused control sees them; true for a key it took.
    bool PreviewKey(MSG& msg);

    const ResultsTable& Results() const { return results_; }
    // Shows `table` in place of the one there, and its maximum.
    void ShowTable(ResultsTable table);
    FileCommands& Files() { return files_; }
    std::int32_t RowCounter() const { return results_.RowCounter(); }
    HWND Control(int id) const { return GetDlgItem(handle_, id); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The input fields' procedure before the edit class's own (its
    // GWLP_USERDATA is the form, editClassProc_ the class's procedure).
    static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    // One function per message.
    void OnCommand(int id, int code);
    LRESULT OnNotify(const NMHDR& header);
    void OnDrawItem(const DRAWITEMSTRUCT& item);
    void OnActivate(WPARAM state);
    void OnSetFocus();
    void OnClose();
    void OnDestroy();
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnContextMenu(HWND control, LPARAM at);

    void CreateControls();
    void CreateMenuBar();
    void PlaceControls(); // positions, sizes and fonts at the current DPI
    void PlaceWindow();   // the window's size for its client area, centred
    // Focus from the keyboard or the program: an edit field selects its text.
    void FocusControl(HWND control);
    void MoveFocus(int step, bool tabStopsOnly);
    bool IsButton(HWND control) const;
    // The plot shows a row of the table: a cleared, opened or restored table
    // no longer has it.
    void HideSpanPlot();

    HWND handle_ = nullptr;
    UINT dpi_ = 96;
    HFONT font_ = nullptr;
    HWND lastFocus_ = nullptr;
    WNDPROC editClassProc_ = nullptr;
    ResultsTable results_;
    ResultsView view_{results_};
    FileCommands files_{*this};
    std::unique_ptr<TSpanPlotWindow> spanPlot_;
};

// The one main form, stored before the form is constructed.
extern TForm1* Form1;

// The start-up rule: every edit field of Form1 empty, ResEd included.
void ClearEdits();

// The input fields' key filter on `key` typed into `field` (an EDIT): the
// field's text set where the filter says, the refusal sounded, and `key` what
// the field goes on to take (0 for nothing).
void FilterFieldKeystroke(HWND field, wchar_t& key);
