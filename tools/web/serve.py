#!/usr/bin/env python3
"""Serves the built game on 127.0.0.1 and prints its address. A file with a
brotli or gzip copy beside it (file.br, file.gz) is sent as that copy to a
browser that accepts it, as a host that serves precompressed files does.

Usage: serve.py BUILD_DIR [PORT] [--log FILE]
  PORT 0: any free port; 8000 when not given. --log appends one line per
  request answered: "PATH STATUS BYTES_SENT" (for the browser test's count of
  what a visit downloads).
"""
import argparse
import functools
import http.server
import os
import sys
import threading

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class GameFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}
    log_file = None
    log_lock = threading.Lock()

    def end_headers(self):
        # A rebuilt game must not be mixed with a cached older part of it.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        if self.log_file:
            with self.log_lock, open(self.log_file, "a") as f:
                f.write(f"{self.path.split('?')[0]} {self.answered} {self.sent_length if self.answered == 200 else 0}\n")
        super().end_headers()

    def send_response(self, code, message=None):
        self.answered, self.sent_length = code, 0
        super().send_response(code, message)

    def send_header(self, keyword, value):
        if keyword.lower() == "content-length":
            self.sent_length = int(value)
        super().send_header(keyword, value)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        for encoding, suffix in ENCODINGS:
            if encoding in accepted and os.path.isfile(path) and os.path.isfile(path + suffix):
                return self.send_copy(path, path + suffix, encoding)
        return super().send_head()

    def send_copy(self, original, copy, encoding):
        """The precompressed copy, typed as the original and revalidated by the original's time."""
        stat = os.stat(original)
        modified = self.date_time_string(int(stat.st_mtime))
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.end_headers()
            return None
        f = open(copy, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(original))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return f

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A tab closed mid-download (the browser test closes whole browser contexts) is no fault.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder", nargs="?", default="build-web")
    ap.add_argument("port", nargs="?", type=int, default=8000)
    ap.add_argument("--log")
    args = ap.parse_args()
    GameFiles.log_file = args.log
    handler = functools.partial(GameFiles, directory=args.folder)
    try:
        server = Server(("127.0.0.1", args.port), handler)
    except OSError as e:
        raise SystemExit(f"serve: cannot listen on 127.0.0.1:{args.port} ({e.strerror}); "
                         "choose another port with WEB_PORT=N")
    with server:
        print(f"Tiny Taxi: http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
