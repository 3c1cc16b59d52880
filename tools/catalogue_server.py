#!/usr/bin/env python3
"""Velmora's catalogue server: a folder of formats served over HTTP.

The folder holds one sub-folder per category with each format as a pair
<name>.kpx + <name>.jpg, and optionally version.txt. What is served:

  /MXV/fmt.asp                   the catalogue: one record per .kpx,
                                 "Clas|Name|fPath|pPath|Dat<br>", then
                                 "Finished", in GBK. A file MXV/fmt.asp in
                                 the folder is served instead, as it stands.
  /korvanesoft/downpage/Pro.asp  the version page, from version.txt: a text
                                 holding "<title>" is served as it stands,
                                 a bare number is put into a title "(n)".
  any other path                 the file of that path inside the folder;
                                 nothing outside it, 404 for the rest.

The query string (the client's "Time=" field) never changes the answer.
Only python3's standard library is used.

Options for tests:
  --port 0            pick a free port; the port is printed as "PORT <n>".
  --log FILE          one JSON line per request (path, query, headers),
                      written before the answer.
  --hang PATH         requests for PATH get no answer at all.
  --hold PATH         each request for PATH waits, logged, for a line
                      "release PATH" on standard input (one line lets
                      one request go, one that waits or the next to
                      come; the input's end lets all go), then is
                      answered as the other options say: a test holds a
                      download while it looks at the window waiting.
  --hold-until PATH=FILE
                      requests for PATH are answered only once FILE
                      exists (a test creates it when it wants the answer).
  --cut PATH:BYTES    PATH is answered with its full Content-Length but
                      only BYTES bytes, then the connection is dropped.
  --redirect PATH=URL PATH is answered with a 302 to URL.
  --no-length PATH[:BYTES]
                      PATH is answered without a Content-Length, with
                      all its bytes or only BYTES, then the connection is
                      closed (the answer ends only with the connection).
  --chunked PATH[:BYTES]
                      PATH is answered in chunks; with BYTES only that
                      many bytes of it go out and the connection is
                      dropped before the closing chunk.
"""

import argparse
import datetime
import json
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

CATALOGUE_PATH = "/MXV/fmt.asp"
VERSION_PATH = "/korvanesoft/downpage/Pro.asp"
# Characters a record cannot carry: the field separator and the markup the
# client cuts at.
FORBIDDEN_IN_RECORD = ("|", "<", ">", "\r", "\n")
# Characters that would not survive as a path inside a URL as it stands
# (query, fragment, escapes) or that the client refuses in a path.
FORBIDDEN_IN_PATH = ("?", "#", "%", ":", "\\")
# Bytes per chunk of a chunked answer: small, so a test file spans several.
CHUNK_BYTES = 64


def parse_args(argv):
    p = argparse.ArgumentParser(description="Velmora catalogue server")
    p.add_argument("folder", help="folder to serve")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8936)
    p.add_argument("--log", help="append one JSON line per request to this file")
    p.add_argument("--hang", action="append", default=[], metavar="PATH")
    p.add_argument("--hold", action="append", default=[], metavar="PATH")
    p.add_argument("--hold-until", action="append", default=[], metavar="PATH=FILE")
    p.add_argument("--cut", action="append", default=[], metavar="PATH:BYTES")
    p.add_argument("--redirect", action="append", default=[], metavar="PATH=URL")
    p.add_argument("--no-length", action="append", default=[], metavar="PATH[:BYTES]")
    p.add_argument("--chunked", action="append", default=[], metavar="PATH[:BYTES]")
    args = p.parse_args(argv)
    cuts = {}
    for item in args.cut:
        path, _, count = item.rpartition(":")
        if not path or not count.isdigit():
            p.error("--cut wants PATH:BYTES, got %r" % item)
        cuts[path] = int(count)
    args.unsized = paths_with_optional_count(p, "--no-length", args.no_length)
    args.chunks = paths_with_optional_count(p, "--chunked", args.chunked)
    args.cuts = cuts
    args.redirects = paths_with_value(p, "--redirect", "URL", args.redirect)
    args.holds = paths_with_value(p, "--hold-until", "FILE", args.hold_until)
    args.folder = os.path.realpath(args.folder)
    if not os.path.isdir(args.folder):
        p.error("no such folder: %s" % args.folder)
    return args


def paths_with_value(p, flag, what, items):
    """{path: value} of items "PATH=VALUE"."""
    found = {}
    for item in items:
        path, sep, value = item.partition("=")
        if not sep or not path or not value:
            p.error("%s wants PATH=%s, got %r" % (flag, what, item))
        found[path] = value
    return found


def paths_with_optional_count(p, flag, items):
    """{path: bytes or None} of items "PATH" or "PATH:BYTES"."""
    found = {}
    for item in items:
        path, sep, count = item.rpartition(":")
        if sep and count.isdigit() and path:
            found[path] = int(count)
        elif ":" not in item and item:
            found[item] = None
        else:
            p.error("%s wants PATH or PATH:BYTES, got %r" % (flag, item))
    return found


def catalogue_records(folder):
    """The records of every <category>/<name>.kpx, sorted; unfit names are
    left out with a note on standard error."""
    records = []
    for category in sorted(os.listdir(folder)):
        cat_dir = os.path.join(folder, category)
        if not os.path.isdir(cat_dir) or category == "MXV":
            continue
        for entry in sorted(os.listdir(cat_dir)):
            if not entry.lower().endswith(".kpx"):
                continue
            name = entry[:-4]
            fields = (category, name)
            if not name or any(c in f for f in fields for c in FORBIDDEN_IN_RECORD + FORBIDDEN_IN_PATH):
                print("skipped (name unfit for a record): %s/%s" % fields, file=sys.stderr)
                continue
            stamp = os.path.getmtime(os.path.join(cat_dir, entry))
            date = datetime.date.fromtimestamp(stamp).strftime("%Y-%m-%d")
            records.append("%s|%s|/%s/%s.kpx|/%s/%s.jpg|%s" %
                           (category, name, category, name, category, name, date))
    return records


def catalogue_page(folder):
    ready = os.path.join(folder, "MXV", "fmt.asp")
    if os.path.isfile(ready):
        with open(ready, "rb") as f:
            return f.read()
    page = "".join(r + "<br>" for r in catalogue_records(folder)) + "Finished"
    try:
        return page.encode("gbk")
    except UnicodeEncodeError:
        # One name outside GBK must not take the whole catalogue down.
        good = []
        for r in catalogue_records(folder):
            try:
                r.encode("gbk")
                good.append(r)
            except UnicodeEncodeError:
                print("skipped (not in GBK): %s" % r, file=sys.stderr)
        return ("".join(r + "<br>" for r in good) + "Finished").encode("gbk")


def version_page(folder):
    path = os.path.join(folder, "version.txt")
    if not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        data = f.read()
    if b"<title>" in data:
        return data
    number = data.decode("ascii", "replace").strip()
    return ("<html><head><title>Velmora (%s)</title></head><body></body></html>" % number).encode("ascii")


def file_inside(folder, url_path):
    """The file that url_path names inside folder, or None: no "..", no
    link leading out, nothing but regular files."""
    parts = [p for p in url_path.split("/") if p]
    if any(p in (".", "..") or "\\" in p or "\0" in p for p in parts):
        return None
    full = os.path.realpath(os.path.join(folder, *parts)) if parts else folder
    if os.path.commonpath([folder, full]) != folder or not os.path.isfile(full):
        return None
    return full


class Handler(BaseHTTPRequestHandler):
    server_version = "VelmoraCatalogue/1"
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # keep standard error for real trouble
        pass

    def do_GET(self):
        raw_path, _, query = self.path.partition("?")
        path = urllib.parse.unquote(raw_path, encoding="utf-8", errors="replace")
        self.server.write_log({"path": path, "raw_path": raw_path, "query": query,
                               "headers": {k: v for k, v in self.headers.items()}})
        opts = self.server.opts
        if path in opts.hang:
            self.hang()
            return
        if path in self.server.holds:
            self.server.holds[path].acquire()
        if path in opts.holds and not self.held_until(opts.holds[path]):
            return
        if path in opts.redirects:
            self.send_response(302)
            # A header holds ASCII only: a target beyond it goes out
            # percent-encoded in UTF-8, its reserved characters and any
            # escapes it already has left as they stand.
            self.send_header("Location", urllib.parse.quote(
                opts.redirects[path], safe=":/?#[]@!$&'()*+,;=%~"))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if path == CATALOGUE_PATH:
            body = catalogue_page(opts.folder)
        elif path == VERSION_PATH:
            body = version_page(opts.folder)
        else:
            full = file_inside(opts.folder, path)
            body = None
            if full is not None:
                with open(full, "rb") as f:
                    body = f.read()
        if body is None:
            self.answer(404, b"<html><body>404 Not Found</body></html>", path)
        else:
            self.answer(200, body, path)

    def answer(self, status, body, path):
        opts = self.server.opts
        if path in opts.unsized:
            self.answer_unsized(status, body, opts.unsized[path])
            return
        if path in opts.chunks:
            self.answer_chunked(status, body, opts.chunks[path])
            return
        cut = opts.cuts.get(path)
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if cut is None:
            self.wfile.write(body)
            return
        self.wfile.write(body[:cut])
        self.drop()

    def answer_unsized(self, status, body, count):
        # Without a length the answer's end is the connection's end: what
        # came before a close cannot tell itself from a whole answer.
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body if count is None else body[:count])
        self.drop()

    def answer_chunked(self, status, body, count):
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        sent = body if count is None else body[:count]
        for start in range(0, len(sent), CHUNK_BYTES):
            piece = sent[start:start + CHUNK_BYTES]
            self.wfile.write(b"%x\r\n" % len(piece) + piece + b"\r\n")
        if count is None:
            self.wfile.write(b"0\r\n\r\n")
            return
        self.drop()

    def drop(self):
        # What was written goes out, then the connection ends mid-answer.
        self.wfile.flush()
        self.close_connection = True
        self.connection.shutdown(2)

    def held_until(self, release):
        # True once the release file is there; False when the server stops first.
        while not os.path.exists(release):
            if self.server.stopping.is_set():
                self.close_connection = True
                return False
            time.sleep(0.02)
        return True

    def hang(self):
        # No answer until the client gives up or the server is stopped.
        self.close_connection = True
        while not self.server.stopping.is_set():
            time.sleep(0.2)


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, opts):
        super().__init__((opts.host, opts.port), Handler)
        self.opts = opts
        self.stopping = threading.Event()
        self.log_lock = threading.Lock()
        self.log_file = open(opts.log, "a", encoding="utf-8") if opts.log else None
        self.holds = {path: threading.Semaphore(0) for path in opts.hold}
        if self.holds:
            threading.Thread(target=self.read_releases, daemon=True).start()

    def read_releases(self):
        """Lets the held paths go as standard input names them; the end of
        the input lets every one go."""
        for raw in sys.stdin.buffer:
            word, _, path = raw.decode("utf-8", "replace").rstrip("\r\n").partition(" ")
            if word == "release" and path in self.holds:
                self.holds[path].release()
        for permits in self.holds.values():
            permits.release(1 << 20)

    def write_log(self, entry):
        if not self.log_file:
            return
        with self.log_lock:
            self.log_file.write(json.dumps(entry, ensure_ascii=False) + "\n")
            self.log_file.flush()


def main(argv):
    opts = parse_args(argv)
    server = Server(opts)
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.stopping.set()
        server.server_close()


if __name__ == "__main__":
    main(sys.argv[1:])
