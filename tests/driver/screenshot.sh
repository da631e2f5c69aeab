#!/usr/bin/env bash
# Takes a screenshot of the window runtime's demo window (Chinese labels, buttons, tabs, progress
# and status bar) under Wine and Xvfb.
#   tests/driver/screenshot.sh <Windows build tree> <output.png>
# Uses WINEPREFIX when set (a prefix made by tests/wine/prepare-prefix for that build tree),
# otherwise makes a throwaway one in the build tree; uses DISPLAY when set, otherwise starts an
# Xvfb of its own. Everything it started is stopped at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/wine/xvfb.sh"
build=$(cd "${1:?Windows build tree}" && pwd)
out=${2:?output png}

if [ -z "${WINEPREFIX:-}" ]; then
  export WINEPREFIX=$build/screenshot-prefix
  "$here/tests/wine/prepare-prefix" "$WINEPREFIX" "$build"
fi
export WINEDEBUG=-all LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
wine=/usr/lib/wine/wine64

xvfb_pid=
if [ -z "${DISPLAY:-}" ]; then
  start_xvfb 70
  sleep 1
fi
demo_pid=
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# The demo runs from D:, the build tree as the prefix maps it.
"$wine" 'D:\tests\driver\ui_demo.exe' &
demo_pid=$!
"$wine" 'D:\tests\driver\windriver.exe' wait "窗口运行库演示" 20000
sleep 1  # let the first paint settle
import -window root -crop 560x440+0+0 "$out"
"$wine" 'D:\tests\driver\windriver.exe' children "窗口运行库演示" || true
"$wine" 'D:\tests\driver\windriver.exe' click "窗口运行库演示" close
wait "$demo_pid" || true
demo_pid=
echo "screenshot: $out"
