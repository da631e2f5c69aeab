#!/usr/bin/env bash
# Takes a screenshot of the captcha window under Wine and Xvfb: the captcha demo resolves the
# stand-in share service's captcha share, the window shows its image, the shot is taken, then
# the code is typed on the keyboard (so the text field must have the focus) and the demo prints
# the resolver's text.
#   tests/web/screenshot-captcha.sh [Windows build tree, default build/win64] [picture, default captcha-window.png]
# Prefix and display: see tests/wine/screenshot-env.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/wine/screenshot-env.sh"
screenshot_begin captcha-window "$@"
printed=$screenshot_work/printed.txt
trap screenshot_end EXIT

web=$build/tests/web
export OUT=$picture PRINTED=$printed DEMO=$web/captcha_demo.exe RUN=$here/tests/wine/run-under-wine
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
echo "picture: $picture"
