#!/usr/bin/env bash
# Plays every script under tests/scripts in the headless runner and keeps
# what each run left behind: its trace, the dumps and shots it wrote, its
# standard error and its exit status, one folder a run. Two trees are then
# compared by running this once in each and diffing the two folders:
#
#   tools/trace-scripts.sh build/release/ombrisk traces-before
#   ... change the code, rebuild ...
#   tools/trace-scripts.sh build/release/ombrisk traces-after
#   diff -r traces-before traces-after && echo same
#
# A script in levelNN/ runs with `--level N`; one in shared/ runs once with
# every level; frame/ scripts run from launch. Each run has a writable
# folder of its own, `writable/` beside its trace, kept for the comparison.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 RUNNER OUT" >&2
    exit 2
fi
runner=$(realpath "$1")
out=$2
top=$(cd "$(dirname "$0")/.." && pwd)
scripts="$top/tests/scripts"

rm -rf "$out"
mkdir -p "$out"
out=$(realpath "$out")

runs=()
for file in "$scripts"/level*/*.txt; do
    folder=$(basename "$(dirname "$file")")
    runs+=("${folder#level}|$file|$folder-$(basename "$file" .txt)")
done
for file in "$scripts"/shared/*.txt; do
    for level in $(seq 1 20); do
        runs+=("$level|$file|shared-$(basename "$file" .txt)-level$(printf %02d "$level")")
    done
done
for file in "$scripts"/frame/*.txt; do
    runs+=("|$file|frame-$(basename "$file" .txt)")
done

play() {
    IFS='|' read -r level file name <<< "$1"
    local dir="$out/$name"
    mkdir -p "$dir"
    cd "$dir"
    local args=(--headless --script "$file" --trace trace.jsonl --writable writable)
    [ -n "$level" ] && args+=(--level "$((10#$level))")
    set +e
    "$runner" "${args[@]}" > stdout.txt 2> stderr.txt
    echo $? > status.txt
}
export -f play
export out runner

printf '%s\n' "${runs[@]}" | xargs -P "$(nproc)" -I{} bash -c 'play "$1"' _ {}
echo "${#runs[@]} runs in $out"
