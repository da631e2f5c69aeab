# Sourced by the screenshot scripts, which all take the same arguments:
#   <script> [Windows build tree, default build/win64] [picture, default <name>.png]
# screenshot_begin NAME ARGS...: sets build and picture from the arguments; uses WINEPREFIX when
# set (a prefix made by tests/wine/prepare-prefix for that build tree), otherwise makes a
# throwaway one in a temporary folder, never inside the build tree; uses DISPLAY when set,
# otherwise starts an Xvfb of its own. screenshot_end stops and removes what it started.
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

screenshot_begin() {
  local name=$1; shift
  local here; here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  build=$(cd "${1:-$here/build/win64}" && pwd)
  picture=$(realpath -m "${2:-$name.png}")
  screenshot_work=$(mktemp -d)
  if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX=$screenshot_work/prefix
    screenshot_own_prefix=1
    "$here/tests/wine/prepare-prefix" "$WINEPREFIX" "$build"
  fi
  export WINEDEBUG=-all LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
  xvfb_pid=
  if [ -z "${DISPLAY:-}" ]; then
    start_xvfb 70
    sleep 1
  fi
}

screenshot_end() {
  if [ -n "${screenshot_own_prefix:-}" ]; then
    /usr/lib/wine/wineserver -k 2>/dev/null || true
  fi
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "${screenshot_work:-}" ] && rm -rf "$screenshot_work"
  return 0
}
