#!/usr/bin/env bash
# Takes a picture of the tune-up window in its test host, on a display and in a Wine prefix of
# its own (the Windows build must exist). Nothing is pressed.
#
#   tests/hubtools/screenshot.sh [Windows build tree, default build/win64] [picture, default tune-up-window.png]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/wine/screenshot-session.sh"
build=$(cd "${1:-$here/build/win64}" && pwd)
picture=$(realpath -m "${2:-tune-up-window.png}")
tests=$build/tests/hubtools
start_screenshot_session "$build"

rm -f "$tests/screenshot-ready" "$tests/screenshot-done"
"$here/tests/wine/run-under-wine" "$tests/hub_tools_win_test.exe" --gtest_also_run_disabled_tests \
  --gtest_filter=TuneUpWindow.DISABLED_HoldTheWindowForAScreenshot &
session_pid=$!
for _ in $(seq 1 600); do
  [ -e "$tests/screenshot-ready" ] && break
  kill -0 "$session_pid" 2>/dev/null || { echo "screenshot.sh: the test ended early" >&2; exit 1; }
  sleep 0.1
done
[ -e "$tests/screenshot-ready" ] || { echo "screenshot.sh: the window never showed" >&2; exit 1; }
sleep 0.5
import -window root "$picture"
touch "$tests/screenshot-done"
wait "$session_pid" || true
session_pid=
echo "picture: $picture"
