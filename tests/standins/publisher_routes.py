"""The publisher's side for the hub's tests and the demo. Load with --routes publisher_routes.

    /publisher/info?status=S&version=V&stop=M[&code=N]
                            the service information text: "x::::&lt;③&gt;V&lt;③&gt;1#S#1 1%M%1::y"
                            in GBK; a parameter left out leaves its item out (status and
                            version), and the stop message defaults to none; code: answered with
                            that HTTP status instead of 200 (an error page that reads like one)
    /publisher/info/stall   accepts the request, then answers nothing (at most 120 s)
    /publisher/info/garbage 200 with bytes that hold no marker
    /publisher/<mode>/qelo/qorxy.html
                            the version page; <mode> is "v<status>" ("v3": "1@3@1"),
                            "v<status>-<stop message>" (URL-encoded UTF-8; the host setting
                            carries no query), "stall" or "garbage"; "...@<code>" after a
                            "v" mode answers with that HTTP status instead of 200
    /publisher/<mode>/qelo/index.html
                            the feedback page
    /publisher/blog         the announcement page

A deployment points the hub here with PublisherScheme "http://", PublisherHost
"127.0.0.1:<port>/publisher/v1" and ServiceInfoUrl "http://127.0.0.1:<port>/publisher/info?...".
An unreachable publisher is a port nothing listens on.
"""

import time
import urllib.parse

STALL_SECONDS = 120


def _one(request, key):
    values = request.query.get(key)
    return values[0] if values else None


def _stall(request):
    # Hold the connection open without an answer until the client gives up.
    deadline = time.time() + STALL_SECONDS
    request.connection.settimeout(1.0)
    while time.time() < deadline:
        try:
            if request.connection.recv(1, 0x2) == b"":  # MSG_PEEK: the client closed
                return
        except OSError:
            pass
        time.sleep(0.2)


def _garbage(request):
    request.send_bytes(200, b"<html>\x00\xff\xfe no service here 1# :: &lt;</html>" * 8, "text/plain")


def service_info_text(status, version, stop):
    body = ""
    if version is not None:
        body += "&lt;\u2462&gt;%s&lt;\u2462&gt;" % version
    if status is not None:
        body += "1#%s#1" % status
    if stop:
        body += " 1%%%s%%1" % stop
    return ("x::::%s::y" % body).encode("gbk")


def route_info(request):
    rest = request.route_rest
    if rest == "/stall":
        return _stall(request)
    if rest == "/garbage":
        return _garbage(request)
    text = service_info_text(_one(request, "status"), _one(request, "version"), _one(request, "stop"))
    request.send_bytes(int(_one(request, "code") or 200), text, "text/plain; charset=gbk")


def route_publisher(request):
    parts = request.route_rest.split("/", 1)
    mode = urllib.parse.unquote(parts[0])
    page = "/" + parts[1] if len(parts) > 1 else ""
    if mode == "blog":
        return request.send_bytes(200, "<html><body>公告</body></html>".encode("gbk"), "text/html")
    if mode == "stall":
        return _stall(request)
    if mode == "garbage":
        return _garbage(request)
    if page == "/qelo/index.html":
        return request.send_bytes(200, "<html><body>反馈</body></html>".encode("gbk"), "text/html")
    if page == "/qelo/qorxy.html" and mode.startswith("v"):
        mode, _, code = mode.partition("@")
        status, _, stop = mode[1:].partition("-")
        text = "<html><body><p>1@%s@1</p>%s</body></html>" % (status, "<p>1%%%s%%1</p>" % stop if stop else "")
        return request.send_bytes(int(code or 200), text.encode("gbk"), "text/html")
    request.send_page(404, "no such publisher page")


def register(routes, options):
    routes.add("/publisher/info", route_info)
    routes.add("/publisher/", route_publisher)
