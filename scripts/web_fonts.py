#!/usr/bin/env python3
"""The page's fonts: the two faces navuro and the contacts example draw with (DejaVu Sans for
the device's Latin faces, IPA's proportional gothic for the Japanese ones), cut down to the
characters the programs' sources hold, and the table the device's file-name font lookup reads.

usage: web_fonts.py --out DIR --dejavu FILE --ipa FILE --hinter FILE... < NUL-separated paths

The device draws with FreeType's auto-hinter, which measures each script of a face on
characters of its own (its blue zones and standard stems); those characters are kept too, read
from the auto-hinter's sources (--hinter), or the kept glyphs would be hinted differently.
Outlines and metrics are kept as they are, so the kept glyphs rasterise to the same pixels as
the whole fonts'. The IPA font's licence lets a changed font be passed on only under another
name, so the subset is renamed and its licence, and how to put the original back, go beside it.
"""
import argparse
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The renamed family of the IPA subset, and the file names the table gives.
GOTHIC_FAMILY = "Device Gothic P"
GOTHIC_FILE = "device-gothic-p.ttf"
DEJAVU_FILE = "dejavu-sans.ttf"
IPA_COPYRIGHT = "/usr/share/doc/fonts-ipafont-gothic/copyright"
DEJAVU_COPYRIGHT = "/usr/share/doc/fonts-dejavu-core/copyright"


def characters(paths):
    """Printable ASCII and Latin-1, and every other character the texts hold."""
    chars = {c for c in range(0x20, 0x7F)} | {c for c in range(0xA0, 0x100)}
    for path in paths:
        text = pathlib.Path(path).read_text(encoding="utf-8", errors="ignore")
        chars.update(ord(c) for c in text if ord(c) >= 0x80)
    chars.update((0x2026, 0x30FB, 0xFFFD))  # the ellipsis, and the stand-ins of conversions
    return chars


def cut(source, unicodes):
    options = subset.Options()
    options.layout_features = []  # the device lays out text itself, with no shaping
    options.hinting = True
    options.notdef_outline = True  # the missing-glyph box is drawn for unknown characters
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.recalc_bounds = False
    options.recalc_timestamp = False
    options.prune_unicode_ranges = False
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    for tag in ("GSUB", "GPOS", "GDEF", "kern", "MATH", "FFTM"):
        if tag in font:
            del font[tag]
    return font


def rename(font, family):
    """Every name record that names the family gets the new name."""
    postscript = family.replace(" ", "")
    for record in font["name"].names:
        if record.nameID in (1, 4, 16, 21):
            record.string = family
        elif record.nameID == 3:
            record.string = family + " (subset)"
        elif record.nameID == 6:
            record.string = postscript


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--dejavu", required=True)
    parser.add_argument("--ipa", required=True)
    parser.add_argument("--hinter", action="append", default=[])
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    texts = [p for p in sys.stdin.buffer.read().decode().split("\0") if p]
    unicodes = characters(texts + args.hinter)

    dejavu = cut(args.dejavu, unicodes)
    dejavu.save(out / DEJAVU_FILE)
    gothic = cut(args.ipa, unicodes)
    rename(gothic, GOTHIC_FAMILY)
    gothic.save(out / GOTHIC_FILE)

    # FILE, the family it stands for, Japanese, bold, italic (platform/engine/font_match_files.cpp).
    (out / "faces.txt").write_text(
        "# The page's fonts for the device's lookup by file name.\n"
        f"{DEJAVU_FILE}\tDejaVu Sans\t0\t0\t0\n"
        f"{GOTHIC_FILE}\tIPAPGothic\t1\t0\t0\n", encoding="utf-8")
    (out / "README.txt").write_text(
        f"{DEJAVU_FILE} holds the glyphs of DejaVu Sans (Debian's fonts-dejavu-core) that the\n"
        "page's programs draw; its licence is LICENSE-DejaVu.txt.\n\n"
        f"{GOTHIC_FILE} (\"{GOTHIC_FAMILY}\") is a Derived Program of IPAPGothic, IPA Font\n"
        "version 003.03 (Debian's fonts-ipafont-gothic): the same glyphs, outlines and hinting,\n"
        "cut down to the characters the page's programs draw, and renamed as the licence asks.\n"
        "It is licensed under the IPA Font License Agreement v1.0 (LICENSE-IPA.txt). To use the\n"
        f"original instead, copy ipagp.ttf from the IPA fonts over {GOTHIC_FILE}: the device finds\n"
        "its fonts by these file names (faces.txt).\n", encoding="utf-8")
    for name, path in (("LICENSE-IPA.txt", IPA_COPYRIGHT), ("LICENSE-DejaVu.txt", DEJAVU_COPYRIGHT)):
        text = pathlib.Path(path).read_text(encoding="utf-8") if pathlib.Path(path).exists() else \
            "See the licence of the font's Debian package.\n"
        (out / name).write_text(text, encoding="utf-8")
    sizes = ", ".join(f"{p.name} {p.stat().st_size // 1024} KiB" for p in sorted(out.glob("*.ttf")))
    print(f"web_fonts.py: {len(unicodes)} characters kept: {sizes}", file=sys.stderr)


if __name__ == "__main__":
    main()
