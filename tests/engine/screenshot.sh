#!/usr/bin/env bash
# Takes a picture of the download engine's window in the middle of a throttled download, on a
# display and in a Wine prefix of its own (the Windows build must exist).
#
#   tests/engine/screenshot.sh [Windows build tree, default build/win64] [picture, default engine-window.png]
# Prefix and display: see tests/wine/screenshot-env.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/wine/screenshot-env.sh"
screenshot_begin engine-window "$@"
tests=$build/tests/engine
served=$tests/served

runner_pid=
cleanup() {
  [ -n "$runner_pid" ] && kill "$runner_pid" 2>/dev/null || true
  screenshot_end
}
trap cleanup EXIT

mkdir -p "$served"
rm -f "$served/screenshot-ready" "$served/screenshot-done"
"$here/tests/standins/with-standin-server" "$served" -- "$here/tests/wine/run-under-wine" \
  "$tests/engine_e2e_test.exe" --gtest_also_run_disabled_tests \
  --gtest_filter=EngineEndToEnd.DISABLED_HoldTheWindowForAScreenshot &
runner_pid=$!

for _ in $(seq 1 1200); do
  [ -e "$served/screenshot-ready" ] && break
  kill -0 "$runner_pid" 2>/dev/null || { echo "screenshot.sh: the engine test ended early" >&2; exit 1; }
  sleep 0.1
done
[ -e "$served/screenshot-ready" ] || { echo "screenshot.sh: the window never showed progress" >&2; exit 1; }
sleep 0.5  # let the status bar catch up with the label
import -window root "$picture"
echo "size label: $(iconv -f GBK -t UTF-8 "$served/screenshot-ready")"
touch "$served/screenshot-done"
wait "$runner_pid" || true
runner_pid=
echo "picture: $picture"
