#!/usr/bin/env python3
"""The Windows installer, one scenario per run:

    installer_test.py --build DIR --msi MSI --version V --product-code GUID
                      --upgrade-code GUID [--newer-msi MSI --newer-product-code GUID] SCENARIO

`tables` reads the package with msiinfo. The others install it with msiexec
under wine64, each with a wine prefix (hard links to a template prefix made
once, with registry files of its own), a wineserver and, where a program is
started, an X server of its own. Every wait is bounded; wine's output goes to
files, never to pipes (its helper processes keep a pipe open)."""
import argparse
import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "win32"))
from wine_support import Failure, check, start_xvfb  # noqa: E402

WINE_DIR = "/usr/lib/wine"
PROGID = "Veltaron.Table"
CLASSES = r"HKEY_CURRENT_USER\Software\Classes"
# Set in the prefix before installing: another program's own entries, which
# the installer must neither replace nor remove.
OTHER_PROGRAM = [
    (CLASSES + r"\.csv", None, "Other.Table"),
    (CLASSES + r"\.csv\OpenWithProgids", "Other.Table", ""),
]


def msi_table(msi, table):
    """The rows of one table of the package, as dictionaries by column."""
    out = subprocess.run(["msiinfo", "export", msi, table], stdout=subprocess.PIPE, timeout=60, check=True)
    lines = out.stdout.decode("utf-8").split("\r\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def make_template(build):
    """The template prefix, made once per build folder, under a lock."""
    template = os.path.join(build, "tests", "windows-installer", "prefix-template")
    with open(template + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(os.path.join(template, ".ready")):
            return template
        shutil.rmtree(template, ignore_errors=True)
        env = dict(os.environ, WINEPREFIX=template, WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d")
        env.pop("DISPLAY", None)
        with open(template + ".log", "w") as log:
            subprocess.run([os.path.join(WINE_DIR, "wine64"), "wineboot", "--init"], env=env, stdout=log,
                           stderr=log, timeout=300, check=True)
            subprocess.run([os.path.join(WINE_DIR, "wineserver"), "-w"], env=env, timeout=60)
        open(os.path.join(template, ".ready"), "w").close()
        return template


def parse_reg(path):
    """A `reg export` file as {key: {value name (None for the default): data}}."""
    with open(path, encoding="utf-16") as source:
        text = source.read().replace("\\\n  ", "")
    keys, current = {}, None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = keys.setdefault(line[1:-1], {})
        elif current is not None and "=" in line:
            name, data = re.match(r'^(@|"(?:[^"\\]|\\.)*")=(.*)$', line).groups()
            current[None if name == "@" else name[1:-1].replace('\\\\', '\\')] = data
    return keys


def reg_string(data):
    check(data.startswith('"') and data.endswith('"'), "not a string value: %s" % data)
    return data[1:-1].replace('\\"', '"').replace("\\\\", "\\")


# Keys that wine itself changes while it runs (its devices, services and
# environment), install or not; the package writes nowhere near them.
VOLATILE = re.compile(r"^HKEY_LOCAL_MACHINE\\(System|Hardware)\\|^HKEY_CURRENT_USER\\(Software\\Wine|Volatile Environment)",
                      re.I)
# Windows Installer's own bookkeeping, whose empty folders stay once it has
# been used; nothing in them may name the product after it is removed.
INSTALLER_KEYS = re.compile(r"^HKEY_CURRENT_USER\\Software\\Microsoft\\Installer(\\|$)|"
                            r"^HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\",
                            re.I)


def registry_changes(before, after):
    """Keys and values added, changed or removed between two snapshots."""
    changes = []
    for key in sorted(set(before) | set(after)):
        if VOLATILE.match(key):
            continue
        if key not in before:
            changes.append("added key " + key)
        elif key not in after:
            changes.append("removed key " + key)
        else:
            for name in sorted(set(before[key]) | set(after[key]), key=str):
                if before[key].get(name) != after[key].get(name):
                    changes.append("%s: %r -> %r" % (key + "\\" + str(name or "@"), before[key].get(name),
                                                     after[key].get(name)))
    return changes


def files_under(root):
    found = set()
    for directory, folders, files in os.walk(root):
        for name in folders + files:
            found.add(os.path.relpath(os.path.join(directory, name), root))
    return found


class Session:
    """One scenario's prefix, wineserver and (when needed) X server."""

    def __init__(self, args, display=False):
        self.args = args
        self.dir = tempfile.mkdtemp(prefix="veltaron-msi-")
        template = make_template(args.build)
        self.prefix = os.path.join(self.dir, "prefix")
        subprocess.run(["cp", "-al", template, self.prefix], check=True, timeout=60)
        for name in ("system.reg", "user.reg", "userdef.reg"):  # written by wine: copies, not links
            os.unlink(os.path.join(self.prefix, name))
            shutil.copy(os.path.join(template, name), os.path.join(self.prefix, name))
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d")
        self.env.pop("DISPLAY", None)
        self.xvfb = None
        if display:
            # Before wine's first process: the desktop process that it starts
            # stays, and every later window goes to its display (or none).
            self.env["DISPLAY"] = self.start_x()
        self.wineserver = subprocess.Popen([os.path.join(WINE_DIR, "wineserver"), "-f", "-p"], env=self.env,
                                           stdout=self.log("wineserver"), stderr=subprocess.STDOUT)
        self.user = None

    def log(self, name):
        return open(os.path.join(self.dir, name + ".log"), "w")

    def wine(self, *args, timeout=120, env=None):
        """A wine command, bounded; its exit status and standard output."""
        out_path, err_path = os.path.join(self.dir, "wine.out"), os.path.join(self.dir, "wine.err.log")
        with open(out_path, "w") as out, open(err_path, "w") as err:
            try:
                status = subprocess.run([os.path.join(WINE_DIR, "wine64"), *args], env=env or self.env,
                                        stdout=out, stderr=err, timeout=timeout).returncode
            except subprocess.TimeoutExpired:
                raise Failure("wine %s did not end within %d s" % (" ".join(args), timeout))
        with open(err_path, encoding="utf-8", errors="replace") as err:
            self.wine_errors = err.read()[-2000:]  # what a failing command said, for its failure
        with open(out_path, encoding="utf-8", errors="replace") as out:
            return status, out.read()

    def dos(self, path):
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def msiexec(self, *args):
        log = os.path.join(self.dir, "msiexec-%d.log" % time.monotonic_ns())
        status, _ = self.wine("msiexec", *args, "/qn", "/l*v", self.dos(log))
        if status != 0:
            text = open(log, encoding="utf-16", errors="replace").read() if os.path.exists(log) else ""
            raise Failure("msiexec %s: exit status %d\n%s%s" % (" ".join(args), status, text[-3000:], self.wine_errors))

    def registry(self):
        """HKCU and HKLM as they stand."""
        keys = {}
        for root in ("HKCU", "HKLM"):
            path = os.path.join(self.dir, root + ".reg")
            status, _ = self.wine("reg", "export", root, self.dos(path), "/y", timeout=60)
            check(status == 0, "reg export %s: exit status %d\n%s" % (root, status, self.wine_errors))
            keys.update(parse_reg(path))
        return keys

    def set_value(self, key, name, data):
        args = ["reg", "add", key.replace("HKEY_CURRENT_USER", "HKCU"), "/d", data, "/f"]
        args += ["/ve"] if name is None else ["/v", name]
        status, _ = self.wine(*args, timeout=60)
        check(status == 0, "reg add %s: exit status %d" % (key, status))

    def drive_c(self):
        return os.path.join(self.prefix, "drive_c")

    def user_dir(self):
        users = [u for u in os.listdir(os.path.join(self.drive_c(), "users")) if u != "Public"]
        check(len(users) == 1, "the prefix's users: %s" % users)
        return users[0]

    def start_x(self):
        self.xvfb, display = start_xvfb(self.log("xvfb"))
        return display

    def close(self):
        subprocess.run([os.path.join(WINE_DIR, "wineserver"), "-k"], env=self.env, timeout=30)
        for process in (self.wineserver, self.xvfb):
            if process is not None:
                try:
                    process.wait(timeout=15)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(timeout=15)
        if not os.environ.get("VELTARON_KEEP_TEST_FILES"):
            shutil.rmtree(self.dir, ignore_errors=True)


def product_key(code):
    """The packed form of a product code under Installer\\Products."""
    digits = code.strip("{}").replace("-", "")
    parts = [digits[0:8], digits[8:12], digits[12:16]]
    packed = "".join(p[::-1] for p in parts)
    rest = digits[16:]
    return (packed + "".join(rest[i:i + 2][::-1] for i in range(0, len(rest), 2))).upper()


def expected_install(session, product_code):
    """The installed layout: paths in the prefix and their Windows spellings."""
    user = session.user_dir()
    home = os.path.join(session.drive_c(), "users", user, "AppData")
    install = os.path.join(home, "Local", "Programs", "Veltaron")
    shortcut = os.path.join(home, "Roaming", "Microsoft", "Windows", "Start Menu", "Programs", "Велтарон.lnk")
    windows_install = "C:\\users\\%s\\AppData\\Local\\Programs\\Veltaron\\" % user
    return install, shortcut, windows_install


def check_installed(session, args, product_code, before):
    install, shortcut, windows_install = expected_install(session, product_code)
    files = os.path.join(args.build, "msi", "files")
    for name in ("veltaron.exe", "veltaron-calc.exe", "README.txt"):
        path = os.path.join(install, name)
        check(os.path.isfile(path), "not installed: %s" % path)
        with open(path, "rb") as installed, open(os.path.join(files, name), "rb") as packed:
            check(installed.read() == packed.read(), "%s differs from the packaged file" % name)
    check(sorted(os.listdir(install)) == ["README.txt", "veltaron-calc.exe", "veltaron.exe"],
          "the install folder holds %s" % sorted(os.listdir(install)))
    check(os.path.isfile(shortcut), "no Start-menu shortcut %s" % shortcut)
    status, target = session.wine(os.path.join(args.build, "tests", "windows-installer", "link_target.exe"),
                                  "C:" + shortcut[len(session.drive_c()):].replace("/", "\\"), timeout=60)
    check(status == 0, "link_target: exit status %d" % status)
    check([line.rstrip("\\") for line in target.splitlines()] == [windows_install + "veltaron.exe",
                                                                 windows_install.rstrip("\\")],
          "the shortcut's target and folder: %r" % target)

    after = session.registry()
    program = '"%sveltaron.exe"' % windows_install
    expected = {
        CLASSES + "\\" + PROGID: {None: "Таблица Велтарона"},
        CLASSES + "\\" + PROGID + "\\DefaultIcon": {None: program + ",0"},
        CLASSES + "\\" + PROGID + "\\shell\\open\\command": {None: program + ' "%1"'},
    }
    for key, values in expected.items():
        check(key in after, "no key %s" % key)
        got = {name: reg_string(data) for name, data in after[key].items()}
        check(got == values, "%s holds %r, not %r" % (key, got, values))
    for extension in (".csv", ".tsv"):
        key = CLASSES + "\\" + extension + "\\OpenWithProgids"
        check(after.get(key, {}).get(PROGID) is not None, "%s has no value %s" % (key, PROGID))
        check(after.get(CLASSES + "\\" + extension, {}).get(None) == before.get(CLASSES + "\\" + extension,
                                                                                  {}).get(None),
              "the default program for %s was changed" % extension)
    check(reg_string(after[CLASSES + r"\.csv"][None]) == "Other.Table", "the user's .csv default was changed")
    check(after[CLASSES + r"\.csv\OpenWithProgids"].get("Other.Table") is not None,
          "another program's Open-with entry for .csv was removed")
    products = [k for k in after if re.match(r"^HKEY_CURRENT_USER\\Software\\Microsoft\\Installer\\Products\\[0-9A-F]{32}$", k)]
    check(products == ["HKEY_CURRENT_USER\\Software\\Microsoft\\Installer\\Products\\" + product_key(product_code)],
          "the products registered for the user: %s" % products)
    check(not any(k.startswith("HKEY_LOCAL_MACHINE\\Software\\Classes\\" + PROGID) for k in after),
          "a per-user install wrote to HKLM\\Software\\Classes")
    return after


def check_nothing_left(session, files_before, registry_before):
    # Windows Installer's own cache folder, made at its first use (on Windows
    # it is always there), stays; what was cached in it must not.
    left = sorted(files_under(session.drive_c()) - files_before - {os.path.join("windows", "Installer")})
    check(not left, "left behind in C: %s" % left[:20])
    gone = sorted(files_before - files_under(session.drive_c()))
    check(not gone, "removed from C: although not ours: %s" % gone[:20])
    after = session.registry()
    ours = [product_key(c) for c in (session.args.product_code, session.args.newer_product_code,
                                     session.args.upgrade_code) if c]
    for key in list(after):
        if (key not in registry_before and INSTALLER_KEYS.match(key) and not after[key]
                and not any(code in key.upper() for code in ours)):
            del after[key]  # an empty container of Windows Installer's, named after nothing of ours
    changes = registry_changes(registry_before, after)
    check(not changes, "the registry after uninstalling differs from before installing:\n  " + "\n  ".join(changes[:30]))


def prepared(args, display=False):
    """A session with another program's entries for .csv, and the snapshot before installing."""
    session = Session(args, display)
    for key, name, data in OTHER_PROGRAM:
        session.set_value(key, name, data)
    return session, files_under(session.drive_c()), session.registry()


def scenario_tables(args):
    properties = {row["Property"]: row["Value"] for row in msi_table(args.msi, "Property")}
    check(properties.get("ProductVersion") == args.version,
          "ProductVersion %r, project() says %r" % (properties.get("ProductVersion"), args.version))
    check(properties.get("ProductCode") == "{%s}" % args.product_code, "ProductCode %r" % properties.get("ProductCode"))
    check(properties.get("UpgradeCode") == "{%s}" % args.upgrade_code, "UpgradeCode %r" % properties.get("UpgradeCode"))
    check(properties.get("ProductName") == "Велтарон" and properties.get("Manufacturer") == "Велтарон",
          "ProductName %r, Manufacturer %r" % (properties.get("ProductName"), properties.get("Manufacturer")))
    check(properties.get("ProductLanguage") == "1049", "ProductLanguage %r" % properties.get("ProductLanguage"))
    check("ALLUSERS" not in properties and "MSIINSTALLPERUSER" not in properties,
          "a per-user package sets no ALLUSERS: %r" % properties.get("ALLUSERS"))
    codepage = subprocess.run(["msiinfo", "export", args.msi, "_ForceCodepage"], stdout=subprocess.PIPE,
                              timeout=60, check=True).stdout.decode()
    check(re.search(r"^1251\t_ForceCodepage", codepage, re.M), "the database's code page: %r" % codepage)
    summary = subprocess.run(["msiinfo", "suminfo", args.msi], stdout=subprocess.PIPE, timeout=60,
                             check=True).stdout.decode()
    check("Template: x64;1049" in summary and "Author: Велтарон" in summary, "the summary:\n" + summary)

    shortcuts = msi_table(args.msi, "Shortcut")
    check(len(shortcuts) == 1 and shortcuts[0]["Directory_"] == "ProgramMenuFolder"
          and shortcuts[0]["Name"].split("|")[-1] == "Велтарон"
          and shortcuts[0]["Target"] == "[INSTALLDIR]veltaron.exe", "the shortcuts: %s" % shortcuts)
    for row in msi_table(args.msi, "Registry"):
        check(row["Root"] == "1", "a registry row outside HKCU: %s" % row)
        key = row["Key"].lower()
        if key in (r"software\classes\.csv", r"software\classes\.tsv"):
            raise Failure("the package writes %s itself: %s" % (row["Key"], row))
    upgrades = msi_table(args.msi, "Upgrade")
    check({row["UpgradeCode"] for row in upgrades} == {"{%s}" % args.upgrade_code}, "the Upgrade table: %s" % upgrades)
    check(any(row["ActionProperty"] == "WIX_UPGRADE_DETECTED" and row["VersionMax"] == args.version
              for row in upgrades), "no major upgrade of older versions: %s" % upgrades)
    files = {row["FileName"].split("|")[-1]: row["Version"] for row in msi_table(args.msi, "File")}
    four = ".".join((args.version.split(".") + ["0"] * 4)[:4])
    check(files == {"veltaron.exe": four, "veltaron-calc.exe": four, "README.txt": ""},
          "the files and their versions: %s" % files)
    if args.newer_msi:
        newer = {row["Property"]: row["Value"] for row in msi_table(args.newer_msi, "Property")}
        check(newer["UpgradeCode"] == properties["UpgradeCode"] and newer["ProductCode"] != properties["ProductCode"],
              "the newer package: %s" % newer)


def scenario_install_uninstall(args):
    session, files_before, registry_before = prepared(args)
    try:
        session.msiexec("/i", session.dos(args.msi))
        check_installed(session, args, args.product_code, registry_before)
        session.msiexec("/x", session.dos(args.msi))
        check_nothing_left(session, files_before, registry_before)
    finally:
        session.close()


def scenario_shortcut_starts(args):
    """The Start-menu shortcut, opened as the shell opens it, starts the installed veltaron.exe."""
    session, _, registry_before = prepared(args, display=True)
    try:
        session.msiexec("/i", session.dos(args.msi))
        install, shortcut, windows_install = expected_install(session, args.product_code)
        env = session.env
        link = "C:" + shortcut[len(session.drive_c()):].replace("/", "\\")
        started = subprocess.Popen([os.path.join(WINE_DIR, "wine64"), "start", link], env=env,
                                   stdout=session.log("start.out"), stderr=session.log("start.err"))
        deadline = time.monotonic() + 60
        window = None
        while window is None:
            if time.monotonic() > deadline:
                tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, stdout=subprocess.PIPE,
                                      stderr=subprocess.STDOUT, timeout=20).stdout.decode(errors="replace")
                raise Failure("no window 'Велтарон' within 60 s of opening the shortcut; the X server has:\n" + tree)
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "veltaron.exe"], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=20)
            for candidate in found.stdout.decode().split():
                name = subprocess.run(["xdotool", "getwindowname", candidate], env=env, stdout=subprocess.PIPE,
                                      stderr=subprocess.DEVNULL, timeout=20).stdout.decode().strip()
                if name == "Велтарон":
                    window = candidate
            if window is None:
                time.sleep(0.2)
        pid = subprocess.run(["xdotool", "getwindowpid", window], env=env, stdout=subprocess.PIPE, timeout=20,
                             check=True).stdout.decode().strip()
        with open("/proc/%s/cmdline" % pid, "rb") as cmdline:
            command = cmdline.read().decode("utf-8", errors="replace").split("\0")
        check(command[0].replace("/", "\\").lower() == (windows_install + "veltaron.exe").lower(),
              "the window belongs to %r, not the installed veltaron.exe" % command)
        started.wait(timeout=30)
        os.kill(int(pid), 9)
    finally:
        session.close()


def scenario_upgrade(args):
    """A newer version installed over this one replaces it; uninstalling it leaves nothing."""
    session, files_before, registry_before = prepared(args)
    try:
        session.msiexec("/i", session.dos(args.msi))
        check_installed(session, args, args.product_code, registry_before)
        session.msiexec("/i", session.dos(args.newer_msi))
        after = check_installed(session, args, args.newer_product_code, registry_before)
        versions = [reg_string(v["DisplayVersion"]) for k, v in after.items() if k.endswith("\\InstallProperties")
                    and "DisplayVersion" in v and reg_string(v.get("DisplayName", '""')) == "Велтарон"]
        check(versions == [args.newer_version], "the installed versions: %s" % versions)
        session.msiexec("/x", session.dos(args.newer_msi))
        check_nothing_left(session, files_before, registry_before)
    finally:
        session.close()


SCENARIOS = {
    "tables": scenario_tables,
    "install_uninstall": scenario_install_uninstall,
    "shortcut_starts": scenario_shortcut_starts,
    "upgrade": scenario_upgrade,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--msi", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--product-code", required=True)
    parser.add_argument("--upgrade-code", required=True)
    parser.add_argument("--newer-msi")
    parser.add_argument("--newer-version")
    parser.add_argument("--newer-product-code")
    parser.add_argument("scenario", choices=sorted(SCENARIOS) + ["make-template"])
    args = parser.parse_args()
    started = time.monotonic()
    try:
        if args.scenario == "make-template":
            make_template(args.build)
        else:
            SCENARIOS[args.scenario](args)
    except Failure as failure:
        print("FAILED %s: %s" % (args.scenario, failure))
        return 1
    print("passed %s in %.1f s" % (args.scenario, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
