#!/usr/bin/env python3
"""Local stand-in web server for the tests and benchmarks: files from a folder, with faults
chosen by the address, so that parallel tests each pick their own behaviour.

It listens on 127.0.0.1 only, on a port the system chooses, and writes that port (a decimal
number and a newline) to --port-file once it accepts connections. SIGTERM or SIGINT stop it.

    standin_server.py --root FOLDER --port-file FILE [--routes MODULE ...] [--option KEY=VALUE ...]
                      [--tls-cert server.pem --tls-key server.key]

With --tls-cert and --tls-key it speaks https only (TLS on every connection); route handlers
see request.scheme "https" then, "http" otherwise, for the addresses they hand out.

Routes of the core (<name> is a file under --root, URL-encoded UTF-8; never outside it):
    /files/<name>               200, Content-Length, application/octet-stream, sent in large writes
    /slow/<rate>/<name>         as /files, throttled to <rate> bytes per second
    /stall/<bytes>/<name>       sends <bytes> of the body, then nothing more until the client
                                gives up (at most 120 s), for stopping a transfer mid-way
    /drop/<bytes>/<name>        announces the whole file, sends <bytes> of it, then resets the
                                connection
    /short/<name>               announces 1000 bytes more than the file has, sends the file, closes
    /chunked/<name>             200 without Content-Length (chunked transfer encoding)
    /chunkcut/<bytes>/<name>    chunked, but closes after <bytes> of the body, without the last
                                chunk (an orderly close)
    /chunkreset/<bytes>/<name>  as /chunkcut, but resets the connection
    /unframed/<name>            200 with neither Content-Length nor chunks: the body just stops
    /status/<code>/<name>       answers status <code> with a small HTML page
    /html/<name>                200, text/html: an expired-link page instead of the file
    /htmlbody/<name>            200, application/octet-stream, but the body is that HTML page
    /encoded/<coding>/<name>    200 with Content-Encoding <coding>: the file gzip- or
                                deflate-compressed for those codings, as it is for any other
    /redirect/<rest>            302 to /<rest> (nest them for several hops)
    /ping                       200 "ok", to see that the server is up

More routes come from modules named with --routes (looked up beside this file and on the Python
path). Such a module has a function register(routes, options): it calls
routes.add(prefix, handler, methods=("GET", "HEAD")) for each route, where handler(request) gets
the StandinHandler of the request (see its helpers below) and options is the dict of --option
KEY=VALUE pairs. The longest matching prefix wins, so a module can also replace a core route.
"""

import argparse
import gzip
import html
import ssl
import importlib
import os
import signal
import socket
import struct
import sys
import threading
import time
import urllib.parse
import zlib
from http import cookies
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LISTEN_ADDRESS = "127.0.0.1"  # never anything else
COPY_CHUNK = 1024 * 1024
STALL_LIMIT_SECONDS = 120


class Routes:
    """Address prefixes and their handlers; the longest matching prefix wins."""

    def __init__(self):
        self._routes = []  # (prefix, methods, handler)

    def add(self, prefix, handler, methods=("GET", "HEAD")):
        self._routes.append((prefix, tuple(m.upper() for m in methods), handler))
        self._routes.sort(key=lambda route: len(route[0]), reverse=True)

    def find(self, path, method):
        for prefix, methods, handler in self._routes:
            if path.startswith(prefix) and method in methods:
                return prefix, handler
        return None, None


class StandinHandler(BaseHTTPRequestHandler):
    """One request. Route handlers use these attributes and helpers:
    root (the served folder), path_only (the path without the query), query (dict of lists),
    route_rest (path_only after the matched prefix), cookies (a SimpleCookie), read_body(),
    resolve(name), send_file(path, ...), send_bytes(code, body, ...), send_page(code, html),
    redirect(location, code)."""

    protocol_version = "HTTP/1.1"
    server_version = "Standin/1.0"
    routes = Routes()
    root = "."
    verbose = False
    scheme = "http"

    def log_message(self, format, *args):
        if self.verbose:
            sys.stderr.write("standin: %s\n" % (format % args))

    # --- dispatch -------------------------------------------------------------------------
    def do_GET(self):
        self._dispatch()

    def do_HEAD(self):
        self._dispatch()

    def do_POST(self):
        self._dispatch()

    def _dispatch(self):
        split = urllib.parse.urlsplit(self.path)
        self.path_only = split.path
        self.query = urllib.parse.parse_qs(split.query, keep_blank_values=True)
        self.cookies = cookies.SimpleCookie(self.headers.get("Cookie", ""))
        prefix, handler = self.routes.find(self.path_only, self.command)
        if handler is None:
            self.send_page(404, "Not found")
            return
        self.route_rest = self.path_only[len(prefix):]
        try:
            handler(self)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    # --- helpers for route handlers ---------------------------------------------------------
    def read_body(self):
        length = int(self.headers.get("Content-Length", "0") or "0")
        return self.rfile.read(length) if length > 0 else b""

    def resolve(self, name):
        """The file under root that the URL-encoded name names, or None."""
        relative = urllib.parse.unquote(name, encoding="utf-8")
        root = os.path.realpath(self.root)
        path = os.path.realpath(os.path.join(root, relative))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            return None
        return path

    def send_bytes(self, code, body, content_type="application/octet-stream", headers=None):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for key, value in (headers or []):
            self.send_header(key, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def send_page(self, code, text, headers=None):
        page = ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%d</title></head>"
                "<body><p>%s</p></body></html>\n" % (code, html.escape(text)))
        self.send_bytes(code, page.encode("utf-8"), "text/html; charset=utf-8", headers)

    def redirect(self, location, code=302):
        self.send_response(code)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def send_file(self, path, limit=None, rate=None, announce=None, content_type=None,
                  headers=None):
        """Sends the file: limit caps the body bytes sent, rate throttles them (bytes per
        second), announce overrides the Content-Length. Returns the bytes sent."""
        size = os.path.getsize(path)
        self.send_response(200)
        self.send_header("Content-Type", content_type or "application/octet-stream")
        self.send_header("Content-Length", str(size if announce is None else announce))
        for key, value in (headers or []):
            self.send_header(key, value)
        self.end_headers()
        if self.command == "HEAD":
            return 0
        count = size if limit is None else min(limit, size)
        with open(path, "rb") as source:
            if rate is None:
                return self._send_fast(source, count)
            return self._send_copied(source, count, rate)

    def _send_fast(self, source, count):
        if self.scheme == "https":
            return self._send_copied(source, count)  # sendfile cannot go through TLS
        self.wfile.flush()
        sent = 0
        out = self.connection.fileno()
        while sent < count:
            n = os.sendfile(out, source.fileno(), sent, min(count - sent, 16 * COPY_CHUNK))
            if n == 0:
                break
            sent += n
        return sent

    def _send_copied(self, source, count, rate=None):
        """Copies through the connection's writer: at full speed, or throttled to rate bytes per
        second in ten slices a second, timed from the start so the average rate holds."""
        slice_bytes = COPY_CHUNK if rate is None else max(1, rate // 10)
        start = time.monotonic()
        sent = 0
        while sent < count:
            data = source.read(min(slice_bytes, count - sent))
            if not data:
                break
            self.wfile.write(data)
            sent += len(data)
            delay = 0 if rate is None else start + sent / rate - time.monotonic()
            if delay > 0:
                time.sleep(delay)
        return sent

    def reset_connection(self):
        """Ends the connection with a reset instead of an orderly close."""
        self.close_connection = True
        self.wfile.flush()
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.connection.close()


# --- the core routes ----------------------------------------------------------------------------
def _split_number(rest):
    """'<number>/<name>' -> (number, name), or (None, None)."""
    number, _, name = rest.partition("/")
    if not number.isdigit() or not name:
        return None, None
    return int(number), name


def _file_or_404(request, name):
    path = request.resolve(name)
    if path is None:
        request.send_page(404, "No such file")
    return path


def route_files(request):
    path = _file_or_404(request, request.route_rest)
    if path:
        request.send_file(path)


def route_slow(request):
    rate, name = _split_number(request.route_rest)
    if not rate:
        request.send_page(400, "Use /slow/<bytes per second>/<name>")
        return
    path = _file_or_404(request, name)
    if path:
        request.send_file(path, rate=rate)


def route_stall(request):
    count, name = _split_number(request.route_rest)
    if count is None:
        request.send_page(400, "Use /stall/<bytes>/<name>")
        return
    path = _file_or_404(request, name)
    if not path:
        return
    request.send_file(path, limit=count)
    request.wfile.flush()
    # Wait until the client closes its end (a read then returns) or the time is up.
    request.connection.settimeout(STALL_LIMIT_SECONDS)
    try:
        request.connection.recv(1)
    except OSError:
        pass
    request.close_connection = True


def route_drop(request):
    count, name = _split_number(request.route_rest)
    if count is None:
        request.send_page(400, "Use /drop/<bytes>/<name>")
        return
    path = _file_or_404(request, name)
    if path:
        request.send_file(path, limit=count)
        request.reset_connection()


def route_short(request):
    path = _file_or_404(request, request.route_rest)
    if path:
        request.send_file(path, announce=os.path.getsize(path) + 1000)
        request.close_connection = True


def _send_chunked(request, path, limit=None):
    """Sends the file in chunks; with a limit, stops after that many body bytes without the
    last chunk. Returns True when the last chunk was sent."""
    request.send_response(200)
    request.send_header("Content-Type", "application/octet-stream")
    request.send_header("Transfer-Encoding", "chunked")
    request.end_headers()
    if request.command == "HEAD":
        return True
    sent = 0
    with open(path, "rb") as source:
        while True:
            want = COPY_CHUNK if limit is None else min(COPY_CHUNK // 16, limit - sent)
            data = source.read(want) if want > 0 else b""
            if not data:
                break
            request.wfile.write(b"%x\r\n%s\r\n" % (len(data), data))
            sent += len(data)
    if limit is not None:
        request.wfile.flush()
        return False
    request.wfile.write(b"0\r\n\r\n")
    return True


def route_chunked(request):
    path = _file_or_404(request, request.route_rest)
    if path:
        _send_chunked(request, path)


def _route_chunk_fault(request, reset):
    count, name = _split_number(request.route_rest)
    if count is None:
        request.send_page(400, "Use /chunkcut/<bytes>/<name> or /chunkreset/<bytes>/<name>")
        return
    path = _file_or_404(request, name)
    if not path:
        return
    _send_chunked(request, path, limit=count)
    if reset:
        request.reset_connection()
    else:
        request.close_connection = True


def route_chunk_cut(request):
    _route_chunk_fault(request, reset=False)


def route_chunk_reset(request):
    _route_chunk_fault(request, reset=True)


def route_unframed(request):
    path = _file_or_404(request, request.route_rest)
    if not path:
        return
    request.send_response(200)
    request.send_header("Content-Type", "application/octet-stream")
    request.send_header("Connection", "close")
    request.end_headers()
    request.close_connection = True
    if request.command != "HEAD":
        with open(path, "rb") as source:
            request.wfile.write(source.read())


def route_status(request):
    code, _ = _split_number(request.route_rest)
    if code is None or not 200 <= code <= 599:
        request.send_page(400, "Use /status/<code>/<name>")
        return
    request.send_page(code, "Status %d" % code)


EXPIRED_PAGE = ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>链接已失效</title>"
                "</head><body><p>啊哦，你来晚了，分享的文件已经被取消了。</p></body></html>\n")


def route_html(request):
    request.send_bytes(200, EXPIRED_PAGE.encode("utf-8"), "text/html; charset=utf-8")


def route_html_body(request):
    request.send_bytes(200, EXPIRED_PAGE.encode("utf-8"), "application/octet-stream")


def route_encoded(request):
    coding, name = (request.route_rest.split("/", 1) + [""])[:2]
    path = _file_or_404(request, name)
    if path:
        with open(path, "rb") as source:
            body = source.read()
        if coding.lower() == "gzip":
            body = gzip.compress(body)
        elif coding.lower() == "deflate":
            body = zlib.compress(body)
        request.send_bytes(200, body, headers=[("Content-Encoding", coding)])


def route_redirect(request):
    split = urllib.parse.urlsplit(request.path)
    location = "/" + request.route_rest + ("?" + split.query if split.query else "")
    request.redirect(location)


def route_ping(request):
    request.send_bytes(200, b"ok", "text/plain")


def core_routes():
    routes = Routes()
    routes.add("/files/", route_files)
    routes.add("/slow/", route_slow)
    routes.add("/stall/", route_stall)
    routes.add("/drop/", route_drop)
    routes.add("/short/", route_short)
    routes.add("/chunked/", route_chunked)
    routes.add("/chunkcut/", route_chunk_cut)
    routes.add("/chunkreset/", route_chunk_reset)
    routes.add("/unframed/", route_unframed)
    routes.add("/status/", route_status)
    routes.add("/html/", route_html)
    routes.add("/htmlbody/", route_html_body)
    routes.add("/encoded/", route_encoded)
    routes.add("/redirect/", route_redirect)
    routes.add("/ping", route_ping)
    return routes


# --- start and stop -----------------------------------------------------------------------------
class StandinServer(ThreadingHTTPServer):
    daemon_threads = True  # a stalled transfer never holds up the stop
    request_queue_size = 64

    def handle_error(self, request, client_address):
        # Clients that hang up early are part of the tests; anything else is worth a trace.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)

    tls_context = None

    def get_request(self):
        connection, address = super().get_request()
        if self.tls_context is not None:
            # The handshake runs in the request's own thread (finish_request), so a client that
            # stalls or refuses the certificate holds up nothing else.
            connection = self.tls_context.wrap_socket(connection, server_side=True,
                                                      do_handshake_on_connect=False)
        return connection, address

    def finish_request(self, request, client_address):
        if self.tls_context is not None:
            try:
                request.settimeout(30)
                request.do_handshake()
                request.settimeout(None)
            except (ssl.SSLError, OSError):
                return  # e.g. a client that refused the certificate
        super().finish_request(request, client_address)

    def server_bind(self):
        # HTTPServer's own would look up the host's name; the address is all we need.
        self.socket.bind(self.server_address)
        self.server_address = self.socket.getsockname()
        self.server_name, self.server_port = self.server_address[:2]


def write_port_file(path, port):
    temporary = path + ".tmp"
    with open(temporary, "w") as out:
        out.write("%d\n" % port)
    os.replace(temporary, path)  # readers never see a half-written number


def main(argv=None):
    parser = argparse.ArgumentParser(description="Local stand-in web server (127.0.0.1 only).")
    parser.add_argument("--root", required=True, help="folder of the files served")
    parser.add_argument("--port-file", required=True, help="file that receives the port")
    parser.add_argument("--routes", action="append", default=[],
                        help="module with register(routes, options); may repeat")
    parser.add_argument("--option", action="append", default=[], metavar="KEY=VALUE",
                        help="setting handed to the route modules; may repeat")
    parser.add_argument("--verbose", action="store_true", help="log each request to stderr")
    parser.add_argument("--tls-cert", help="server certificate (PEM): speak https")
    parser.add_argument("--tls-key", help="the certificate's private key (PEM)")
    args = parser.parse_args(argv)

    options = {}
    for item in args.option:
        key, _, value = item.partition("=")
        options[key] = value

    routes = core_routes()
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    for name in args.routes:
        importlib.import_module(name).register(routes, options)

    StandinHandler.routes = routes
    StandinHandler.root = os.path.abspath(args.root)
    StandinHandler.verbose = args.verbose

    server = StandinServer((LISTEN_ADDRESS, 0), StandinHandler)
    if args.tls_cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls_cert, args.tls_key)
        server.tls_context = context
        StandinHandler.scheme = "https"
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())

    serving = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.2})
    serving.start()
    write_port_file(args.port_file, server.server_address[1])
    while not stop.wait(0.5):
        pass
    server.shutdown()
    serving.join()
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
