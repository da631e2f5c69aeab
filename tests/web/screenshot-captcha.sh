#!/usr/bin/env bash
# Takes a screenshot of the captcha window under Wine and Xvfb: the captcha demo resolves the
# stand-in share service's captcha share, the window shows its image, the shot is taken, then
# the code is typed on the keyboard (so the text field must have the focus) and the demo prints
# the resolver's text.
#   tests/web/screenshot-captcha.sh <Windows build tree> <output.png>
# Uses WINEPREFIX when set (made by tests/wine/prepare-prefix for that build tree), otherwise a
# throwaway one in the build tree; uses DISPLAY when set, otherwise an Xvfb of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/wine/xvfb.sh"
build=$(cd "${1:?Windows build tree}" && pwd)
out=$(realpath -m "${2:?output png}")

if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX=$build/screenshot-prefix
  "$here/tests/wine/prepare-prefix" "$WINEPREFIX" "$build"
fi
xvfb_pid=
if [ -z "${DISPLAY:-}" ]; then
  start_xvfb 70
  sleep 1
fi
printed=$(mktemp)
trap 'rm -f "$printed"; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

web=$build/tests/web
export OUT=$out PRINTED=$printed DEMO=$web/captcha_demo.exe RUN=$here/tests/wine/run-under-wine
"$here/tests/standins/with-standin-server" --routes share_service_routes \
  --option share_catalogue="$here/tests/web/share_catalogue.json" --option captcha_images="$web/captcha" \
  "$web/standin_root" -- bash -c '
    "$RUN" "$DEMO" > "$PRINTED" 2>&1 &
    demo=$!
    # The window is 130 x 76: wait until something of that size shows on the black screen.
    for _ in $(seq 1 100); do
      import -window root "$OUT" && convert "$OUT" -trim info:- 2>/dev/null | grep -q " 130x76 " && break
      sleep 0.2
    done
    sleep 0.5  # let the picture paint
    import -window root "$OUT"
    xdotool type --delay 100 k7q2
    wait "$demo"'
iconv -f GBK -t UTF-8 "$printed"
echo "screenshot: $out"
