# Sourced by the scripts that show Windows programs on a display of their own.
#   start_xvfb FIRST: starts Xvfb on the first free display number from FIRST, waits (up to 5 s)
#   until it takes connections, exports DISPLAY and sets xvfb_pid; the caller stops it.
start_xvfb() {
  local display=$1
  while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display"
  for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
}
