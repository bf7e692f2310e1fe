#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and plays it in a
# window. Options are passed on to the runner (see ./build/release/ombrisk --help).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake --preset release > /dev/null
cmake --build --preset release --target ombrisk_runner -j "$(nproc)"
exec ./build/release/ombrisk "$@"
