"""A small client of a Chromium browser's DevTools protocol, for tests that look at pages.

The browser is spoken to over --remote-debugging-pipe (messages of JSON, each ended by a NUL
byte, on the browser's descriptors 3 and 4): no port to choose, nothing another test can reach,
and nothing but Python's own library. Chromium's headless shell (Debian's
chromium-headless-shell) also takes begin-frame control, so a test says at what time each
frame is drawn and the page's animations run on that time only.
"""

import fcntl
import json
import os
import shutil
import subprocess
import tempfile

# Where Debian puts the browsers, in the order they are tried.
HEADLESS_SHELL = "chromium-headless-shell"
BROWSERS = (HEADLESS_SHELL, "chromium")


def find_browser(names=BROWSERS):
    """The path of the first of the browsers installed, or None."""
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    return None


class CdpError(RuntimeError):
    pass


class Browser:
    """A browser process and its DevTools pipe. Use as a context manager: the browser and its
    profile folder go when the block ends."""

    def __init__(self, binary, args=(), log_path=None):
        self.profile = tempfile.mkdtemp(prefix="cdp-profile-")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()

        def on_descriptors_3_and_4():
            # The browser reads commands from 3 and writes answers to 4. Copied above 9 first,
            # so that neither end is already 3 or 4.
            read_end = fcntl.fcntl(to_browser_read, fcntl.F_DUPFD, 10)
            write_end = fcntl.fcntl(from_browser_write, fcntl.F_DUPFD, 10)
            os.dup2(read_end, 3)
            os.dup2(write_end, 4)
            os.set_inheritable(3, True)
            os.set_inheritable(4, True)

        log = open(log_path or os.devnull, "wb")
        command = [binary, "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
                   "--no-first-run", "--no-default-browser-check"]
        if os.geteuid() == 0:
            command.append("--no-sandbox")  # the browser's sandbox refuses to run as root
        self.process = subprocess.Popen(command + list(args) + ["about:blank"], stdin=subprocess.DEVNULL,
                                        stdout=log, stderr=log, close_fds=False,
                                        preexec_fn=on_descriptors_3_and_4)
        log.close()
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self._events = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("Browser.close")
            except CdpError:
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise CdpError("the browser closed its DevTools pipe (exit code %s)" % self.process.poll())
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=None):
        """Sends a command and returns its result; events that come meanwhile are kept."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._read_message()
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise CdpError("%s: %s" % (method, answer["error"].get("message", answer["error"])))
                return answer.get("result", {})
            if "method" in answer:
                self._events.append(answer)

    def wait_event(self, method, session=None):
        """The parameters of the first event of that name (kept or still to come)."""
        while True:
            for i, event in enumerate(self._events):
                if event["method"] == method and (session is None or event.get("sessionId") == session):
                    del self._events[i]
                    return event.get("params", {})
            answer = self._read_message()
            if "method" in answer:
                self._events.append(answer)

    def take_events(self, method, session=None):
        """The parameters of the events of that name kept so far, which are then let go."""
        taken = [e for e in self._events if e["method"] == method and
                 (session is None or e.get("sessionId") == session)]
        self._events = [e for e in self._events if e not in taken]
        return [e.get("params", {}) for e in taken]

    def open_page(self, url, width, height, begin_frame_control=False):
        """A new page of width x height CSS pixels at one device pixel each, loaded; returns
        its session for send()."""
        target = self.send("Target.createTarget", {"url": "about:blank", "width": width, "height": height,
                                                   "enableBeginFrameControl": begin_frame_control})
        session = self.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True})["sessionId"]
        self.send("Page.enable", session=session)
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False}, session=session)
        self.send("Page.navigate", {"url": url}, session=session)
        self.wait_event("Page.loadEventFired", session=session)
        return session

    def evaluate(self, expression, session, await_promise=False):
        """The value of a JavaScript expression in the page; a thrown exception is a CdpError."""
        result = self.send("Runtime.evaluate", {"expression": expression, "awaitPromise": await_promise,
                                                "returnByValue": True}, session=session)
        if "exceptionDetails" in result:
            raise CdpError("%s: %s" % (expression, result["exceptionDetails"].get("exception", {})
                                       .get("description", result["exceptionDetails"].get("text"))))
        return result["result"].get("value")
