#!/usr/bin/env bash
# The main job: installs what is missing, builds, and shows every dialog of the product.
# Usage: bash scripts/demo.sh [--lang cs|sk|en] [--out DIR] [--answer]
# On a display you answer the dialogs yourself (--answer lets the demo do it). Without one (no DISPLAY)
# the demo starts its own virtual display, answers every dialog by key presses and saves a screenshot of
# each into the output folder (default out/demo). Either way it ends with a summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/setup.sh"
# The build folder of the test command, configured the same way so that neither rebuilds for the other.
cmake -S "$root" -B "$root/build" -DORV_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target OrvSignerDlg PromptHost OrvGUIDialogs

demo=(python3 -B "$root/scripts/demo/demo.py" --build "$root/build")
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "${demo[@]}" --answer "$@"
fi
exec "${demo[@]}" "$@"
