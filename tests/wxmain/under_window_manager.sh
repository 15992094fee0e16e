#!/usr/bin/env bash
# Runs a command as a user's desktop runs our windows: on a virtual display of its own, under a light window
# manager (openbox). Leading NAME=value arguments go into the command's environment, e.g.
#   under_window_manager.sh GDK_DPI_SCALE=1.5 ./tests
# The display and the window manager end with the command, whose status is this script's.
set -euo pipefail

environment=()
while [[ $# -gt 0 && "$1" == *=* ]]; do
  environment+=("$1")
  shift
done

work=$(mktemp -d)
server=""
manager=""
cleanup() {
  [[ -n "$manager" ]] && kill "$manager" 2>/dev/null || true
  [[ -n "$server" ]] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number and writes it to the pipe once it accepts connections.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
read -r -t 30 number <"$work/display" || { cat "$work/xvfb.log" >&2; echo "no virtual display" >&2; exit 1; }
export DISPLAY=":$number"
unset WAYLAND_DISPLAY

# Our own configuration only: nothing of the user's desktop session.
export XDG_CONFIG_HOME="$work/config"
openbox --sm-disable 2>"$work/openbox.log" &
manager=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  kill -0 "$manager" 2>/dev/null || { cat "$work/openbox.log" >&2; exit 1; }
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "the window manager did not start" >&2; exit 1; }

status=0
env "${environment[@]}" "$@" || status=$?
exit "$status"
