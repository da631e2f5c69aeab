#!/usr/bin/env bash
# Takes a screenshot of the window runtime's demo window (Chinese labels, buttons, tabs, progress
# and status bar) under Wine and Xvfb.
#   tests/driver/screenshot.sh [Windows build tree, default build/win64] [picture, default ui-demo.png]
# Prefix and display: see tests/wine/screenshot-env.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/wine/screenshot-env.sh"
screenshot_begin ui-demo "$@"
wine=/usr/lib/wine/wine64
demo_pid=
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  screenshot_end
}
trap cleanup EXIT

# The demo runs from D:, the build tree as the prefix maps it.
"$wine" 'D:\tests\driver\ui_demo.exe' &
demo_pid=$!
"$wine" 'D:\tests\driver\windriver.exe' wait "窗口运行库演示" 20000
sleep 1  # let the first paint settle
import -window root -crop 560x440+0+0 "$picture"
"$wine" 'D:\tests\driver\windriver.exe' children "窗口运行库演示" || true
"$wine" 'D:\tests\driver\windriver.exe' click "窗口运行库演示" close
wait "$demo_pid" || true
demo_pid=
echo "picture: $picture"
