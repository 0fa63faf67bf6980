#!/usr/bin/env python3
"""The Windows window's benchmarks under wine64, on an X server, a prefix and
a wineserver of their own (those of the window's tests):

    startup_bench.py --build DIR [--rounds N] {startup,window,all}

startup: veltaron.exe's start to its first paint (stripped, as shipped), in
turns with a bare window with one edit field, without a manifest and with the
program's (common controls 6), and with the build folder's veltaron.exe. window: the Add command at 0 to 100,000 rows and the Open command
of 1,000 and 100,000 rows, in process (win32_window_bench.exe); then
`veltaron.exe FILE` from its start to the rows painted, with 100,000 rows and
with 1,000, in turns. Figures only: nothing here judges them."""
import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "win32"))
from window_test import Session  # noqa: E402


def quoted(path):
    return '"%s"' % path


def run(session, args, timeout):
    status, output = session.watched(args, timeout)
    print(output, end="", flush=True)
    if status != 0:
        print("%s ended with status %d" % (os.path.basename(args[0]), status), file=sys.stderr)
    return status


def shipped(bench):
    """veltaron.exe stripped, as the zip and the installer carry it."""
    return quoted("Z:" + os.path.join(bench, "shipped", "veltaron.exe"))


def startup(session, bench, rounds):
    # The program as shipped first; the build folder's, with its debugging
    # information, last.
    commands = [shipped(bench), quoted("Z:" + os.path.join(bench, "bare_window.exe")),
                quoted("Z:" + os.path.join(bench, "bare_window_v6.exe")), quoted("Z:" + session.exe)]
    return run(session, [os.path.join(bench, "win32_startup_bench.exe"), str(rounds), *commands],
               60 + 5 * len(commands) * rounds)


def window(session, bench, rounds):
    folder = os.path.join(session.dir, "tables")
    os.makedirs(folder)
    status = run(session, [os.path.join(bench, "win32_window_bench.exe"), str(rounds),
                           session.windows_path(folder)], 300 + 60 * rounds)
    if status != 0:
        return status
    # The files the in-process run made, opened from the command line.
    commands = ["%s %s" % (shipped(bench), quoted(session.windows_path(os.path.join(folder, name))))
                for name in ("rows-100000.tsv", "rows-1000.tsv")]
    print("`veltaron.exe FILE`, from its start to the rows painted:")
    return run(session, [os.path.join(bench, "win32_startup_bench.exe"), str(rounds), *commands],
               60 + 10 * len(commands) * rounds)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--rounds", type=int, default=31)
    parser.add_argument("what", choices=("startup", "window", "all"))
    args = parser.parse_args()
    session = Session(os.path.abspath(args.build))
    try:
        bench = os.path.join(session.build, "bench", "win32")
        status = 0
        if args.what in ("startup", "all"):
            status = startup(session, bench, args.rounds)
        if status == 0 and args.what in ("window", "all"):
            status = window(session, bench, args.rounds)
        return status
    finally:
        session.close()


if __name__ == "__main__":
    sys.exit(main())
