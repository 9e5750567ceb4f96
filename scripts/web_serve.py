#!/usr/bin/env python3
"""Serves the page's folder (build-web/site) on 127.0.0.1 with the headers it needs: the two
cross-origin isolation headers, without which a browser gives the page no shared memory and
so no WebAssembly threads, and the WebAssembly type for .wasm files.

usage: web_serve.py [--port N] [--no-isolation] [--quiet] FOLDER
The address is printed as the first line ("serving FOLDER at http://127.0.0.1:PORT/"); port 0
(the default is 8026) takes a free one. --no-isolation leaves the isolation headers out, to see
what a host without them shows.
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}
    isolation = True
    quiet = False

    def end_headers(self):
        if self.isolation:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        # A rebuilt page is taken at the next load, not after a cache's guess of its age.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def port(text):
    number = int(text)  # argparse turns the ValueError into "invalid port value"
    if not 0 <= number <= 65535:
        raise argparse.ArgumentTypeError(f"{number} is not a port (0 to 65535)")
    return number


class OneLineParser(argparse.ArgumentParser):
    """A mistake on the command line is one line and exit code 2, as the device's flags are."""

    def error(self, message):
        sys.stderr.write(f"web_serve.py: {message} (usage: [--port N] [--no-isolation] [--quiet] FOLDER)\n")
        sys.exit(2)


def main():
    parser = OneLineParser()
    parser.add_argument("--port", type=port, default=8026)
    parser.add_argument("--no-isolation", action="store_true")
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("folder")
    args = parser.parse_args()
    handler = functools.partial(type("PageHandler", (Handler,), {
        "isolation": not args.no_isolation, "quiet": args.quiet}), directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        sys.exit(f"web_serve.py: cannot serve on 127.0.0.1:{args.port}: {e.strerror}"
                 " (another port: --port N, or 0 for any free one)")
    print(f"serving {args.folder} at http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
