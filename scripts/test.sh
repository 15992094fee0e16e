#!/usr/bin/env bash
# Installs what is missing, configures, builds, then runs every test; window tests get a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DORV_WARNINGS_AS_ERRORS=ON
cmake --build build -j"$(nproc)"
# -noreset: an X server resets itself whenever its last client leaves, and a window or xdotool connecting
# meanwhile is refused; between two tests there may be no client at all.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  ctest --test-dir build --output-on-failure -j"$(nproc)"
