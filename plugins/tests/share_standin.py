#!/usr/bin/env python3
"""A small stand-in for the share service, for the plug-in press tests: every share id is
served as a share of "<id>.zip", except the ids named dead (the service says the share is gone)
and those named captcha (the service asks for a code, once). Listens on 127.0.0.1 only, on a
port the system picks, written to the port file once it accepts connections.

    share_standin.py PORT_FILE [dead=ID,...] [captcha=ID,...]
"""
import json
import sys
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DEAD = set()
CAPTCHA = set()
SCRIPT = 'var u="x?channel=chunlei&clienttype=0&web=1";'


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, body, content_type="text/html; charset=utf-8"):
        data = body.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        if path.startswith("/s/"):
            share = path[3:]
            self.answer(
                "<html><title>%s.zip</title><body>文件名:%s.zip 文件大小:1KB\n"
                '<script>ViewShareUtils.file_md5="0123";FileUtils.share_sign="sg%s";'
                'FileUtils.share_id="77";ViewShareUtils.sysUK="88";FileUtils.share_timestamp="99";'
                'ViewShareUtils.fsId="%s";</script><link href="viewshare_all.css?t=5"></body></html>'
                % (share, share, share, share))
        elif path == "/ppres/static/thirdparty/header/module_header.js":
            self.answer(SCRIPT, "application/javascript")
        else:
            self.send_error(404)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = urllib.parse.unquote(self.rfile.read(length).decode("utf-8"))
        if urllib.parse.urlsplit(self.path).path != "/share/download":
            self.send_error(404)
            return
        fid = body.split('["', 1)[-1].split('"]', 1)[0]
        if fid in DEAD:
            self.answer('{"errno":112}', "application/json")
        elif fid in CAPTCHA and "input=" not in body:
            self.answer('{"errno":-19,"img":"http://127.0.0.1/genimage?vc1"}', "application/json")
        else:
            link = "http://127.0.0.1:%d/file/%s.zip?sign=a" % (self.server.server_port, fid)
            self.answer(json.dumps({"errno": 0, "dlink": link}, separators=(",", ":")).replace("/", "\\/"), "application/json")


def main():
    for option in sys.argv[2:]:
        key, _, ids = option.partition("=")
        {"dead": DEAD, "captcha": CAPTCHA}[key].update(i for i in ids.split(",") if i)
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    with open(sys.argv[1], "w") as port_file:
        port_file.write("%d\n" % server.server_port)
    server.serve_forever()


if __name__ == "__main__":
    main()
