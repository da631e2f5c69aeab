"""Share-service routes for the stand-in server: public share pages, the parameter script,
the download interface with its captcha and dead-share answers, captcha images, and the
download servers' file redirect. Load with --routes share_service_routes.

Options (--option KEY=VALUE):
    share_catalogue=FILE   JSON list of shares (below); required
    captcha_images=FOLDER  JPEG files served as captcha images, one per code: <code>.jpg

Each share of the catalogue: {"id": "1abc", "name": "皮肤包.zip", "package": "skin.zip",
"captcha": "k7q2" or null, "dead": false}. "package" names a file under the server's root,
which the file redirect points to (/files/<package>); an optional "serve" names another core
route for it instead of "files" (e.g. "status/404", "drop/200", "html"), for failing downloads.

The values the service hands out (share sign, file id, the download link's parameters) are
fixed per share and hold characters that must be URL-encoded ("+", "/", "="), and every
request is checked against them, so a client that mangles a value gets no link:
    the download interface wants the page's cookie back, every page value in its query, the
    file id in its body, and the captcha code when the share asks for one (errno -19 until it
    comes; errno 112 for a dead share; errno 2 for a wrong parameter; errno -6 without cookie);
    the file redirect wants the link's parameters and answers 302 with Location followed by
    the download server's x-bs-client-ip header.
GET /standin/share/log gives the requests seen so far as JSON lines, for tests that check what
reached the service (method, path, query, cookie header, body).
"""

import hashlib
import json
import threading
import urllib.parse

COOKIE_NAME = "STANDINID"
SCRIPT_VERSION = "20261214"
CHANNEL, CLIENT_TYPE, WEB = "chunlei", "0", "1"
TIMESTAMP = "1765700000"
OWNER_ID = "3047118"

_catalogue = {}
_captcha_folder = None
_log = []
_log_lock = threading.Lock()


def _digest(*parts):
    return hashlib.sha1("|".join(parts).encode("utf-8")).hexdigest()


def _values(share):
    """What the service hands out for a share; signs hold "+", "/" and "=" on purpose."""
    sid = share["id"]
    d = _digest("share", sid)
    return {
        "md5": _digest("md5", sid)[:32],
        "share_sign": d[:12] + "+/" + d[12:20] + "=",
        "share_id": str(int(d[:8], 16)),
        "fs_id": str(int(d[8:18], 16)),
        # One value for every share: tests that run side by side share WinINet's cookie store.
        "cookie": "c" + _digest("cookie")[:16],
        "vcode": "vc" + d[:10] + "+1",
        "time": str(1765700000 + int(d[18:22], 16)),
        "sign": "DL/" + d[22:30] + "+x=",
        "r": str(int(d[30:36], 16)),
        "sharesign": "ss/" + d[2:14],
    }


def _share_by(key, value):
    for share in _catalogue.values():
        if _values(share)[key] == value:
            return share
    return None


def _record(request, body=b""):
    with _log_lock:
        _log.append({
            "method": request.command,
            "path": request.path_only,
            "query": urllib.parse.urlsplit(request.path).query,
            "cookie": request.headers.get("Cookie", ""),
            "body": body.decode("utf-8", "replace"),
            "headers": dict(request.headers.items()),
        })


def _json(request, answer, headers=None):
    request.send_bytes(200, json.dumps(answer, ensure_ascii=True, separators=(",", ":")).replace("/", "\\/").encode("ascii"),
                       "application/json; charset=utf-8", headers)


def _one(query, key):
    values = query.get(key)
    return values[0] if values else None


def route_share_page(request):
    _record(request)
    share = _catalogue.get(urllib.parse.unquote(request.route_rest))
    if share is None:
        request.send_page(404, "No such share")
        return
    v = _values(share)
    page = (
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%(name)s_免费高速下载</title>\n"
        "<link rel=\"stylesheet\" href=\"/box-static/viewshare_all.css?t=%(ver)s\">\n</head><body>\n"
        "<div class=\"file-name\" title=\"%(name)s\">文件名:%(name)s 文件大小:1.2M</div>\n"
        "<script>ViewShareUtils.file_md5=\"%(md5)s\";FileUtils.share_sign=\"%(sign)s\";"
        "FileUtils.share_id=\"%(sid)s\";ViewShareUtils.sysUK=\"%(uk)s\";"
        "FileUtils.share_timestamp=\"%(ts)s\";ViewShareUtils.fsId=\"%(fsid)s\";</script>\n"
        "</body></html>\n" % {
            "name": share["name"], "ver": SCRIPT_VERSION, "md5": v["md5"], "sign": v["share_sign"],
            "sid": v["share_id"], "uk": OWNER_ID, "ts": TIMESTAMP, "fsid": v["fs_id"]})
    request.send_bytes(200, page.encode("utf-8"), "text/html; charset=utf-8",
                       [("Set-Cookie", "%s=%s; Path=/" % (COOKIE_NAME, v["cookie"]))])


def route_script(request):
    _record(request)
    script = ("var yunHeader={};yunHeader.param=\"channel=%s&clienttype=%s&web=%s\";\n"
              % (CHANNEL, CLIENT_TYPE, WEB))
    request.send_bytes(200, script.encode("ascii"), "application/javascript")


def route_download(request):
    body = request.read_body()
    _record(request, body)
    q = request.query
    form = urllib.parse.parse_qs(body.decode("utf-8", "replace"), keep_blank_values=True)
    share = _share_by("share_id", _one(q, "shareid") or "")
    if share is None:
        _json(request, {"errno": 2, "request_id": 1})
        return
    v = _values(share)
    expected = {"channel": CHANNEL, "clienttype": CLIENT_TYPE, "web": WEB, "uk": OWNER_ID,
                "shareid": v["share_id"], "timestamp": TIMESTAMP, "sign": v["share_sign"],
                "bdstoken": "null"}
    if any(_one(q, key) != value for key, value in expected.items()) or \
            _one(form, "fid_list") != '["%s"]' % v["fs_id"]:
        _json(request, {"errno": 2, "request_id": 2})
        return
    if request.cookies.get(COOKIE_NAME) is None or request.cookies[COOKIE_NAME].value != v["cookie"]:
        _json(request, {"errno": -6, "request_id": 3})
        return
    if share.get("dead"):
        _json(request, {"errno": 112, "request_id": 4})
        return
    if share.get("captcha") and (_one(form, "vcode") != v["vcode"] or _one(form, "input") != share["captcha"]):
        host = request.headers.get("Host", "127.0.0.1")
        image = "http://%s/genimage?%s" % (host, urllib.parse.quote(v["vcode"], safe=""))
        _json(request, {"errno": -19, "request_id": 5, "vcode": v["vcode"], "img": image})
        return
    host = request.headers.get("Host", "127.0.0.1")
    link = ("http://%s/file/%s?fid=%s&time=%s&sign=%s&expires=8h&r=%s&sharesign=%s"
            % (host, v["md5"], v["fs_id"], v["time"], urllib.parse.quote(v["sign"], safe=""), v["r"],
               v["sharesign"]))
    _json(request, {"errno": 0, "request_id": 6,
                    "list": [{"fs_id": int(v["fs_id"]), "server_filename": share["name"], "dlink": link}]})


def route_captcha_image(request):
    _record(request)
    vcode = urllib.parse.unquote(urllib.parse.urlsplit(request.path).query)
    share = _share_by("vcode", vcode)
    if share is None or not share.get("captcha") or _captcha_folder is None:
        request.send_page(404, "No such captcha")
        return
    with open("%s/%s.jpg" % (_captcha_folder, share["captcha"]), "rb") as image:
        request.send_bytes(200, image.read(), "image/jpeg")


def route_file(request):
    _record(request)
    share = _share_by("md5", request.route_rest)
    if share is None:
        request.send_page(404, "No such file")
        return
    v = _values(share)
    q = request.query
    expected = {"fid": v["fs_id"], "time": v["time"], "sign": v["sign"], "expires": "8h", "r": v["r"],
                "sharesign": v["sharesign"]}
    if any(_one(q, key) != value for key, value in expected.items()):
        request.send_page(403, "Bad file parameters")
        return
    host = request.headers.get("Host", "127.0.0.1")
    request.send_response(302)
    request.send_header("Location", "http://%s/%s/%s" % (host, share.get("serve", "files"),
                                                          urllib.parse.quote(share["package"])))
    request.send_header("x-bs-client-ip", "127.0.0.1")
    request.send_header("Content-Length", "0")
    request.end_headers()


def route_log(request):
    with _log_lock:
        text = "".join(json.dumps(entry, ensure_ascii=True) + "\n" for entry in _log)
    request.send_bytes(200, text.encode("ascii"), "text/plain")


def register(routes, options):
    global _captcha_folder
    with open(options["share_catalogue"], encoding="utf-8") as source:
        for share in json.load(source):
            _catalogue[share["id"]] = share
    _captcha_folder = options.get("captcha_images")
    routes.add("/s/", route_share_page)
    routes.add("/ppres/static/thirdparty/header/module_header.js", route_script)
    routes.add("/share/download", route_download, methods=("POST",))
    routes.add("/genimage", route_captcha_image)
    routes.add("/file/", route_file)
    routes.add("/standin/share/log", route_log)
