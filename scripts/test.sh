#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests:
#   1. every test binary through CTest, on a virtual X display when none is set
#      (the OpenGL and window tests need one);
#   2. every test binary once more, the project's own code built with AddressSanitizer and
#      UndefinedBehaviorSanitizer (leak detection on; JUCE itself is not instrumented);
#   3. a short run of the fuzzer of the project-file restore (clang, libFuzzer).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

bash scripts/install-deps.sh

export CCACHE_SLOPPINESS=time_macros
export CCACHE_BASEDIR="$here"
jobs="$(nproc)"

bash scripts/build.sh

run_with_display() {
    if [ -z "${DISPLAY:-}" ]; then
        xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
    else
        "$@"
    fi
}

echo "== Tests"
run_with_display ctest --test-dir build --output-on-failure --parallel "$jobs"

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# The sanitizers' options and leak suppressions are set on each test by CMake.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTOVRANE_SANITIZE=ON \
      -DTOVRANE_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize --parallel "$jobs"
run_with_display ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

echo "== Fuzzing the project-file restore for 60 seconds"
bash tests/fuzz/run-fuzzer.sh 60 -seed=1
