#!/usr/bin/env python3
"""Plays a recording in headless Chromium and captures the page at chosen times of its play.

usage: browser_capture.py RECORDING WIDTH HEIGHT TIMES_FILE OUT_DIR

The page shows the recording (GIF or WebP) at one pixel a pixel. Chromium's headless shell runs
under begin-frame control: a frame is drawn only when asked, at the time given, and the image's
animation moves on those times alone, so the captures are the same on any machine however slow.
TIMES_FILE holds one time a line, in ms since the animation began; OUT_DIR/capture-N.png is
the page at the Nth. Exit code 77, after a line saying why, when the headless shell is missing.
"""

import base64
import os
import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
import cdp  # noqa: E402

SKIP = 77
# Frame times are the browser's own clock (the system's monotonic one): the animation's start
# is registered on it when the image first shows, so the times given begin safely after now.
AHEAD_MS = 60000


def main(argv):
    if len(argv) != 6:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    recording, width, height, times_file, out_dir = argv[1], int(argv[2]), int(argv[3]), argv[4], argv[5]
    browser = cdp.find_browser((cdp.HEADLESS_SHELL,))
    if not browser:
        print("skipped: no %s (Debian's chromium-headless-shell), which alone takes begin-frame control"
              % cdp.HEADLESS_SHELL)
        return SKIP
    times = [float(line) for line in pathlib.Path(times_file).read_text().split()]
    out = pathlib.Path(out_dir).resolve()
    out.mkdir(parents=True, exist_ok=True)
    page = out / "page.html"
    page.write_text('<!doctype html><html><body style="margin:0;background:#f0f">'
                    '<img id="recording" src="%s"></body></html>' % pathlib.Path(recording).resolve().as_uri())
    args = ["--enable-begin-frame-control", "--run-all-compositor-stages-before-draw",
            "--force-color-profile=srgb", "--hide-scrollbars", "--window-size=%d,%d" % (width, height)]
    with cdp.Browser(browser, args, log_path=str(out / "browser.log")) as chromium:
        session = chromium.open_page(page.as_uri(), width, height, begin_frame_control=True)
        chromium.evaluate("document.getElementById('recording').decode().then(() => true)", session,
                          await_promise=True)
        start = time.monotonic() * 1000 + AHEAD_MS

        def frame_at(ms, screenshot):
            params = {"frameTimeTicks": start + ms, "interval": 1}
            if screenshot:
                params["screenshot"] = {"format": "png"}
            return chromium.send("HeadlessExperimental.beginFrame", params, session=session)

        frame_at(0, False)  # the animation begins with the first frame drawn
        previous = None
        for index, ms in enumerate(times):
            shot = frame_at(ms, True).get("screenshotData")
            # A frame with nothing new to draw may come without a picture: the last one stands.
            data = base64.b64decode(shot) if shot else previous
            if data is None:
                print("the browser drew no picture at %g ms" % ms, file=sys.stderr)
                return 1
            (out / ("capture-%d.png" % index)).write_bytes(data)
            previous = data
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
