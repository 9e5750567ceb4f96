#!/usr/bin/env python3
"""The device's constants beside the toolchain's: every object-like #define of the device's
system interface (platform/winapi.h and its parts) whose value is a number or a name, printed
by one small program built against the device's header and by the same program built against
the toolchain's <windows.h>; where both define a name the values must agree, unless the name is
in LISTED, which docs/device.md ("The device beside Wine") explains with the reference's words.

  constants.py source OUT.cpp         write the program (it includes "constants_header.h")
  constants.py compare DEVICE.txt TOOLCHAIN.txt
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

LISTED = {
    "DWLP_DLGPROC": "the handheld's 32-bit offsets of a dialog's pointers",
    "DWLP_USER": "the handheld's 32-bit offsets of a dialog's pointers",
    "QS_INPUT": "the handheld's input kinds (no raw input, touch or pointer bits)",
    "QS_ALLINPUT": "the handheld's input kinds (no raw input, touch or pointer bits)",
}

VALUE = re.compile(r"^[-+()|~&<> 0-9A-Za-z_xXuUlL]+$")


def device_names():
    headers = [ROOT / "platform/winapi.h"] + sorted((ROOT / "platform/win32").glob("*.h"))
    found = {}
    for header in headers:
        for line in header.read_text(encoding="utf-8").splitlines():
            m = re.match(r"#define ([A-Z][A-Z0-9_]*) (.+)$", line)
            if not m:
                continue
            value = re.sub(r"\s*//.*$|\s*/\*.*$", "", m.group(2)).strip()
            if not value or not VALUE.match(value) or re.search(r"\b(WINAPI|CALLBACK|struct|sizeof)\b", value):
                continue
            found.setdefault(m.group(1), value)
    # A value that is one name must name one of these constants, not a type or a call.
    def constant(name, depth=0):
        value = found.get(name)
        if value is None or depth > 8:
            return False
        if re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", value):
            return constant(value, depth + 1)
        return True
    return [name for name in found if constant(name)]


def source(out):
    lines = [
        "// Made by tests/windows/constants.py: the value of each constant the header defines.",
        '#include "constants_header.h"',
        "#include <cstdint>",
        "#include <cstdio>",
        "#include <type_traits>",
        "// A text as its characters (ASCII), so that a name and an atom compare unequal.",
        "template <typename C> void text(const char* name, const C* t) {",
        '    std::printf("%s s:", name);',
        "    for (; *t; ++t) std::putchar(static_cast<int>(*t) < 0x80 ? static_cast<int>(*t) : '?');",
        '    std::putchar(\'\\n\');',
        "}",
        "template <typename T> void show(const char* name, const T& v) {",
        "    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {",
        '        std::printf("%s %lld\\n", name, static_cast<long long>(v));',
        "    } else if constexpr (std::is_array_v<T>) {",
        "        if constexpr (sizeof(v[0]) == 2) text(name, v);",
        "    } else if constexpr (std::is_pointer_v<T>) {",
        "        const std::uintptr_t n = reinterpret_cast<std::uintptr_t>(v);",
        "        using Unit = std::remove_cv_t<std::remove_pointer_t<T>>;",
        "        if constexpr (std::is_integral_v<Unit>) {",
        "            if (sizeof(Unit) == 2 && n >= 0x10000) return text(name, v);",
        "        }",
        '        std::printf("%s %lld\\n", name, static_cast<long long>(n));',
        "    }",
        "}",
        "int main() {",
    ]
    for name in device_names():
        lines += ["#ifdef %s" % name, '    show("%s", %s);' % (name, name), "#endif"]
    lines += ["}"]
    Path(out).write_text("\n".join(lines) + "\n", encoding="utf-8")


def values(path):
    result = {}
    for line in Path(path).read_text(encoding="utf-8", errors="replace").splitlines():
        parts = line.split()
        if len(parts) == 2:
            result[parts[0]] = parts[1] if parts[1].startswith("s:") else int(parts[1])
    return result


def compare(device_path, toolchain_path):
    device, toolchain = values(device_path), values(toolchain_path)
    shared = sorted(set(device) & set(toolchain))
    differ = [n for n in shared if device[n] != toolchain[n]]
    unlisted = [n for n in differ if n not in LISTED]
    for name in differ:
        shown = [hex(v) if isinstance(v, int) else v for v in (device[name], toolchain[name])]
        print("%s %s: the device %s, the toolchain %s%s" % (
            "listed" if name in LISTED else "DIFFERENT", name, shown[0], shown[1],
            " (%s)" % LISTED[name] if name in LISTED else ""))
    stale = [n for n in LISTED if n not in differ]
    for name in stale:
        print("LISTED BUT NOT DIFFERENT %s: take it out of the list and docs/device.md" % name)
    print("constants: %d shared with the toolchain, %d differ, %d of them listed" % (
        len(shared), len(differ), len(differ) - len(unlisted)))
    return 1 if unlisted or stale else 0


def main(argv):
    if len(argv) == 2 and argv[0] == "source":
        source(argv[1])
        return 0
    if len(argv) == 3 and argv[0] == "compare":
        return compare(argv[1], argv[2])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
