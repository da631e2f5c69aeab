# Sourced by the scripts that show Windows programs on a display of their own.
#   start_xvfb FIRST: starts Xvfb on the first free display number from FIRST, exports DISPLAY
#   and sets xvfb_pid; the caller stops it.
start_xvfb() {
  local display=$1
  while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display"
}
