#!/usr/bin/env bash
# Builds the fuzzer of the project-file restore with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/, writes the seed corpus with the program itself and
# fuzzes for the given number of seconds (default 60):
#   bash tests/fuzz/run-fuzzer.sh [seconds] [further libFuzzer options...]
# New inputs collect in build-fuzz/fuzz/corpus (kept between runs); an input that fails is saved
# in build-fuzz/fuzz/artifacts/ and the script exits with an error.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$here"

seconds="${1:-60}"
shift || true

export CCACHE_SLOPPINESS=time_macros
export CCACHE_BASEDIR="$here"
jobs="$(nproc)"
build=build-fuzz
work="$build/fuzz"

cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRANE_FUZZ=ON -DTOVRANE_BUILD_BENCHMARKS=OFF --log-level=WARNING
cmake --build "$build" --parallel "$jobs" --target project_restore_fuzzer project_fuzz_seeds

# The persistence manager keeps a folder in the user's documents folder: not the real one.
mkdir -p "$work/home" "$work/corpus" "$work/artifacts"
export HOME="$here/$work/home"

# The tree holds the application's components, whose size a restore bounds by the displays'.
with_display=()
if [ -z "${DISPLAY:-}" ]; then
    with_display=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi

export UBSAN_OPTIONS=print_stacktrace=1
rm -rf "$work/seeds"
"${with_display[@]}" "$build/tests/fuzz/project_fuzz_seeds" "$work/seeds"

# New inputs go to the first folder; the seeds and the kept regression inputs are read as well.
"${with_display[@]}" "$build/tests/fuzz/project_restore_fuzzer" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict=tests/fuzz/project.dict -artifact_prefix="$work/artifacts/" "$@" \
    "$work/corpus" "$work/seeds" tests/fuzz/regressions
