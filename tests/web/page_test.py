#!/usr/bin/env python3
"""The browser build in a real browser: builds the page (scripts/web.sh, incremental), serves it
with the project's own server and drives it in headless Chromium through the DevTools protocol.

One test with a table of gestures played into navuro in real time, each checked by what the
device logs (its message log, in the page's files) and by what the canvas shows; the glide's
pace from the page's own counters at 480 x 800; replays on the virtual clock whose canvases
must equal the headless device's snapshots bit for bit; and the two bad-input pages (a broken
gesture script, a host without cross-origin isolation).

usage: page_test.py ROOT NAVURO CONTACTS  (the native programs of this build, for the snapshots)
Exit 77 (skipped) only when emscripten or Chromium cannot run here.
"""
import base64
import os
import re
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import cdp  # noqa: E402

SKIP = 77
# The messages the gestures are checked by: the label's texts, the list's notifications and
# its item heights, the index box and the soft-key menu coming and going.
SPY = ("SLN_*,STATIC:WM_SETTEXT,SLM_SETITEMHEIGHT,MessageBox:WM_CREATE,MessageBox:WM_DESTROY,"
       "#32768:WM_CREATE,#32768:WM_DESTROY")
GLIDE_STEP_MS = 20
LEAST_STEPS_A_SECOND = 45  # of the glide's 50
# The browser as the project runs it: headless, and nothing reached for on the network.
CHROMIUM_FLAGS = ["--headless", "--disable-gpu", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync"]
WINDOW = (1000, 1100)  # CSS pixels: room for a 480 x 800 screen at one pixel a pixel


def skip(why):
    print(f"skipped: {why}")
    sys.exit(SKIP)


# ---- pictures --------------------------------------------------------------------------------

def read_png(path):
    """(width, height, RGB bytes) of an 8-bit RGB or RGBA PNG without interlacing."""
    data = open(path, "rb").read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            depth, colour, interlace = body[8], body[9], body[12]
            assert depth == 8 and colour in (2, 6) and interlace == 0, "an unexpected PNG form"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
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
        rows.append(bytes(line))
        previous = line
    rgb = b"".join(rows) if channels == 3 else b"".join(
        bytes(b for i, b in enumerate(r) if i % 4 != 3) for r in rows)
    return width, height, rgb


class Frame:
    """The canvas's pixels as RGB rows."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def row(self, y, left=0, right=None):
        right = self.width if right is None else right
        return self.rgb[3 * (y * self.width + left):3 * (y * self.width + right)]

    def uniform_rows(self, colour, left, right):
        """The rows whose pixels from left to right all have the colour."""
        line = colour * (right - left)
        return [y for y in range(self.height) if self.row(y, left, right) == line]


GRAB = """(() => {
  const c = document.getElementById('screen');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  const rgb = new Uint8Array(c.width * c.height * 3);
  for (let i = 0, j = 0; i < d.length; i += 4) { rgb[j++] = d[i]; rgb[j++] = d[i + 1]; rgb[j++] = d[i + 2]; }
  let s = '';
  for (let i = 0; i < rgb.length; i += 32768) s += String.fromCharCode.apply(null, rgb.subarray(i, i + 32768));
  return [c.width, c.height, btoa(s)];
})()"""


def grab(page):
    width, height, data = page.evaluate(GRAB)
    return Frame(width, height, base64.b64decode(data))


# ---- the page --------------------------------------------------------------------------------

class Page:
    """One tab of the browser: its session, what it evaluates, the input it is given and the
    console errors it has shown."""

    def __init__(self, browser, url, touch=False):
        self.browser = browser
        target = browser.send("Target.createTarget", {"url": "about:blank"})
        self.session = browser.send("Target.attachToTarget", {"targetId": target["targetId"],
                                                              "flatten": True})["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.send(domain + ".enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": WINDOW[0], "height": WINDOW[1], "deviceScaleFactor": 1, "mobile": False})
        if touch:
            self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.send("Page.navigate", {"url": url})
        browser.wait_event("Page.loadEventFired", session=self.session)
        self.problems = []

    def send(self, method, params=None):
        return self.browser.send(method, params, session=self.session)

    def evaluate(self, expression):
        return self.browser.evaluate(expression, self.session)

    def wait_for(self, expression, timeout=30.0):
        """The first truthy value of the expression, polled."""
        end = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > end:
                raise TimeoutError(f"still false after {timeout} s: {expression}")
            time.sleep(0.05)

    def errors(self):
        """Console errors and uncaught exceptions so far."""
        for e in self.browser.take_events("Runtime.consoleAPICalled", self.session):
            if e["type"] == "error":
                self.problems.append(" ".join(str(a.get("value", a.get("description"))) for a in e["args"]))
        for e in self.browser.take_events("Runtime.exceptionThrown", self.session):
            details = e["exceptionDetails"]
            self.problems.append(details.get("exception", {}).get("description", details["text"]))
        for e in self.browser.take_events("Log.entryAdded", self.session):
            if e["entry"]["level"] == "error":
                self.problems.append(e["entry"]["text"])
        return self.problems

    def mouse(self, kind, x, y):
        """The left button at page coordinates: kind pressed, moved or released."""
        self.send("Input.dispatchMouseEvent", {"type": "mouse" + kind.capitalize(), "x": x, "y": y,
                                               "button": "left", "clickCount": 1,
                                               "buttons": 0 if kind == "released" else 1})

    def touch(self, kind, x, y):
        """One finger at page coordinates: kind start, move or end."""
        points = [] if kind == "end" else [{"x": x, "y": y, "id": 1}]
        self.send("Input.dispatchTouchEvent", {"type": "touch" + kind.capitalize(), "touchPoints": points})

    def key(self, key, code):
        """A key pressed and let go, as the DOM names it, with its Windows key code."""
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": key,
                                                 "windowsVirtualKeyCode": code})


class Session:
    """A page of the program, with the device's message log and the canvas's place."""

    def __init__(self, browser, query, touch=False, base=None):
        self.page = Page(browser, base + "?" + urllib.parse.urlencode(query), touch)
        self.seen = 0  # lines of the log read so far
        self.unread = []  # lines read but not yet past a wait's match
        self.page.wait_for("window.swipeDevice && (swipeDevice.presented > 0 || swipeDevice.ended)", 60)
        self.box = self.page.evaluate(
            "(() => { const c = document.getElementById('screen'), r = c.getBoundingClientRect();"
            " return [r.left, r.top, r.width / c.width]; })()")

    def at(self, x, y):
        """Page coordinates of a screen pixel's centre."""
        left, top, scale = self.box
        return left + (x + 0.5) * scale, top + (y + 0.5) * scale

    def log(self):
        """The log's whole lines so far (a line being written is left for the next read)."""
        text = self.page.evaluate(
            "(() => { try { return Module.FS.readFile('/spy.log', {encoding: 'utf8'}); } catch (e) { return ''; } })()")
        return text.split("\n")[:-1]

    def new_lines(self):
        lines = self.log()
        fresh, self.seen = lines[self.seen:], len(lines)
        return [line for line in fresh if line.strip() and not line.startswith("#")]

    def drain(self):
        """Forgets what the log says so far: a gesture's checks see only what follows it."""
        self.new_lines()
        self.unread = []

    def wait_log(self, pattern, timeout=10.0):
        """The first line from here on that matches, and the lines up to it; TimeoutError when
        none comes. The lines after it are left for the next wait."""
        end = time.monotonic() + timeout
        while True:
            self.unread += self.new_lines()
            for i, line in enumerate(self.unread):
                if re.search(pattern, line):
                    upto, self.unread = self.unread[:i + 1], self.unread[i + 1:]
                    return line, upto
            if time.monotonic() > end:
                raise TimeoutError(f"no log line like {pattern!r}; saw {self.unread[-8:]}")
            time.sleep(0.05)

    def press(self, x, y):
        self.page.mouse("pressed", *self.at(x, y))

    def move(self, x, y):
        self.page.mouse("moved", *self.at(x, y))

    def release(self, x, y):
        self.page.mouse("released", *self.at(x, y))

    def finger(self, kind, x, y):
        self.page.touch(kind, *self.at(x, y))

    def stroke(self, x1, y1, x2, y2, ms, steps, finger=False):
        """Moves from x1 y1 to x2 y2 in steps over ms milliseconds, pressed all along."""
        for i in range(1, steps + 1):
            time.sleep(ms / steps / 1000)
            x, y = x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps
            if finger:
                self.finger("move", x, y)
            else:
                self.move(x, y)


def log_time(line):
    return int(line.split()[0])


# ---- the gestures ------------------------------------------------------------------------------
# Each takes the session and the frame before it, and raises AssertionError with what went wrong.

DRAG_PX = 40


def drag(s, before):
    """A slow drag, held still: the rows follow the finger pixel for pixel."""
    s.press(120, 250)
    s.stroke(120, 250, 120, 250 - DRAG_PX, ms=400, steps=20)
    time.sleep(0.3)
    after = grab(s.page)
    s.release(120, 250 - DRAG_PX)
    changed = [y for y in range(before.height) if before.row(y) != after.row(y)]
    assert changed, "the drag changed nothing on the screen"
    # Within the rows that changed, each is the one the finger pulled up by the drag's length
    # (but the item under the finger, which shows itself pressed): no other shift matches as
    # many rows.
    top, bottom = changed[0], changed[-1] + 1
    lx, rx = before.width // 4, 3 * before.width // 4

    def matching(shift):
        return sum(1 for y in range(top, bottom - shift) if after.row(y, lx, rx) == before.row(y + shift, lx, rx))
    best = max(range(1, 2 * DRAG_PX), key=matching)
    assert best == DRAG_PX and matching(best) >= 0.75 * (bottom - top - DRAG_PX), \
        f"rows {top}..{bottom} moved by {best} px ({matching(best)} rows), not with the finger's {DRAG_PX}"
    time.sleep(1.0)  # the list settles on a whole row after the release


def flick(s, before, initial):
    """A flick: "scrolling" while it glides, the top index at rest, a whole row at the top."""
    s.press(120, 250)
    s.stroke(120, 250, 120, 130, ms=100, steps=10)
    s.release(120, 130)
    s.wait_log(r'WM_SETTEXT .*lp="scrolling"')
    end, lines = s.wait_log(r'WM_SETTEXT .*lp="\d+"', timeout=15)
    assert any("SLN_SCROLLEND" in line for line in lines), f"the label changed without the glide's end: {lines}"
    time.sleep(0.3)
    rested = grab(s.page)
    # The separators: the one colour of which the first frame has single full rows (one a
    # row) across the list; at rest they are where they were at the top, so a whole row is.
    lx, rx = initial.width // 4, 3 * initial.width // 4
    for y in range(initial.height - 1):
        colour = initial.row(y, lx, lx + 1)
        lines_of = initial.uniform_rows(colour, lx, rx)
        singles = [r for r in lines_of if r - 1 not in lines_of and r + 1 not in lines_of]
        if len(singles) >= 3 and len(singles) == len(lines_of):
            break
    else:
        raise AssertionError("no row separators in the first frame")
    at_rest = rested.uniform_rows(colour, lx, rx)
    assert at_rest == singles, f"the glide rested between rows: separators at {at_rest}, a whole row puts them at {singles}"
    return int(re.search(r'lp="(\d+)"', end).group(1))


def tap(s, before):
    """A tap: the item under it expands to three rows' height."""
    s.press(120, 60)
    time.sleep(0.05)
    s.release(120, 60)
    line, _ = s.wait_log(r"SLM_SETITEMHEIGHT wp=\d+ lp=\d+")
    time.sleep(0.3)
    assert (grab(s.page)).rgb != before.rgb, "the item expanded without a change on the screen"


def hold(s, before):
    """A hold: the index box comes; Enter (a key) closes it."""
    s.press(120, 150)
    s.wait_log(r'MessageBox .*WM_CREATE', timeout=5)
    time.sleep(0.3)
    s.release(120, 150)
    time.sleep(0.3)
    assert grab(s.page).rgb != before.rgb, "the index box is not on the screen"
    s.page.key("Enter", 13)
    s.wait_log(r'MessageBox .*WM_DESTROY', timeout=5)


def soft_key(s, before):
    """The page's soft-key button opens the menu; Escape closes it."""
    s.page.evaluate("document.getElementById('softkey2').click()")
    s.wait_log(r'#32768 .*WM_CREATE', timeout=5)
    s.page.key("Escape", 27)
    s.wait_log(r'#32768 .*WM_DESTROY', timeout=5)


# ---- the parts of the test ---------------------------------------------------------------------

def gestures(browser, base):
    s = Session(browser, {"program": "navuro", "spy": SPY}, base=base)
    s.wait_log(r'WM_SETTEXT .*lp="0"')  # the label's first text: the list is up
    time.sleep(0.3)
    initial = grab(s.page)
    table = [
        ("a drag moves the rows", drag),
        ("a flick glides, reads \"scrolling\", then the top index, and rests on a whole row",
         lambda s, before: flick(s, before, initial)),
        ("a tap expands an item", tap),
        ("a hold shows the index box, a key closes it", hold),
        ("the page's soft key opens the menu, a key closes it", soft_key),
    ]
    for name, gesture in table:
        s.drain()
        gesture(s, grab(s.page))
        print(f"ok: {name}")
    assert not s.page.errors(), f"console errors: {s.page.errors()}"


def contacts_by_finger(browser, base):
    """The contacts example with a finger (touch events): a flick glides, a tap opens the
    person's details, a hold offers Delete."""
    s = Session(browser, {"program": "contacts", "spy": SPY}, touch=True, base=base)
    time.sleep(0.5)
    s.finger("start", 120, 250)
    s.stroke(120, 250, 120, 130, ms=100, steps=10, finger=True)
    s.finger("end", 120, 130)
    s.wait_log(r"SLN_SCROLLSTART")
    s.wait_log(r"SLN_SCROLLEND", timeout=15)
    print("ok: contacts: a finger's flick glides")
    time.sleep(0.3)
    s.drain()
    s.finger("start", 120, 120)
    time.sleep(0.05)
    s.finger("end", 120, 120)
    line, _ = s.wait_log(r'MessageBox "[^"]+" WM_CREATE')
    s.page.key("Enter", 13)
    s.wait_log(r"MessageBox .*WM_DESTROY")
    print(f"ok: contacts: a finger's tap opens {line.split(chr(34))[1]}")
    s.finger("start", 120, 150)
    s.wait_log(r"#32768 .*WM_CREATE", timeout=5)
    s.finger("end", 120, 150)
    print("ok: contacts: a finger's hold offers Delete")
    assert not s.page.errors(), f"console errors: {s.page.errors()}"


def glide_pace(browser, base):
    """The page's counters in a glide at 480 x 800: the steps presented in each whole second."""
    s = Session(browser, {"program": "navuro", "screen": "480x800", "dpi": "192", "spy": SPY}, base=base)
    s.wait_log(r'WM_SETTEXT .*lp="0"')
    time.sleep(0.5)
    s.press(240, 600)
    s.stroke(240, 600, 240, 300, ms=100, steps=10)
    s.release(240, 300)
    start, _ = s.wait_log(r"SLN_SCROLLSTART")
    end, _ = s.wait_log(r"SLN_SCROLLEND", timeout=15)
    t0, t1 = log_time(start), log_time(end)
    times = s.page.evaluate("swipeDevice.frameTimes")
    seconds = [sum(1 for t in times if t0 + k * 1000 <= t < t0 + (k + 1) * 1000)
               for k in range((t1 - t0) // 1000)]
    assert seconds, f"the glide lasted {t1 - t0} ms, less than a second"
    print(f"ok: glide steps presented each second at 480x800: {seconds} (of {1000 // GLIDE_STEP_MS})")
    assert min(seconds) >= LEAST_STEPS_A_SECOND, f"fewer than {LEAST_STEPS_A_SECOND} steps a second were presented"
    assert not s.page.errors(), f"console errors: {s.page.errors()}"


# Replays on the virtual clock: the canvas at the end against the device's --snapshot.
REPLAYS = [
    ("navuro", "mid-glide", "wait 500\ndrag 120 250 120 130 120\nwait 300\nquit\n", []),
    ("navuro", "index box at 480x800", "wait 500\ndown 240 200\nwait 1200\nup 240 200\nwait 500\nquit\n",
     ["--screen", "480x800", "--dpi", "192"]),
    ("contacts", "the example's screenshot", None, []),
]


def replays(browser, base, root, programs, work):
    for program, name, script, flags in REPLAYS:
        if script is None:
            script = open(os.path.join(root, "examples/contacts/screenshot.txt")).read()
        open(os.path.join(work, "replay"), "w").write(script)
        snapshot = os.path.join(work, "native.png")
        subprocess.run([programs[program], "--replay", "replay", "--snapshot", snapshot, *flags],
                       cwd=work, check=True, stdout=subprocess.DEVNULL)
        query = {"program": program, "replay": script}
        if flags:
            query.update(screen=flags[1], dpi=flags[3])
        page = Page(browser, base + "?" + urllib.parse.urlencode(query))
        code = page.wait_for("window.swipeDevice && swipeDevice.ended && String(swipeDevice.exitCode)", 120)
        assert code == "0", f"{program} ended with exit code {code}"
        web = grab(page)
        width, height, native = read_png(snapshot)
        assert (web.width, web.height) == (width, height), f"{name}: the canvas is {web.width}x{web.height}"
        if web.rgb != native:
            differ = [y for y in range(height) if web.row(y) != native[3 * y * width:3 * (y + 1) * width]]
            raise AssertionError(f"{program}, {name}: the canvas differs from the device's snapshot "
                                 f"in rows {differ[0]}..{differ[-1]}")
        assert not page.errors(), f"console errors: {page.errors()}"
        print(f"ok: replay of {program}, {name}: the canvas equals the headless device's snapshot")


def bad_input(browser, base, bare, programs, work):
    # A broken script: the page says what the device says.
    script = "wait 500\nfling 10 10\n"
    open(os.path.join(work, "replay"), "w").write(script)
    native = subprocess.run([programs["navuro"], "--replay", "replay"], cwd=work, capture_output=True,
                            text=True)
    assert native.returncode == 2, native
    page = Page(browser, base + "?" + urllib.parse.urlencode({"program": "navuro", "replay": script}))
    page.wait_for("window.swipeDevice && swipeDevice.ended", 60)
    shown = page.evaluate("document.getElementById('status').textContent")
    assert shown == native.stderr.strip(), f"the page says {shown!r}, the device {native.stderr.strip()!r}"
    print(f"ok: a broken script shows the device's own message: {shown}")
    # A host without the isolation headers: one line, no program.
    page = Page(browser, bare)
    shown = page.wait_for("document.getElementById('status').textContent", 30)
    assert "Cross-Origin-Opener-Policy" in shown and not page.evaluate("swipeDevice.started"), shown
    print(f"ok: a host without isolation gets one line: {shown}")
    assert not page.errors(), f"console errors: {page.errors()}"


def serve(root, site, *flags):
    """The project's server on a free port; returns it and its address."""
    server = subprocess.Popen([sys.executable, os.path.join(root, "scripts/web_serve.py"), "--port", "0",
                               "--quiet", *flags, site], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    match = re.search(r"(http://127\.0\.0\.1:\d+/)", line)
    if not match:
        server.kill()
        raise RuntimeError(f"the server did not start: {line!r}")
    return server, match.group(1)


def run(root, binary, programs, work):
    site = os.environ.get("SWIPELIST_WEB_BUILD", os.path.join(root, "build-web")) + "/site"
    server, base = serve(root, site)
    bare_server, bare = serve(root, site, "--no-isolation")
    try:
        with cdp.Browser(binary, CHROMIUM_FLAGS, os.path.join(work, "browser.log")) as browser:
            try:
                browser.send("Browser.getVersion")
            except cdp.CdpError as e:
                skip(f"{binary} cannot run here: {e}")
            gestures(browser, base)
            contacts_by_finger(browser, base)
            glide_pace(browser, base)
            replays(browser, base, root, programs, work)
            bad_input(browser, base, bare, programs, work)
    finally:
        for s in (server, bare_server):
            s.kill()
            s.wait()


def main():
    root, navuro, contacts = (os.path.abspath(a) for a in sys.argv[1:4])
    # Debian's chromium, the browser people use; its headless shell where only that is there.
    binary = cdp.find_browser(("chromium", cdp.HEADLESS_SHELL))
    if not binary:
        skip("no Chromium (Debian's chromium) to run the page in")
    try:
        subprocess.run(["emcc", "--version"], check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        skip("emscripten (Debian's emscripten) cannot run here")
    if subprocess.run([os.path.join(root, "scripts/web.sh")]).returncode != 0:
        print("FAILED: scripts/web.sh did not build the page")
        sys.exit(1)
    with tempfile.TemporaryDirectory(prefix="web-test-") as work:
        try:
            run(root, binary, {"navuro": navuro, "contacts": contacts}, work)
        except (AssertionError, TimeoutError, cdp.CdpError) as e:
            print(f"FAILED: {e}")
            sys.exit(1)
    print("the page passed every check")


if __name__ == "__main__":
    main()
