"""Routes for testing the web client itself. Load with --routes web_access_routes.

    /web/echo[?status=N]        answers (status N, default 200) with what arrived: the request
                                line, the header lines as received, an empty line, the body
    /web/redirect?to=URL[&content_location=1][&set=NAME%3DVALUE]
                                302 with the body "moved" and Location: URL, or (with
                                content_location=1) 200 with Content-Location: URL instead;
                                set: a Set-Cookie of the pair goes with it
    /web/bigheaders?count=N[&to=URL]
                                200 with N filler header lines of 100 bytes each, then a
                                Location (when given) and a Set-Cookie line at the very end
    /web/cookies?NAME=VALUE...  200, one Set-Cookie per pair (Path=/); the body is the Cookie
                                header that came with the request
"""

import urllib.parse


def _one(request, key, default=None):
    values = request.query.get(key)
    return values[0] if values else default


def route_echo(request):
    body = request.read_body()
    lines = ["%s %s %s" % (request.command, request.path, request.request_version)]
    lines += ["%s: %s" % (key, value) for key, value in request.headers.items()]
    text = ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1", "replace") + body
    request.send_bytes(int(_one(request, "status", "200")), text, "text/plain")


def route_redirect(request):
    request.read_body()  # a POST's body must not be left on the connection for the next request
    target = _one(request, "to", "/")
    name = "Content-Location" if _one(request, "content_location") else "Location"
    code = 200 if name == "Content-Location" else 302
    headers = [(name, target)]
    if _one(request, "set"):
        headers.append(("Set-Cookie", _one(request, "set") + "; Path=/"))
    request.send_bytes(code, b"moved", "text/plain", headers)


def route_big_headers(request):
    count = int(_one(request, "count", "80"))
    headers = [("X-Filler-%03d" % i, "f" * 84) for i in range(count)]
    target = _one(request, "to")
    if target:
        headers.append(("Location", target))
    headers.append(("Set-Cookie", "late=1; Path=/"))
    request.send_bytes(200, b"big", "text/plain", headers)


def route_cookies(request):
    split = urllib.parse.urlsplit(request.path)
    pairs = urllib.parse.parse_qsl(split.query, keep_blank_values=True)
    headers = [("Set-Cookie", "%s=%s; Path=/" % (name, value)) for name, value in pairs]
    request.send_bytes(200, request.headers.get("Cookie", "").encode("latin-1", "replace"), "text/plain",
                       headers)


def register(routes, options):
    methods = ("GET", "POST", "HEAD")
    routes.add("/web/echo", route_echo, methods=methods)
    routes.add("/web/redirect", route_redirect, methods=methods)
    routes.add("/web/bigheaders", route_big_headers, methods=methods)
    routes.add("/web/cookies", route_cookies, methods=methods)
