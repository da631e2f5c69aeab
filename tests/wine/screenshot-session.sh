# Sourced by the screenshot scripts: a throwaway Wine prefix and a display of their own.
#   start_screenshot_session BUILD: prepares the prefix (WINEPREFIX) for the Windows build tree
#   BUILD, starts Xvfb (DISPLAY) and, on exit, ends the program whose id is in session_pid (if
#   any), the prefix's server and the display, and removes the prefix.
start_screenshot_session() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  . "$here/tests/wine/xvfb.sh"
  session_work=$(mktemp -d)
  session_pid=
  export WINEPREFIX=$session_work/prefix
  "$here/tests/wine/prepare-prefix" "$WINEPREFIX" "$1"
  start_xvfb 70
  trap end_screenshot_session EXIT
}

end_screenshot_session() {
  [ -n "$session_pid" ] && kill "$session_pid" 2>/dev/null || true
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$session_work"
}
