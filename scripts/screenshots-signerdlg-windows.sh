#!/usr/bin/env bash
# Photographs the busy dialog and the multi-step progress dialog (two of three steps done) on a virtual
# display, for a person to look at: out/screenshots/signerdlg-busy.png and signerdlg-progress.png.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
out=${OUT_DIR:-out/screenshots}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target signerdlg_screenshot_stage -j"$(nproc)" >/dev/null
mkdir -p "$out"

# Inside the virtual display: answers each pose of the stage with a screenshot.
photograph='
  coproc STAGE { "$1"; }
  stage_pid=$STAGE_PID
  while read -r pose <&"${STAGE[0]}"; do
    import -window root "$2/signerdlg-$pose.png"
    echo "saved $2/signerdlg-$pose.png"
    echo >&"${STAGE[1]}"
  done
  wait "$stage_pid"
'
xvfb-run -a -s "-screen 0 1024x768x24" \
  bash -c "$photograph" _ "$build/tests/signerdlg/screenshots/signerdlg_screenshot_stage" "$out"
