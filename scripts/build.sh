#!/usr/bin/env bash
# Configures and builds the project into build/ (Release).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

export CCACHE_SLOPPINESS=time_macros
export CCACHE_BASEDIR="$here"
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release --log-level=WARNING
cmake --build build --parallel "$jobs" "$@"
