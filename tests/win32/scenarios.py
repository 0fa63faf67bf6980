#!/usr/bin/env python3
"""The scenarios of the Windows window, run one at a time by CTest:
scenarios.py --build DIR NAME. Expected values are written out here, from the
window's description and the worked examples, not taken from the program."""
import argparse
import sys

from file_scenarios import FILE_SCENARIOS
from plot_scenarios import PLOT_SCENARIOS
from window_test import Failure, Session, check, low32, make_template

J1, J2, D1, D2, A, B, DO, RES = 201, 202, 203, 204, 205, 206, 208 - 1, 208
ADD, CLEAR, CLEARALL, EXIT, GRID = 301, 302, 303, 304, 401
EDITS = (J1, J2, D1, D2, A, B, DO)

# (id, class, left, top, width, height, caption); labels size themselves.
LAYOUT = [
    (101, "Static", 8, 12, 225, 13, "Жесткость подшипников передней опоры j1"),
    (102, "Static", 8, 36, 213, 13, "Жесткость подшипников задней опоры j2"),
    (103, "Static", 8, 60, 172, 13, "Диаметр под передней опорой d1"),
    (104, "Static", 8, 84, 160, 13, "Диаметр под задней опорой d2"),
    (105, "Static", 8, 108, 152, 13, "Расстояние между опорами a"),
    (106, "Static", 8, 132, 94, 13, "Вылет шпинделя b"),
    (107, "Static", 8, 156, 178, 13, "Диаметр отверстия в шпинделе do"),
    (108, "Static", 8, 348, 286, 13, "Максимальное значение жесткости шпиндельного узла"),
    (J1, "Edit", 296, 8, 121, 21, ""), (J2, "Edit", 296, 32, 121, 21, ""), (D1, "Edit", 296, 56, 121, 21, ""),
    (D2, "Edit", 296, 80, 121, 21, ""), (A, "Edit", 296, 104, 121, 21, ""), (B, "Edit", 296, 128, 121, 21, ""),
    (DO, "Edit", 296, 152, 121, 21, ""), (RES, "Edit", 296, 344, 121, 21, ""),
    (GRID, "SysListView32", 8, 224, 409, 113, ""),
    (ADD, "Button", 216, 184, 91, 25, "Добавить"), (CLEAR, "Button", 328, 184, 91, 25, "Очистить"),
    (CLEARALL, "Button", 8, 376, 121, 25, "Очистить таблицу"), (EXIT, "Button", 312, 376, 107, 25, "Выход"),
]
HEADER = ["j1", "j2", "d1", "d2", "a", "b", "do", "jшп"]
WIDTHS = [44, 45, 46, 44, 43, 45, 46, 65]
ES_READONLY, WS_TABSTOP, WS_MAXIMIZEBOX, WS_THICKFRAME, WS_DISABLED = 0x800, 0x10000, 0x10000, 0x40000, 0x8000000
BS_OWNERDRAW = 0xB


def control(dump, cid, window=None):
    return next(c for c in (window or dump["main"])["controls"] if c["id"] == cid)


def text(dump, cid):
    return control(dump, cid)["text"]


def window(dump, cls):
    return next((w for w in dump["windows"] if w["class"] == cls), None)


def beeps(s):
    return [low32(args[0]) for _, args in s.relayed("user32.MessageBeep")]


def fill(s, values):
    """Types the seven fields from J1Ed by Tab, as the user would, and presses Enter."""
    for i, value in enumerate(values):
        if value:
            s.type(value)
        if i < len(values) - 1:
            s.keys("Tab")
    s.keys("Return")


def layout(s):
    d = s.start()
    main = d["main"]
    check(main["title"] == "Велтарон", main["title"])
    check(main["client"][2:] == [428, 409], "client area %s" % main["client"])
    check(not main["style"] & WS_MAXIMIZEBOX and not main["style"] & WS_THICKFRAME, "resizable or maximisable")
    app = next(w for w in d["windows"] if w["hwnd"] == main["owner"])
    check(app["title"] == "Велтарон" and not app["visible"], "application window %s" % app["title"])
    for cid, cls, left, top, width, height, caption in LAYOUT:
        c = control(d, cid)
        check(c["class"] == cls and c["text"] == caption and c["visible"], "%d: %s %r" % (cid, c["class"], c["text"]))
        x, y, w, h = c["rect"]
        # A label is as wide as its caption in the form's font, near the given width.
        wide_ok = abs(w - width) <= 6 if cls == "Static" else w == width
        check((x, y, h) == (left, top, height) and wide_ok, "%d at %s, not %s" % (cid, c["rect"], (left, top, width, height)))
    for cid in EDITS:
        check(control(d, cid)["style"] & WS_TABSTOP, "%d is no tab stop" % cid)
    # A screen reader names a field by the label just before it on the window.
    order = [c["id"] for c in main["controls"]]
    for label, field in zip(range(101, 109), EDITS + (RES,)):
        check(order.index(field) == order.index(label) + 1, "%d is not after its label %d: %s" % (field, label, order))
    check(control(d, RES)["style"] & ES_READONLY and not control(d, RES)["style"] & WS_TABSTOP, "ResEd")
    for cid in (ADD, CLEAR, CLEARALL, EXIT):
        check(control(d, cid)["style"] & 0xF == BS_OWNERDRAW, "button %d not drawn with its picture" % cid)
    check(d["table"]["columns"] == HEADER and d["table"]["widths"] == WIDTHS, str(d["table"]))
    check(d["table"]["rows"] == [[""] * 8], "start rows %s" % d["table"]["rows"])
    check(d["focus"]["id"] == J1, "focus on %s" % d["focus"])
    about = window(d, "TAboutBox")
    check(about and about["title"] == "О программе" and not about["visible"], "no hidden About box")
    check(about["client"][2:] == [282, 190], "About box %s" % about["client"])


def scaled_layout(s):
    """At 144 pixels per inch every place and size is half as large again."""
    s.probe_command("set-dpi", "144")
    d = s.start()

    def scaled(v):
        return (v * 144 + 48) // 96  # MulDiv: rounded, halves away from zero

    check(d["main"]["client"][2:] == [scaled(428), scaled(409)], "client area %s" % d["main"]["client"])
    for cid, cls, left, top, width, height, _ in LAYOUT:
        x, y, w, h = control(d, cid)["rect"]
        if cls != "Static":
            check([x, y, w, h] == [scaled(v) for v in (left, top, width, height)], "%d at %s" % (cid, [x, y, w, h]))
    check(d["table"]["widths"] == [scaled(w) for w in WIDTHS], "column widths %s" % d["table"]["widths"])
    about = window(d, "TAboutBox")
    check(about["client"][2:] == [scaled(282), scaled(190)], "About box %s" % about["client"])


def dpi_changed(s):
    """Moved to a screen of 144 pixels per inch, the main window and the About box
    place and size everything half as large again, labels in a larger font;
    moved back, everything is where it started."""
    start = s.start()
    before = 96
    for dpi in (144, 96):
        for window_class in ("TForm1", "TAboutBox"):
            s.probe_command("dpi-changed", window_class, str(before), str(dpi))
        before = dpi
        d = s.dump()

        def scaled(v):
            return (v * dpi + 48) // 96

        check(d["main"]["client"][2:] == [scaled(428), scaled(409)], "at %d: client area %s" % (dpi, d["main"]["client"]))
        for cid, cls, left, top, width, height, _ in LAYOUT:
            x, y, w, h = control(d, cid)["rect"]
            if cls == "Static":  # as large as its caption in the font at this density: text is not
                _, _, w0, h0 = control(start, cid)["rect"]  # hinted to exact multiples
                ok = (x, y) == (scaled(left), scaled(top)) and all(
                    0.9 * scaled(v0) <= v <= 1.15 * scaled(v0) for v, v0 in ((w, w0), (h, h0)))
            else:
                ok = [x, y, w, h] == [scaled(v) for v in (left, top, width, height)]
            check(ok, "at %d: %d at %s" % (dpi, cid, [x, y, w, h]))
        check(d["table"]["widths"] == [scaled(w) for w in WIDTHS], "at %d: column widths %s" % (dpi, d["table"]["widths"]))
        about = window(d, "TAboutBox")
        check(about["client"][2:] == [scaled(282), scaled(190)], "at %d: About box %s" % (dpi, about["client"]))


def key_filter_comma(s):
    d = s.start()
    s.type("12.7.a -+")  # "." types ","; a second separator, a letter, a space and signs are refused
    d = s.dump()
    check(text(d, J1) == "12,7", text(d, J1))
    check(beeps(s) == [0, 0x78, 0x78, 0x78, 0x78], "beeps %s" % beeps(s))
    s.keys("BackSpace", "ctrl+v", "shift+Return")
    s.keys("Tab")
    s.type(",5")  # a separator into an empty field: "0," first
    d = s.dump()
    check(text(d, J1) == "12," and text(d, J2) == "0,5", "%r %r" % (text(d, J1), text(d, J2)))
    check(beeps(s)[5:] == [0x78, 0x78], "Ctrl+V, Shift+Enter refused: %s" % beeps(s))
    check(d["table"]["rows"] == [[""] * 8], "Shift+Enter added")
    # Tab into a field that holds text selects all of it: the next digit replaces it.
    s.keys("shift+Tab")
    d = s.dump()
    check(d["focus"]["id"] == J1 and d["focus"]["selection"] == [0, 3], "selection %s" % d["focus"])


def key_filter_point(s):
    d = s.start()
    s.type("12,.5.")
    d = s.dump()
    check(text(d, J1) == "12.5", text(d, J1))
    check(beeps(s) == [0x78, 0], "beeps %s" % beeps(s))


EXAMPLES = [  # the seven field texts, the new row's result, the maximum afterwards
    (["100", "50", "100", "90", "300", "100", "50"], "0,0200144866365979", "0,0200144866365979"),
    (["200", "100", "80", "", "250", "80", "40"], "0,00975467417998945", "0,0200144866365979"),
    (["50", "50", "100", "", "300", "100", "50"], "0,0377922644143757", "0,0377922644143757"),
]


def add_and_clear(s):
    d = s.start()
    rows = []
    for fields, result, maximum in EXAMPLES:
        fill(s, fields)
        rows.append(fields + [result])
        d = s.dump(until="focus=%d" % J1)
        check(d["table"]["rows"] == rows, "rows %s" % d["table"]["rows"])
        check(text(d, RES) == maximum, "maximum %r" % text(d, RES))
        check(all(text(d, cid) == "" for cid in EDITS), "fields not emptied")
    # Esc empties the fields, from a field and from a button; ResEd stays.
    s.type("123")
    s.keys("Escape")
    d = s.dump()
    check(text(d, J1) == "" and text(d, RES) == EXAMPLES[2][2], "Esc")
    # Clear table by its button: one empty row, the maximum stays until the next Add.
    s.click(d, CLEARALL)
    d = s.dump()
    check(d["table"]["rows"] == [[""] * 8] and text(d, RES) == EXAMPLES[2][2], "Clear table: %s" % d["table"])
    check(d["focus"]["id"] == CLEARALL, "focus %s" % d["focus"])
    s.keys("Escape")
    d = s.dump(until="focus=%d" % J1)
    fill(s, EXAMPLES[1][0])
    d = s.dump(until="focus=%d" % J1)
    check(text(d, RES) == EXAMPLES[1][1] and len(d["table"]["rows"]) == 1, "after clear %s" % text(d, RES))
    # "Файл": the file commands, -, Добавить, Очистить, Очистить таблицу, -, Выход.
    # Up from the first item wraps to Выход; the next Up is Очистить таблицу.
    s.keys("F10", "Down", "Up", "Up", "Return")
    d = s.dump()
    check(d["table"]["rows"] == [[""] * 8], "Файл → Очистить таблицу")


def copy_rows(s):
    s.start()
    for fields, _, _ in EXAMPLES[:2]:
        fill(s, fields)
        d = s.dump(until="focus=%d" % J1)
    lines = ["\t".join(fields + [result]) for fields, result, _ in EXAMPLES[:2]]
    s.click_row(d, 1)
    s.keys("ctrl+c")
    check(s.clipboard() == lines[1], "one row: %r" % s.clipboard())
    # Every data row selected: the header line first.
    s.click_row(d, 0, modifier="ctrl")
    s.keys("ctrl+c")
    check(s.clipboard() == "\r\n".join(["\t".join(HEADER)] + lines), "all rows: %r" % s.clipboard())
    d = s.dump()
    check(len(d["table"]["rows"]) == 2 and not beeps(s), "copying changed the table or beeped")


ERRORS = [  # field texts, the error box's text
    (["100", "50", "100", "90", "", "100", "50"], "'' is not a valid floating point value."),
    (["0", "0", "0", "0", "0", "0", "0"], "Invalid floating point operation."),
    (["1", "1", "1", "1", "1", "1", "1"], "Floating point division by zero."),
]


def error_box(s):
    d = s.start()
    for fields, message in ERRORS:
        fill(s, fields)
        d = s.dump(until="box")
        box = window(d, "#32770")
        check(box["title"] == "Велтарон" and message in [c["text"] for c in box["controls"]],
              "box %s %s" % (box["title"], [c["text"] for c in box["controls"]]))
        check(box["owner"] == d["main"]["owner"], "the box is not owned by the application window")
        check(not d["main"]["enabled"], "main window enabled under the box")
        s.keys("Return")
        d = s.dump(until="nobox")
        check(d["main"]["enabled"] and d["focus"]["id"] == DO, "after the box: focus %s" % d["focus"])
        check(text(d, DO) == fields[6] and d["table"]["rows"] == [[""] * 8], "the failed Add changed something")
        s.keys("Escape")
        s.dump(until="focus=%d" % J1)
    boxes = [args for _, args in s.relayed("user32.MessageBoxW")]
    owner = d["main"]["owner"]
    check([low32(b[3]) for b in boxes] == [0x10] * 3, "MessageBoxW styles %s" % boxes)
    check(all(low32(b[0]) == owner for b in boxes), "MessageBoxW owners %s, not %x" % (boxes, owner))
    check([b[1] for b in boxes] == ['L"%s"' % m for _, m in ERRORS], "MessageBoxW texts %s" % boxes)


def about_box(s):
    d = s.start()
    s.keys("F10", "Right", "Down", "Return")  # Помощь → О программе
    d = s.dump(until="about")
    about = window(d, "TAboutBox")
    check(not d["main"]["enabled"], "main window enabled under the About box")
    w, h = about["frame"][2:]
    check(about["frame"][:2] == [(1024 - w) // 2, (768 - h) // 2], "not centred: %s" % about["frame"])
    ok = next(c for c in about["controls"] if c["text"] == "OK")
    panel = next(c for c in about["controls"] if c["class"] == "TPanel")
    check(ok["rect"] == [95, 155, 75, 25] and panel["rect"] == [8, 8, 272, 143], "OK %s, panel %s" % (
        ok["rect"], panel["rect"]))
    check(d["focus"]["top"] == about["hwnd"] and d["focus"]["id"] == 1 and d["focus"]["class"] == "Button",
          "focus in the About box: %s, not on OK" % d["focus"])
    texts = [c["text"] for c in about["controls"]]
    for wanted in ("Велтарон", "Версия 1.0", "OK", "v@example.org", "https://example.org/"):
        check(wanted in texts, "%r not in %s" % (wanted, texts))
    s.keys("Escape")  # no cancel button: stays
    d = s.dump()
    check(window(d, "TAboutBox")["visible"], "Esc closed the About box")
    label1 = next(c for c in about["controls"] if c["text"] == "v@example.org")
    label2 = next(c for c in about["controls"] if c["text"] == "https://example.org/")
    s.click(d, label1["id"], repeat=1, window=about)  # a single click does nothing
    d = s.dump()
    check(s.relayed("shell32.ShellExecuteW") == [], "a single click opened the link")
    s.click(d, label1["id"], repeat=2, window=about)
    s.click(d, label2["id"], repeat=2, window=about)
    d = s.dump()
    calls = [args for _, args in s.relayed("shell32.ShellExecuteW")]
    check(len(calls) == 2, "ShellExecuteW %s" % calls)
    for call, target in zip(calls, ('L"mailto:v@example.org"', 'L"https://example.org/"')):
        check(low32(call[0]) == d["main"]["owner"] and call[1:3] == ['L"open"', target] and
              [low32(a) for a in call[3:]] == [0, 0, 1], "ShellExecuteW(%s)" % call)
    check(window(d, "TAboutBox")["visible"], "the link closed the About box")
    s.keys("Return")
    d = s.dump(until="noabout")
    check(d["main"]["enabled"] and d["active"] == d["main"]["hwnd"], "main window not active again")
    # Moved by its caption, closed by Alt+F4, it comes back where it was left.
    s.keys("F10", "Right", "Down", "Return")
    d = s.dump(until="about")
    x, y = window(d, "TAboutBox")["frame"][:2]
    s.x("mousemove", str(x + 60), str(y + 8))
    s.x("mousedown", "1")
    for step in range(1, 6):
        s.x("mousemove", str(x + 60 + 20 * step), str(y + 8 + 10 * step))
    s.x("mouseup", "1")
    moved = window(s.dump(), "TAboutBox")["frame"][:2]
    check(moved == [x + 100, y + 50], "dragged from %s to %s" % ([x, y], moved))
    s.keys("alt+F4")
    d = s.dump(until="noabout")
    check(d["main"]["enabled"], "main window disabled after Alt+F4 on the About box")
    s.keys("F10", "Right", "Down", "Return")
    d = s.dump(until="about")
    check(window(d, "TAboutBox")["frame"][:2] == moved, "shown again at %s, not %s" % (
        window(d, "TAboutBox")["frame"][:2], moved))


def exit_code(s):
    d = s.start()
    s.click(d, EXIT)
    status = s.wait_end()
    check(status == 0, "Выход: exit status %d" % status)
    s.start()
    s.keys("F10", "Down", "Up", "Return")  # Файл → Выход, its last item
    status = s.wait_end()
    check(status == 0, "Файл → Выход: exit status %d" % status)
    s.start()
    s.keys("alt+F4")
    check(s.wait_end() == 0, "Alt+F4")


def start_refused(s):
    """Without a display no window can be made: the start-up fails outside
    FormCreate, says so in a last message box and ends with exit status 1."""
    s.start(display=False)
    status = s.wait_end(30)
    check(status == 1, "exit status %d, not 1" % status)
    boxes = [args for _, args in s.relayed("user32.MessageBoxW")]
    check(len(boxes) == 1 and low32(boxes[0][0]) == 0 and boxes[0][2] == 'L"Application Error"' and
          boxes[0][1].startswith('L"veltaron.exe: ') and low32(boxes[0][3]) == 0x10, "MessageBoxW %s" % boxes)


def separator_follows_settings(s):
    """Started with a two-character separator: "." is used. Each broadcast asks
    the locale again, after setting the thread's locale back to the user's
    default (wine itself keeps the first answer it read from the registry, so
    only the asking is seen here, not a new answer)."""
    s.start()
    s.type("1.,")
    d = s.dump()
    check(text(d, J1) == "1.", "with separator <>: %r" % text(d, J1))

    def askings():
        calls = s.relayed("kernel32.GetLocaleInfoW", "kernelbase.GetLocaleInfoW", "kernel32.SetThreadLocale",
                          "kernelbase.SetThreadLocale")
        out = []
        for function, args in calls:
            if function.endswith("setthreadlocale"):
                out.append(("thread", low32(args[0])))
            elif low32(args[1]) == 0x0E:  # LOCALE_SDECIMAL
                out.append(("ask", low32(args[0]), low32(args[3])))
        return [a for i, a in enumerate(out) if i == 0 or a != out[i - 1] or a[0] == "ask"]

    once = [("thread", 0x400), ("ask", 0x400, 2)]
    check(askings()[-2:] == once, "at start %s" % askings())
    start = len(askings())
    s.probe_command("settings-changed")
    s.dump()
    check(askings()[start:] == once, "WM_SETTINGCHANGE: %s" % askings()[start:])
    s.probe_command("taskbar-created")
    s.dump()
    check(askings()[start:] == once * 2, "TaskbarCreated: %s" % askings()[start:])


def focus(s, expected, what):
    d = s.dump()
    check(d["focus"]["id"] == expected, "%s: focus on %s, not %d" % (what, d["focus"], expected))
    return d


def keyboard_and_focus(s):
    s.start()
    # Tab runs through the eleven stops, passing the table and ResEd, and round.
    for expected in (J2, D1, D2, A, B, DO, ADD, CLEAR, CLEARALL, EXIT, J1):
        s.keys("Tab")
        focus(s, expected, "Tab")
    s.keys("shift+Tab")
    focus(s, EXIT, "Shift+Tab from J1Ed")
    # On a button the arrows walk the whole order, the table and ResEd included;
    # in a field they stay the field's own.
    steps = [("Left", RES), ("Right", RES), ("Tab", EXIT), ("Right", J1)] + [("Tab", None)] * 6 + [
        ("Tab", ADD), ("Up", DO), ("Tab", ADD), ("Tab", CLEAR), ("Right", GRID), ("shift+Tab", CLEAR),
        ("Tab", CLEARALL), ("Down", RES), ("Tab", EXIT), ("shift+Tab", CLEARALL), ("Right", RES)]
    for key, expected in steps:
        s.keys(key)
        if expected:
            focus(s, expected, key)
    s.click(s.dump(), GRID)
    focus(s, GRID, "a click on the table")
    s.keys("Escape")  # from the table too: Clear, the focus into J1Ed
    d = focus(s, J1, "Esc in the table")
    # Enter on a focused button clicks that button: ClearBBtn empties the fields.
    s.click(d, J1)
    s.type("5")
    for _ in range(8):
        s.keys("Tab")
    s.keys("Return")
    d = focus(s, J1, "Enter on ClearBBtn")
    check(text(d, J1) == "", "Enter on ClearBBtn did not clear")
    # Enter in ResEd, focused by a click, runs Add: with empty fields, the error box.
    fill(s, EXAMPLES[0][0])
    d = s.dump(until="focus=%d" % J1)
    s.click(d, RES)
    s.keys("Return")
    d = s.dump(until="box")
    check("'' is not a valid floating point value." in [c["text"] for c in window(d, "#32770")["controls"]],
          "Enter in ResEd")
    s.keys("Return")
    d = s.dump(until="nobox")
    check(d["focus"]["id"] == RES, "focus after the box: %s" % d["focus"])
    # Typing while the table has the focus changes no cell.
    s.click(d, GRID)
    s.type("9.")
    s.keys("BackSpace")
    d = s.dump()
    check(d["table"]["rows"] == [EXAMPLES[0][0] + [EXAMPLES[0][1]]], "typing in the table: %s" % d["table"]["rows"])
    # Enter on ExitBBtn ends the program.
    s.keys("Escape")
    s.keys("shift+Tab", "Return")
    check(s.wait_end() == 0, "Enter on ExitBBtn")


SCENARIOS = {f.__name__: f for f in (layout, scaled_layout, dpi_changed, keyboard_and_focus, copy_rows, key_filter_comma, key_filter_point, add_and_clear, error_box,
                                     about_box, exit_code, start_refused, separator_follows_settings) + FILE_SCENARIOS + PLOT_SCENARIOS}
DECIMALS = {"key_filter_point": ".", "separator_follows_settings": "<>"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("scenario", choices=sorted(SCENARIOS) + ["make-template"])
    args = parser.parse_args()
    if args.scenario == "make-template":
        make_template(args.build)
        return 0
    session = Session(args.build, decimal=DECIMALS.get(args.scenario))
    try:
        SCENARIOS[args.scenario](session)
    except Failure as failure:
        print("FAILED %s: %s" % (args.scenario, failure))
        return 1
    finally:
        session.close()
    print("passed", args.scenario)
    return 0


if __name__ == "__main__":
    sys.exit(main())
