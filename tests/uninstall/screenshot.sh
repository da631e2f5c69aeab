#!/usr/bin/env bash
# Takes a picture of the uninstaller's window, on a display and in a Wine prefix of its own
# (the Windows build must exist). Nothing is pressed, so nothing is removed.
#
#   tests/uninstall/screenshot.sh [Windows build tree, default build/win64] [picture, default uninstall-window.png]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/tests/wine/screenshot-session.sh"
build=$(cd "${1:-$here/build/win64}" && pwd)
picture=$(realpath -m "${2:-uninstall-window.png}")
start_screenshot_session "$build"

folder=$WINEPREFIX/drive_c/Melvisk
mkdir -p "$folder"
cp "$build/uninstall/Fenwold.exe" "$folder/"
(cd "$folder" && exec "$here/tests/wine/run-under-wine" 'C:\Melvisk\Fenwold.exe') &
session_pid=$!
sleep 4
import -window root "$picture"
echo "picture: $picture"
