#!/usr/bin/env python3
"""Serves the browser build (build/web) over HTTP and prints its address.

    serve.py FOLDER [--host 127.0.0.1] [--port 8080]

Only the files of FOLDER are served, with the types browsers need (application/wasm for the
WebAssembly file) and without caching, so a reload always gets the latest build. --port 0 picks a free
port; the address printed is the one to open.
"""
import argparse
import functools
import http.server
import os
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("BRAWL_WEB_QUIET") != "1":
            super().log_message(format, *args)


def lan_address():
    """This machine's address on its local network, for a phone to open (no packet is sent)."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        probe.connect(("10.255.255.255", 1))
        return probe.getsockname()[0]
    except OSError:
        return None
    finally:
        probe.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"{args.folder} holds no build of the page: run scripts/web")
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    port = server.server_address[1]
    shown = args.host if args.host not in ("0.0.0.0", "") else "127.0.0.1"
    say = lambda line: (sys.stdout.write(line + "\n"), sys.stdout.flush())  # one write a line
    say(f"Serving the game at http://{shown}:{port}/")
    if args.host in ("0.0.0.0", ""):
        lan = lan_address()
        if lan:
            say(f"From a phone on the same network: http://{lan}:{port}/")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
