#!/usr/bin/env bash
# Takes pictures of the skin changer's windows (the help window, the skin window with a hero of
# four skins, and with the hero without skins), on a display and in a Wine prefix of their own.
# The Windows build must exist.
#
#   skins/tests/screenshot.sh [Windows build tree, default build/win64] [picture folder, default .]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/wine/xvfb.sh"
build=$(cd "${1:-$here/build/win64}" && pwd)
pictures=$(realpath -m "${2:-.}")
tests=$build/skins/tests
shots=$tests/shots   # D:\skins\tests\shots in the prefix
mkdir -p "$pictures"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix
"$here/tests/wine/prepare-prefix" "$WINEPREFIX" "$build"
start_xvfb 75
runner_pid=
cleanup() {
  [ -n "$runner_pid" ] && kill "$runner_pid" 2>/dev/null || true
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

rm -rf "$shots"
mkdir -p "$shots"
VELQUIN_SCREENSHOTS='D:\skins\tests\shots' WINEDEBUG=-all \
  "$here/tests/standins/with-standin-server" "$tests/share/root" -- "$here/tests/wine/run-under-wine" \
  "$tests/velquin_e2e_test.exe" --gtest_filter=VelquinEndToEnd.HelpWindowAndFixedSizes &
runner_pid=$!
export VELQUIN_SCREENSHOTS

for name in help skins trundle; do
  for _ in $(seq 1 600); do
    [ -e "$shots/$name-ready" ] && break
    kill -0 "$runner_pid" 2>/dev/null || { echo "screenshot.sh: the test ended before $name" >&2; exit 1; }
    sleep 0.1
  done
  sleep 0.5
  import -window root "$pictures/velquin-$name.png"
  printf done >"$shots/$name-done"
  echo "picture: $pictures/velquin-$name.png"
done
wait "$runner_pid"
runner_pid=
