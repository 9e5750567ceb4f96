#!/usr/bin/env python3
"""The device checked against Wine: the messages a program's own windows receive, in order,
on the device (its --spy log) and under Wine (spy_player.cpp's log), compared flow by flow.

A flow is a set of messages (creation and destruction, show and activation, ...); for each
program whose logs hold any of them, the two sequences of (posted or sent, window, message)
must be equal, runs of one repeated message counting once (a timer's ticks, a drag's moves).
Each difference that remains is explained in docs/device.md ("The device beside Wine") and in
EXPLAINED below, with the messages it may touch; any other difference fails the comparison.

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

# The differences docs/device.md ("The device beside Wine") explains, each as the flow, the
# program (None: any) and the items a difference may touch ("*": any of the flow's): a flow
# whose differences all touch those items counts as explained, with the kind and the reason.
# "fonts": what follows from the text's width in another font; "fault": a fault of the device
# found here and not yet mended.
EXPLAINED = [
    ("creation and destruction", "textview", {"WM_NCCALCSIZE", "WM_SIZE"}, "fonts",
     "the longest line fits under Wine, so the horizontal bar goes and the frame changes"),
    ("show and activation", "textview", {"WM_WINDOWPOSCHANGING", "WM_WINDOWPOSCHANGED"}, "fonts",
     "the longest line fits under Wine, so the horizontal bar goes and the frame changes"),
]


def explained(flow, name, a, b):
    """The first entry of EXPLAINED that covers every item the two sequences differ in."""
    touched = set()
    for tag, i1, i2, j1, j2 in difflib.SequenceMatcher(None, a, b, autojunk=False).get_opcodes():
        if tag != "equal":
            touched.update(item.split(" ", 2)[2] for item in a[i1:i2] + b[j1:j2])
    for entry_flow, program, items, kind, reason in EXPLAINED:
        if entry_flow == flow and program in (None, name) and ("*" in items or touched <= items):
            return kind, reason
    return None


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
        if len(parts) >= 4:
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
    different = 0
    kinds = {}
    rows = []
    for name, device_log, wine_log in triples:
        device, wine = device_events(device_log), wine_events(wine_log)
        for flow, messages in FLOWS:
            a, b = sequence(device, messages), sequence(wine, messages)
            if not a and not b:
                continue
            why = None if a == b else explained(flow, name, a, b)
            if a == b:
                status = "same"
            elif why:
                status = "%s: %s" % why
                kinds[why[0]] = kinds.get(why[0], 0) + 1
            else:
                status = "DIFFERENT"
                different += 1
            rows.append((flow, name, len(a), len(b), status))
            if a != b:
                print("--- %s, %s: device (-) and Wine (+)" % (flow, name))
                for line in difflib.unified_diff(a, b, lineterm="", n=2):
                    if not line.startswith(("---", "+++")):
                        print("  " + line)
    print("| flow | program | device | Wine | |")
    print("|---|---|---:|---:|---|")
    for row in rows:
        print("| %s | %s | %d | %d | %s |" % row)
    counted = ", ".join("%d %s" % (n, kind) for kind, n in sorted(kinds.items()))
    print("compare: %d of %d flows differ unexplained%s" % (different, len(rows),
                                                           "; explained: " + counted if counted else ""))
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
