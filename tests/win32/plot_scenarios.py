"""The plot of jшп over a parameter in the Windows window, driven as the user
would: a row added by keys, the table's context menu by a right-click and by
Shift+F10, the parameter chosen in its list, a range typed into "от" and "до"
(a bad one refused with its words, a good one plotted), Ctrl+C of the curve,
and the picture saved as PNG and as SVG through the system's dialog. The texts
expected are the Linux window's for the same variant (tests/ui/SpanPlotTest.cpp,
SpanPlotWindowTest.cpp); the optimum's numbers are the core's, from
veltaron-calc --optimum."""
import os
import struct
import subprocess
import xml.etree.ElementTree as ElementTree
import zlib

from window_test import check

J1, GRID = 201, 401
PLOT, PARAMETER, LOG_AXIS, FROM, TO, VARIANT, OPTIMUM, NOTE, SAVE = 601, 603, 604, 606, 608, 609, 610, 611, 612
ROW = ["100", "50", "100", "90", "300", "100", "50"]  # the worked example
RESULT = "0,0200144866365979"
NO_OVERHANG = ["100", "50", "100", "", "300", "0", "50"]
NEGATIVE_OVERHANG = ["100", "50", "100", "", "300", "-10", "50"]
CURVE_COLOUR = (0x1F, 0x4E, 0x9E)
CURVE_POINTS = 201


def fill(s, row):
    for i, value in enumerate(row):
        if value:
            s.type(value)
        if i < len(row) - 1:
            s.keys("Tab")
    s.keys("Return")
    s.dump(until="focus=%d" % J1)


def plot_window(d):
    return next((w for w in d["windows"] if w["class"] == "TSpanPlotWindow"), None)


def shown_plot(d):
    w = plot_window(d)
    return w if w and w["visible"] else None


def text(window, cid):
    return next(c for c in window["controls"] if c["id"] == cid)["text"]


def popup_menu(d):
    return next((w for w in d["windows"] if w["class"] == "#32768" and w["visible"]), None)


def box(d):
    return next((w for w in d["windows"] if w["class"] == "#32770" and w["visible"]), None)


def box_texts(d):
    return [c["text"] for c in box(d)["controls"] if c["class"] == "Static" and c["text"]]


def optimum_of(s, row):
    """The optimal span and jшп there, as the core writes them."""
    path = os.path.join(s.dir, "optimum.tsv")
    with open(path, "w", encoding="utf-8") as out:
        out.write("j1\tj2\td1\td2\ta\tb\tdo\tjшп\n" + "\t".join(row) + "\t\n")
    status, out = s.calc("--optimum", "--decimal-separator=,", s.windows_path(path))
    fields = out.replace("\r\n", "\n").strip().split("\n")[1].split("\t")
    check(status == 0 and len(fields) == 10, "veltaron-calc --optimum: %d %r" % (status, out))
    return fields[8], fields[9]


def open_by_right_click(s, d, row):
    s.click_row(d, row)
    table = d["table"]
    x, y, w, h = table["rowRects"][row]
    s.x("mousemove", str(table["origin"][0] + x + 20), str(table["origin"][1] + y + h // 2))
    s.x("click", "3")
    s.dump_until(popup_menu, "the table's context menu")
    s.keys("Down", "Return")  # its one item, "График по a…"


def lines(window):
    return (window["title"], text(window, VARIANT), text(window, OPTIMUM), text(window, FROM), text(window, TO))


def read_png(path):
    """Width, height and the set of RGB colours of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as file:
        data = file.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG: %r" % data[:8])
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        at += 12 + length
    width, height, depth, colour_type = header[:4]
    check(depth == 8 and colour_type in (2, 6), "PNG of depth %d, colour type %d" % (depth, colour_type))
    channels = 3 if colour_type == 2 else 4
    raw, stride = zlib.decompress(idat), width * channels
    previous, colours = bytearray(stride), set()
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        colours.update(tuple(line[i:i + 3]) for i in range(0, stride, channels))
        previous = line
    return width, height, colours


def save_picture(s, d, by_keys=False):
    """"Сохранить как…" by a click, or by Tab round to it and Enter."""
    if by_keys:
        s.click(d, PLOT, window=shown_plot(d))
        s.keys("Tab", "Tab", "Tab", "Tab", "Tab", "Return")
    else:
        s.click(d, SAVE, window=shown_plot(d))
    d = s.dump_until(lambda d: any(w["title"] == "Сохранить как" and w["visible"] for w in d["windows"]),
                     "the picture's save dialog")
    dialog = next(w for w in d["windows"] if w["title"] == "Сохранить как" and w["visible"])
    return d, [c["text"] for c in dialog["controls"]]


def span_plot(s):
    d = s.start()
    for row in (ROW, NO_OVERHANG):
        fill(s, row)
    # A negative overhang cannot be typed (the key filter takes no sign): it is pasted.
    clip = os.path.join(s.dir, "row.txt")
    with open(clip, "w", encoding="utf-8") as out:
        out.write("\t".join(NEGATIVE_OVERHANG) + "\n")
    s.probe_command("set-clipboard", s.windows_path(clip))
    s.click_row(s.dump(), 0)
    s.keys("ctrl+v")
    d = s.dump_until(lambda d: len(d["table"]["rows"]) == 3, "the pasted row")
    check(len(d["table"]["rows"]) == 3, "rows %s" % d["table"]["rows"])
    check(plot_window(d) is None, "a plot window before the first plot")

    # The first row by a right-click: the Linux window's title, two lines and range.
    open_by_right_click(s, d, 0)
    d = s.dump_until(shown_plot, "the plot window")
    a, at_optimum = optimum_of(s, ROW)
    check(lines(shown_plot(d)) == (
        "Велтарон — jшп по a", "Вариант: a = 300, jшп = " + RESULT,
        "Оптимальное расстояние между опорами: a = %s, jшп = %s" % (a, at_optimum), "100", "16000"),
        "plot of row 1: %s" % (lines(shown_plot(d)),))
    check(shown_plot(d)["owner"] == d["main"]["hwnd"] and d["main"]["enabled"], "not a window of the main one's")
    check(not text(shown_plot(d), NOTE), "a note where every point computes")
    shot = os.environ.get("VELTARON_WIN32_PLOT_SHOT")
    if shot:
        subprocess.run(["import", "-window", "root", shot], env=s.env, timeout=30, check=True)

    # Ctrl+C on the plot: the curve as tab-separated rows under its header.
    s.keys("ctrl+c")  # the plot has the focus as it opens
    copied = s.clipboard().split("\r\n")
    check(len(copied) == CURVE_POINTS + 1 and copied[0] == "a\tjшп\tT1\tT2\tT3", "copied %r" % copied[:2])
    check(copied[1].startswith("100\t") and copied[-1].startswith("16000\t"), "copied ends %r %r" % (
        copied[1], copied[-1]))
    check(copied[1 + 1].split("\t")[0] == "179,5", "the second point %r" % copied[2])

    # Another parameter from its list: b, with its own range and line.
    s.keys("Tab")  # to "по"'s list
    s.keys("Down")
    d = s.dump_until(lambda d: shown_plot(d)["title"].endswith(" b"), "the plot over b")
    check(lines(shown_plot(d)) == ("Велтарон — jшп по b", "Вариант: b = 100, jшп = " + RESULT,
                                   "jшп растёт с ростом b: оптимума нет", "0", "200"), "over b: %s" % (
        lines(shown_plot(d)),))
    # The logarithmic axis: every range positive; back to linear, the range stays.
    s.keys("Tab", "space")
    d = s.dump_until(lambda d: text(shown_plot(d), FROM) == "10", "b's range on a logarithmic axis")
    check(text(shown_plot(d), TO) == "1000", "logarithmic b: %s" % (lines(shown_plot(d)),))
    s.keys("space")
    d = s.dump()
    check((text(shown_plot(d), FROM), text(shown_plot(d), TO)) == ("10", "1000"), "linear again: %s" % (
        lines(shown_plot(d)),))
    s.keys("shift+Tab", "Up")
    d = s.dump_until(lambda d: shown_plot(d)["title"].endswith(" a"), "the plot over a again")
    check((text(shown_plot(d), FROM), text(shown_plot(d), TO)) == ("100", "16000"), "a's range again")

    # A range typed into "от" and "до": a bad one is refused with its words and
    # changes nothing, a good one is plotted.
    s.keys("Tab", "Tab")  # past the check box into "от", its text selected
    s.type("0")
    s.keys("Tab")
    s.type("600")
    s.keys("Return")
    d = s.dump(until="box")
    check(box(d)["title"] == "Велтарон" and box_texts(d) == ["Диапазон a не годится: нужно 0 < «от» < «до»."],
          "refusal %r" % box_texts(d))
    s.keys("Return")
    d = s.dump(until="nobox")
    s.click(d, PLOT, window=shown_plot(d))
    s.keys("ctrl+c")
    check(s.clipboard().split("\r\n")[-1].startswith("16000\t"), "the refused range was plotted")
    s.keys("Tab", "Tab", "Tab")  # from the plot past the list and the check box into "от"
    s.type("100")
    s.keys("Tab", "Return")
    d = s.dump()
    check(not box(d) and text(shown_plot(d), FROM) == "100" and text(shown_plot(d), TO) == "600",
          "the good range: %s" % (lines(shown_plot(d)),))
    s.click(d, PLOT, window=shown_plot(d))
    s.keys("ctrl+c")
    copied = s.clipboard().split("\r\n")
    check(len(copied) == CURVE_POINTS + 1 and copied[1].startswith("100\t") and copied[-1].startswith("600\t"),
          "copied after the range %r %r" % (copied[1], copied[-1]))

    # "Сохранить как…": PNG by default, the suffix added; SVG by its suffix.
    d, texts = save_picture(s, d)
    check("jшп по a.png" in texts, "the offered name: %s" % texts)
    png = os.path.join(s.dir, "plot.png")
    s.type(s.windows_path(os.path.join(s.dir, "plot")))
    s.keys("Return")
    d = s.dump_until(lambda d: os.path.exists(png) and not any(w["title"] == "Сохранить как" and w["visible"]
                                                               for w in d["windows"]), "plot.png")
    plot = next(c for c in shown_plot(d)["controls"] if c["id"] == PLOT)
    width, height, colours = read_png(png)
    check([width, height] == plot["rect"][2:], "PNG %dx%d, the plot %s" % (width, height, plot["rect"]))
    check(CURVE_COLOUR in colours and (255, 255, 255) in colours, "PNG colours: %d, no curve's" % len(colours))
    d, _ = save_picture(s, d, by_keys=True)  # by Tab and Enter this time
    svg = os.path.join(s.dir, "plot.svg")
    s.type(s.windows_path(svg))
    s.keys("Return")
    s.dump_until(lambda d: os.path.exists(svg) and not any(w["title"] == "Сохранить как" and w["visible"]
                                                           for w in d["windows"]), "plot.svg")
    root = ElementTree.parse(svg).getroot()
    check(root.tag == "{http://www.w3.org/2000/svg}svg", "SVG root %s" % root.tag)
    svg_texts = ["".join(t.itertext()) for t in root.iter("{http://www.w3.org/2000/svg}text")]
    for tick in ("100", "200", "300", "400", "500", "600", "jшп"):
        check(tick in svg_texts, "%r not among the SVG's texts %s" % (tick, svg_texts))
    check(root.find("{http://www.w3.org/2000/svg}title").text == "Велтарон — jшп по a", "SVG title")

    # The next row by Shift+F10 on the table, in the same window.
    d = s.dump()
    s.click_row(d, 1)
    s.keys("shift+F10")
    s.dump_until(popup_menu, "the context menu from the keyboard")
    s.keys("Down", "Return")
    d = s.dump_until(lambda d: shown_plot(d) and text(shown_plot(d), OPTIMUM).startswith("При b = 0"),
                     "the plot of row 2")
    check(lines(shown_plot(d)) == ("Велтарон — jшп по a", "Вариант: a = 300, jшп = " + d["table"]["rows"][1][7],
                                   "При b = 0 jшп не зависит от a", "100", "600"), "row 2: %s" % (
        lines(shown_plot(d)),))
    check(len([w for w in d["windows"] if w["class"] == "TSpanPlotWindow"]) == 1, "a second plot window")

    # Row 3 (b < 0) has no plot: its item is there but does nothing.
    s.click_row(d, 2)
    s.keys("shift+F10")
    s.dump_until(popup_menu, "the context menu of row 3")
    s.keys("Down", "Return")
    d = s.dump_until(lambda d: not popup_menu(d), "the menu to close")
    check(text(shown_plot(d), OPTIMUM).startswith("При b = 0"), "row 3 was plotted")
    # A cleared table has no rows for the plot to show: it closes.
    s.click(d, 303)
    s.dump_until(lambda d: not shown_plot(d), "the plot to close with the table cleared")


def span_plot_scaled(s):
    """At 144 pixels per inch the plot window is half as large again, and its
    PNG has the plot's pixels at that density."""
    s.probe_command("set-dpi", "144")
    d = s.start()
    fill(s, ROW)
    d = s.dump()
    s.click_row(d, 0)
    s.keys("Menu")  # the menu key, for the focused row
    s.dump_until(popup_menu, "the context menu from the menu key")
    s.keys("Down", "Return")
    d = s.dump_until(shown_plot, "the plot window")
    window = shown_plot(d)
    check(window["client"][2:] == [900, 720], "client area %s, not 600×480 scaled" % window["client"])
    plot = next(c for c in window["controls"] if c["id"] == PLOT)
    check(plot["rect"][:2] == [12, 12] and plot["rect"][2] == 900 - 24, "the plot at %s" % plot["rect"])
    check(text(window, VARIANT) == "Вариант: a = 300, jшп = " + RESULT, "variant line %r" % text(window, VARIANT))
    d, _ = save_picture(s, d)
    png = os.path.join(s.dir, "scaled.png")
    s.type(s.windows_path(png))
    s.keys("Return")
    s.dump_until(lambda d: os.path.exists(png) and not any(w["title"] == "Сохранить как" and w["visible"]
                                                           for w in d["windows"]), "scaled.png")
    width, height, colours = read_png(png)
    check([width, height] == plot["rect"][2:] and CURVE_COLOUR in colours, "PNG %dx%d, the plot %s" % (
        width, height, plot["rect"]))


PLOT_SCENARIOS = (span_plot, span_plot_scaled)
