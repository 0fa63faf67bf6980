// The main window's commands: Add, Clear, Clear table, Exit, About, the key
// filter, and the start state; the file commands are FileCommands'.

#include "entry/FieldClearing.h"
#include "entry/KeyFilter.h"
#include "platform/DecimalSeparator.h"
#include "win32/AboutBox.h"
#include "win32/Application.h"
#include "win32/MainForm.h"
#include "win32/MainLayout.h"
#include "win32/Text.h"

namespace {
std::string TextOf(HWND field) { return Utf8(WindowText(field)); }

// Setting a field to the text it holds does nothing.
void Empty(HWND field)
{
    if (GetWindowTextLengthW(field) > 0)
        SetWindowTextW(field, L"");
}
} // namespace

void TForm1::OnCommand(int id, int code)
{
    const bool clicked = code == BN_CLICKED;
    switch (id) {
    case kAddBBtn:
        if (clicked)
            AddBBtnClick();
        break;
    case kClearBBtn:
        if (clicked)
            ClearBBtnClick();
        break;
    case kClearAllBBtn:
        if (clicked)
            ClearAllBBtnClick();
        break;
    case kExitBBtn:
        if (clicked)
            miExitClick();
        break;
    // The "Файл" items do what their captions, the buttons' captions, say.
    case kN4: AddBBtnClick(); break;
    case kN5: ClearBBtnClick(); break;
    case kN6: ClearAllBBtnClick(); break;
    case kMiExit: miExitClick(); break;
    case kMiAbout: miAboutClick(); break;
    default: files_.OnCommand(id); break;
    }
    // The default role follows the focus between the buttons.
    if (code == BN_SETFOCUS || code == BN_KILLFOCUS)
        InvalidateRect(AddBBtn, nullptr, FALSE);
}

void TForm1::FormCreate()
{
    Application->SetTitle(WindowText(Form1->Handle()));
    results_.Start(); // the header row, and the row counter at 0
    view_.Refresh(0);
    ClearEdits();
}

void ClearEdits()
{
    for (const ControlPlace& place : kMainControls)
        if (place.kind == ControlKind::Edit)
            Empty(Form1->Control(place.id));
}

void TForm1::ClearBBtnClick()
{
    for (const ControlPlace& place : kMainControls)
        if (place.kind == ControlKind::Edit && ClearCommandEmpties(place.name))
            Empty(Form1->Control(place.id));
    FocusControl(J1Ed);
}

void TForm1::J1EdKeyPress(HWND Sender, wchar_t& Key) { FilterFieldKeystroke(Sender, Key); }

void FilterFieldKeystroke(HWND field, wchar_t& key)
{
    // The separator is read at every keystroke: the settings may change while
    // the program runs.
    const KeyDecision decision = FilterKeystroke(key, TextOf(field), DecimalSeparator());
    if (decision.newText) {
        SetWindowTextW(field, Wide(*decision.newText).c_str());
        SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(decision.caret), decision.caret);
    }
    if (decision.beep)
        MessageBeep(static_cast<UINT>(*decision.beep));
    key = static_cast<wchar_t>(decision.passedOn);
}

void TForm1::AddBBtnClick()
{
    const FieldTexts fields{TextOf(J1Ed), TextOf(J2Ed), TextOf(d1Ed), TextOf(d2Ed),
                            TextOf(aEd),  TextOf(bEd),  TextOf(doEd)};
    const std::string maximum = results_.Add(fields, DecimalSeparator());
    view_.Refresh(results_.RowCounter());
    SetWindowTextW(ResEd, Wide(maximum).c_str());
    files_.RowsAdded(results_.RowCounter(), 1);
    // The Clear command follows every completed Add.
    ClearBBtnClick();
}

void TForm1::ClearAllBBtnClick()
{
    results_.Clear();
    HideSpanPlot();
    view_.Refresh(0);
    files_.TableReplaced();
}

void TForm1::ShowTable(ResultsTable table)
{
    results_ = std::move(table);
    HideSpanPlot();
    view_.Refresh(0);
    SetWindowTextW(ResEd, Wide(results_.MaximumText(DecimalSeparator())).c_str());
}

void TForm1::miExitClick() { SendMessageW(handle_, WM_CLOSE, 0, 0); }

void TForm1::miAboutClick()
{
    if (!AboutBox)
        AboutBox = new TAboutBox(handle_);
    AboutBox->ShowModal();
}
