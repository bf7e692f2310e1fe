#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs all tests; then builds the release
# preset, runs all tests there too, and runs every benchmark once, briefly,
# so that none stops building or running; then runs the fuzz targets for a
# short while each. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
tools/install-deps.sh

cmake --preset asan > /dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset release > /dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
# A few iterations of each: the figures are not looked at, only that each
# benchmark still runs to its end. One that skips with an error still lets
# the program end well, so its output is looked at for that too.
build/release/bench/ombrisk_bench --benchmark_min_time=0.01 2>&1 | tee build/release/bench-run.txt
if grep -q "ERROR OCCURRED" build/release/bench-run.txt; then
    echo "a benchmark failed: see build/release/bench-run.txt" >&2
    exit 1
fi

# The fuzz targets (clang): a short bounded run of each from its seed corpus.
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz
