#!/usr/bin/env python3
"""The device's public headers as C and as C++: each header compiles alone as C99, C11, C++17
and C++20 (with a 2-byte wchar_t, as the win32 target builds, and without it) under the
project's warning flags; a C++-only construct used from C fails to compile; and every public
record has the same size and field offsets compiled as C as compiled as C++.
Usage: check_headers.py ROOT CC CXX [CLANG CLANG++]"""
import concurrent.futures
import glob
import os
import re
import subprocess
import sys
import tempfile

ROOT, CC, CXX = sys.argv[1:4]
EXTRA = sys.argv[4:6]  # a second compiler pair, C and C++ standards checked once each
FLAGS = ["-Wall", "-Wextra", "-Wno-unused-parameter", "-Wno-missing-field-initializers", "-Werror"]
INCLUDES = ["-I", ROOT, "-I", os.path.join(ROOT, "platform", "sdk")]
STANDARDS = [("c99", False), ("c11", False), ("c++17", True), ("c++20", True)]


def public_headers():
    names = ["platform/winapi.h", "platform/device.h", "control/swipelist.h"]
    for pattern in ["platform/win32/*.h", "platform/sdk/*.h", "platform/crt/*.h"]:
        names += sorted(os.path.relpath(p, ROOT) for p in glob.glob(os.path.join(ROOT, pattern))
                        if not p.endswith("_internal.h"))
    return names


def compile_source(compiler, cplusplus, std, short_wchar, source, output=None, extra=()):
    command = [compiler, "-std=" + std, "-x", "c++" if cplusplus else "c"] + FLAGS + INCLUDES
    command += ["-fshort-wchar"] if short_wchar else []
    command += list(extra)
    command += ["-o", output, "-"] if output else ["-fsyntax-only", "-"]
    result = subprocess.run(command, input=source, capture_output=True, text=True)
    return result.returncode == 0, result.stderr


def table():
    cases = []
    for header in public_headers():
        for std, cplusplus in STANDARDS:
            for short_wchar in (True, False):
                cases.append((CC if not cplusplus else CXX, cplusplus, std, short_wchar, header))
        if EXTRA:
            cases.append((EXTRA[0], False, "c11", True, header))
            cases.append((EXTRA[1], True, "c++20", True, header))
    return cases


# Constructs that C++ has and C lacks, used from C: each must fail to compile there, for the
# reason given (a piece of the compiler's message), never compile to something else.
MUST_FAIL = [
    ("ARRAYSIZE of a pointer", "c11", "#include <windows.h>\nint *p; unsigned long n = ARRAYSIZE(p);\n", "not_an_array"),
    ("_countof of a pointer", "c99", "#include <windows.h>\nvoid f(WCHAR *s) { (void)_countof(s); }\n", "not_an_array"),
    ("the device's C++ interface", "c11", "#include <platform/device.h>\nint f(void) { return dev::running(); }\n", "dev"),
    ("ARRAYSIZE of a pointer", "c++20", "#include <windows.h>\nint *p; unsigned long n = ARRAYSIZE(p);\n", "deviceArraySize_"),
]
# ... and their legitimate uses compile in both.
MUST_PASS = [
    ("ARRAYSIZE of an array", "#include <windows.h>\nint a[7]; char check[ARRAYSIZE(a) == 7 ? 1 : -1];\n"),
]


def negative_cases():
    cases = []
    for name, std, source, reason in MUST_FAIL:
        cplusplus = std.startswith("c++")
        cases.append((name, CXX if cplusplus else CC, cplusplus, std, source, reason))
    for name, source in MUST_PASS:
        cases.append((name, CC, False, "c11", source, None))
        cases.append((name, CXX, True, "c++20", source, None))
    return cases


# ---- the layout of every public record -------------------------------------------------------

RECORD = re.compile(r"^typedef (struct|union) (\w+) \{[ \t]*\n(.*?)^\} (\w+)", re.S | re.M)
ONE_LINE_RECORD = re.compile(r"^typedef (struct|union) (\w+) \{([^}\n]*)\} (\w+)", re.M)


def fields(body):
    """The member paths of a record body whose offsets C can take, and the record's nested
    named members; bit-fields are left to the record's size."""
    paths, depth, prefix = [], 0, []
    for raw in body.split("\n"):
        line = re.sub(r"//.*", "", raw).strip()
        if not line:
            continue
        if re.match(r"^(struct|union)\b[^;]*\{$", line):
            depth += 1
            prefix.append(None)
            continue
        closing = re.match(r"^\}\s*(\w*)\s*;$", line)
        if closing:
            depth -= 1
            prefix.pop()
            if closing.group(1):
                paths.append(".".join(p for p in prefix if p) + ("." if any(prefix) else "") + closing.group(1))
            continue
        if not line.endswith(";") or ":" in line:
            continue
        line = line[:-1]
        pointer_to_function = re.search(r"\(\s*\w*\s*\*\s*(\w+)\s*\)\s*\(", line)
        if pointer_to_function:
            names = [pointer_to_function.group(1)]
        else:
            declarators = line.split(",")
            first = re.match(r"^(?:const\s+|volatile\s+|unsigned\s+|signed\s+|struct\s+|union\s+)*\w+[\s*]*(.*)$", declarators[0].strip())
            declarators[0] = first.group(1) if first else declarators[0]
            names = [re.match(r"^[\s*]*(\w+)", d).group(1) for d in declarators if re.match(r"^[\s*]*(\w+)", d)]
        scope = ".".join(p for p in prefix if p)
        if depth > 0 and any(p is None for p in prefix):
            scope = ""  # members of an anonymous part are the record's own
        paths += [(scope + "." if scope else "") + n for n in names]
    return paths


def layout_source():
    records = []
    for header in public_headers():
        if header.startswith("platform/sdk/") or header == "platform/device.h":
            continue
        text = open(os.path.join(ROOT, header)).read()
        for match in list(RECORD.finditer(text)) + list(ONE_LINE_RECORD.finditer(text)):
            records.append((match.group(4), fields(match.group(3).replace(";", ";\n"))))
    lines = ["#include <platform/winapi.h>", "#include <control/swipelist.h>", "#include <stdio.h>",
             "#include <stddef.h>", "int main(void) {"]
    for name, paths in records:
        lines.append(f'    printf("{name} %zu\\n", sizeof({name}));')
        for path in paths:
            lines.append(f'    printf("{name}.{path} %zu\\n", offsetof({name}, {path}));')
    lines += ["    return 0;", "}"]
    return "\n".join(lines) + "\n", len(records)


def run_layout(directory, compiler, cplusplus, std, short_wchar, source):
    binary = os.path.join(directory, f"layout-{'cxx' if cplusplus else 'c'}-{std}-{int(short_wchar)}")
    ok, errors = compile_source(compiler, cplusplus, std, short_wchar, source, binary)
    if not ok:
        return None, errors
    return subprocess.run([binary], capture_output=True, text=True, check=True).stdout, ""


def main():
    failures = []
    jobs = min(4, os.cpu_count() or 2)
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        compiled = {case: pool.submit(compile_source, case[0], case[1], case[2], case[3], f'#include "{case[4]}"\n')
                    for case in table()}
        negative = {case: pool.submit(compile_source, case[1], case[2], case[3], True, case[4])
                    for case in negative_cases()}
        for (compiler, cplusplus, std, short_wchar, header), future in compiled.items():
            ok, errors = future.result()
            if not ok:
                failures.append(f"{header} as {std} ({os.path.basename(compiler)}"
                                f"{', -fshort-wchar' if short_wchar else ''}) does not compile:\n{errors}")
        for (name, compiler, cplusplus, std, source, reason), future in negative.items():
            ok, errors = future.result()
            if reason is None and not ok:
                failures.append(f"{name} as {std} fails, it must compile:\n{errors}")
            elif reason is not None and (ok or reason not in errors):
                failures.append(f"{name} as {std} must fail on '{reason}', it "
                                f"{'compiles' if ok else 'fails otherwise'}:\n{errors}")
        # The library is C++ with a 4-byte wchar_t: every program's view must be the library's.
        source, count = layout_source()
        with tempfile.TemporaryDirectory() as directory:
            views = {(cplusplus, short_wchar): pool.submit(run_layout, directory, CXX if cplusplus else CC,
                                                           cplusplus, "c++20" if cplusplus else "c11",
                                                           short_wchar, source)
                     for cplusplus in (True, False) for short_wchar in (True, False)}
            library, _ = views[(True, False)].result()
            for (cplusplus, short_wchar), future in views.items():
                out, errors = future.result()
                what = f"{'C++' if cplusplus else 'C'}{' with -fshort-wchar' if short_wchar else ''}"
                if out is None:
                    failures.append(f"the layout program does not compile as {what}:\n{errors}")
                elif library is not None and out != library:
                    diff = [f"  {a}   (the library: {b})" for a, b in zip(out.splitlines(), library.splitlines()) if a != b]
                    failures.append(f"records differ as {what}:\n" + "\n".join(diff))
    for failure in failures:
        print(failure, file=sys.stderr)
    cases = len(table()) + len(negative_cases())
    print(f"{cases} compilations; {count} records laid out alike in C and C++: "
          f"{'all hold' if not failures else str(len(failures)) + ' failed'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
