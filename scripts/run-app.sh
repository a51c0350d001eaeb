#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
# Without a DISPLAY it runs on a virtual X display (Xvfb).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

bash scripts/install-deps.sh
bash scripts/build.sh --target ZQ417MRiggingCalculator

app="build/ZQ417MRiggingCalculator.app/Contents/MacOS/ZQ417MRiggingCalculator"
if [ -z "${DISPLAY:-}" ]; then
    echo "No DISPLAY: starting the application on a virtual display (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$app" "$@"
fi
exec "$app" "$@"
