#!/usr/bin/env bash
# Photographs the gallery of custom controls on a virtual display, for a person to look at:
# out/screenshots/controls-gallery-filled-focus.png and controls-gallery-outlined-focus.png (the focus
# on the filled, then on the outlined button).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
out=${OUT_DIR:-out/screenshots}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target controls_gallery -j"$(nproc)" >/dev/null
mkdir -p "$out"

# Inside the virtual display: answers each pose of the gallery with a screenshot.
photograph='
  coproc GALLERY { "$1"; }
  gallery_pid=$GALLERY_PID
  while read -r pose <&"${GALLERY[0]}"; do
    import -window root "$2/controls-gallery-$pose.png"
    echo "saved $2/controls-gallery-$pose.png"
    echo >&"${GALLERY[1]}"
  done
  wait "$gallery_pid"
'
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  bash -c "$photograph" _ "$build/controls/gallery/controls_gallery" "$out"
