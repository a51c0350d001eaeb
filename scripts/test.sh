#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests:
#   1. every test binary through CTest, each on a virtual X display of its own (the OpenGL and
#      window tests need one; tests/support/run-on-own-display.sh);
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

echo "== Tests"
ctest --test-dir build --output-on-failure --parallel "$jobs"

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# The sanitizers' options and leak suppressions are set on each test by CMake.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTOVRANE_SANITIZE=ON \
      -DTOVRANE_BUILD_BENCHMARKS=OFF --log-level=WARNING
cmake --build build-sanitize --parallel "$jobs"
ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

echo "== Fuzzing the project-file restore for 60 seconds"
bash tests/fuzz/run-fuzzer.sh 60 -seed=1
