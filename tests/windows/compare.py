#!/usr/bin/env python3
"""The device checked against Wine: the messages a program's own windows receive, in order,
on the device (its --spy log) and under Wine (spy_player.cpp's log), compared flow by flow.

A flow is a set of messages (creation and destruction, show and activation, ...); for each
program whose logs hold any of them, the two sequences of (posted or sent, window, message)
must be equal, runs of one repeated message counting once (a timer's ticks, a drag's moves).
A difference that the published reference shows the device right in is listed in
docs/device.md ("The device beside Wine") and in LISTED below, with the messages it concerns,
which that flow then leaves out.

  compare.py geometry DEVICE_LOG      the first window's client origin and size on the device
  compare.py table NAME DEVICE_LOG WINE_LOG [NAME DEVICE_LOG WINE_LOG ...]
"""
import difflib
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

FLOWS = [
    ("creation and destruction",
     ["WM_GETMINMAXINFO", "WM_NCCREATE", "WM_NCCALCSIZE", "WM_CREATE", "WM_SIZE", "WM_MOVE",
      "WM_CLOSE", "WM_DESTROY", "WM_NCDESTROY"]),
    ("show and activation",
     ["WM_SHOWWINDOW", "WM_WINDOWPOSCHANGING", "WM_WINDOWPOSCHANGED", "WM_NCACTIVATE",
      "WM_ACTIVATEAPP", "WM_ACTIVATE", "WM_SETFOCUS", "WM_KILLFOCUS"]),
    ("dialogs driven by keys", ["WM_INITDIALOG", "WM_NEXTDLGCTL", "DM_GETDEFID", "DM_SETDEFID"]),
    ("button clicks", ["WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_RBUTTONDOWN", "WM_RBUTTONUP"]),
    ("commands: list box and edit input, buttons", ["WM_COMMAND"]),
    ("keys and characters", ["WM_KEYDOWN", "WM_KEYUP", "WM_CHAR"]),
    ("menus", ["WM_INITMENU", "WM_INITMENUPOPUP", "WM_MENUSELECT", "WM_ENTERMENULOOP",
               "WM_EXITMENULOOP", "WM_UNINITMENUPOPUP"]),
    ("timers", ["WM_TIMER"]),
]
# Messages whose wParam belongs to the comparison (a command's id and notification code).
WITH_WPARAM = {"WM_COMMAND", "WM_TIMER"}

# flow -> {message: where docs/device.md lists why the device differs there}
LISTED = {
}

# Flows whose differences are faults of the device being mended (docs/device.md, "The device
# beside Wine"): shown, and counted apart, until the mend lands and they are taken out of here.
PENDING = {
}

# The system's controls and the device's own windows are not the program's.
SYSTEM_WINDOWS = re.compile(r"^(BUTTON|EDIT|STATIC|LISTBOX|COMBOBOX|SCROLLBAR|MessageBox|top_bar"
                            r"|menu_bar|#32768)(#|$)", re.IGNORECASE)


def message_numbers():
    """The device's message names and numbers, from its headers."""
    numbers = {}
    headers = [ROOT / "platform/winapi.h", ROOT / "control/swipelist.h"]
    headers += sorted((ROOT / "platform/win32").glob("*.h"))
    for header in headers:
        for line in header.read_text(encoding="utf-8").splitlines():
            m = re.match(r"#define ((?:WM|DM|SLM|SLN|LB|EM|BM)_[A-Z0-9_]+) (0x[0-9A-Fa-f]+|\d+)\b", line)
            if m:
                numbers[m.group(1)] = int(m.group(2), 0)
            m = re.match(r"#define ((?:WM|DM)_[A-Z0-9_]+) \((WM_[A-Z]+) \+ (\d+)\)", line)
            if m and m.group(2) in numbers:
                numbers[m.group(1)] = numbers[m.group(2)] + int(m.group(3))
    return numbers


# The reference's numbers of the flows' messages that the device's headers may not name.
REFERENCE_NUMBERS = {
    "WM_ACTIVATEAPP": 0x001C, "WM_NEXTDLGCTL": 0x0028, "WM_NCACTIVATE": 0x0086,
    "WM_INITDIALOG": 0x0110, "WM_INITMENU": 0x0116, "WM_INITMENUPOPUP": 0x0117,
    "WM_MENUSELECT": 0x011F, "WM_UNINITMENUPOPUP": 0x0125, "WM_ENTERMENULOOP": 0x0211,
    "WM_EXITMENULOOP": 0x0212, "DM_GETDEFID": 0x0400, "DM_SETDEFID": 0x0401,
}
NUMBERS = {**REFERENCE_NUMBERS, **message_numbers()}
NAMES = {}
for name, number in sorted(NUMBERS.items(), key=lambda item: item[0].startswith("WM_")):
    NAMES[number] = name  # the WM_ name where several share a number

DEVICE_LINE = re.compile(r'^\s*\d+ +([PS]) (\S+)(?: "(?:[^"\\]|\\.)*")? (\S+) wp=(\S+)')


def device_events(path):
    events = []
    for line in Path(path).read_text(encoding="utf-8", errors="replace").splitlines():
        m = DEVICE_LINE.match(line)
        if not m or SYSTEM_WINDOWS.match(m.group(2)):
            continue
        message = m.group(3)
        number = int(message, 16) if message.startswith("0x") else NUMBERS.get(message)
        if number is None:
            continue
        wp = m.group(4)
        wp = int(wp, 16) if wp.startswith("0x") else int(wp) if wp.lstrip("-").isdigit() else 0
        events.append((m.group(1), m.group(2), number, wp))
    return events


def wine_events(path):
    events = []
    for line in Path(path).read_text(encoding="utf-8", errors="replace").splitlines():
        parts = line.split()
        if len(parts) == 4:
            events.append((parts[0], parts[1], int(parts[2], 16), int(parts[3], 16)))
    return events


def sequence(events, flow_messages):
    wanted = {NUMBERS[m] for m in flow_messages if m in NUMBERS}
    out = []
    for mode, window, number, wp in events:
        if number not in wanted:
            continue
        name = NAMES.get(number, "0x%04x" % number)
        item = "%s %s %s" % (mode, window, name)
        if name in WITH_WPARAM:
            item += " wp=0x%x" % (wp & 0xFFFFFFFF)
        if not out or out[-1] != item:
            out.append(item)
    return out


def geometry(path):
    """X,Y,W,H,KIND: the first top-level window's client origin and size on the device."""
    origin = size = kind = None
    for line in Path(path).read_text(encoding="utf-8", errors="replace").splitlines():
        m = DEVICE_LINE.match(line)
        if not m or "#" in m.group(2)[1:] or SYSTEM_WINDOWS.match(m.group(2)):
            continue
        window = m.group(2)
        kind = kind or ("dialog" if window == "#32770" else "window")
        point = re.search(r"lp=\((-?\d+),(-?\d+)\)", line)
        if point and m.group(3) == "WM_MOVE" and origin is None:
            origin = point.groups()
        if point and m.group(3) == "WM_SIZE" and size is None:
            size = point.groups()
        if origin and size:
            return ",".join(origin + size + (kind,))
    return "0,0,0,0,window"


def table(triples):
    different = pending = 0
    rows = []
    for name, device_log, wine_log in triples:
        device, wine = device_events(device_log), wine_events(wine_log)
        for flow, messages in FLOWS:
            listed = LISTED.get(flow, {})
            kept = [m for m in messages if m not in listed]
            a, b = sequence(device, kept), sequence(wine, kept)
            if not a and not b:
                continue
            same = a == b
            waiting = not same and flow in PENDING
            rows.append((flow, name, len(a), len(b),
                         "same" if same else "pending: " + PENDING[flow] if waiting else "DIFFERENT"))
            if waiting:
                pending += 1
            elif not same:
                different += 1
            if not same:
                print("--- %s, %s: device (-) and Wine (+)" % (flow, name))
                for line in difflib.unified_diff(a, b, lineterm="", n=2):
                    if not line.startswith(("---", "+++")):
                        print("  " + line)
    print("| flow | program | device | Wine | |")
    print("|---|---|---:|---:|---|")
    for row in rows:
        print("| %s | %s | %d | %d | %s |" % row)
    for flow, listed in LISTED.items():
        for message, where in listed.items():
            print("listed: %s, %s: %s" % (flow, message, where))
    print("compare: %d of %d flows differ, %d more wait for the mends pending" % (
        different, len(rows), pending))
    return 1 if different else 0


def main(argv):
    if len(argv) == 2 and argv[0] == "geometry":
        print(geometry(argv[1]))
        return 0
    if len(argv) >= 4 and argv[0] == "table" and (len(argv) - 1) % 3 == 0:
        args = argv[1:]
        return table([tuple(args[i:i + 3]) for i in range(0, len(args), 3)])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
