#!/usr/bin/env bash
# Installs what is missing, configures, builds, runs the sanitizer stages, then runs every test; window
# tests get a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DORV_WARNINGS_AS_ERRORS=ON
cmake --build build -j"$(nproc)"
# The window-free tests under AddressSanitizer + UndefinedBehaviorSanitizer and the IPC and dialog library
# tests under ThreadSanitizer, in build folders of their own, before the main run so that its summary comes last.
# ORV_SKIP_SANITIZERS=1 leaves them out of a quick local run.
if [[ "${ORV_SKIP_SANITIZERS:-0}" != 1 ]]; then
  bash scripts/sanitizers.sh
fi
# -noreset: an X server resets itself whenever its last client leaves, and a window or xdotool connecting
# meanwhile is refused; between two tests there may be no client at all.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  ctest --test-dir build --output-on-failure -j"$(nproc)"
