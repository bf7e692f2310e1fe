#!/usr/bin/env bash
# Fails on any include that runs up the layers, naming file and line.
#
#   tools/check-layers.sh [ROOT]      (ROOT defaults to the repository)
#
# The game's folders form layers, each including only itself and the layers
# before it: engine, app, services, screens, panel, levels. bridges/ sits on
# the engine and includes only engine. hosts/, tests/, bench/ and tools/ may
# include anything, and so may the two files that put the game together:
# app/LevelTable.cpp (the level table) and app/GameApplication.cpp (the
# application, which opens the first screen).
#
# Only quoted includes whose first path part is one of these folders are
# checked; system and library headers are not.
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
if [ ! -d "$root" ]; then
    echo "check-layers: no such folder: $root" >&2
    exit 2
fi
cd "$root"

folders=(engine bridges app services screens panel levels)
existing=()
for f in "${folders[@]}"; do
    [ -d "$f" ] && existing+=("$f")
done
[ "${#existing[@]}" -eq 0 ] && exit 0

found=$(find "${existing[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \
    -o -name '*.c' -o -name '*.inl' \) -print | LC_ALL=C sort | while IFS= read -r file; do
    awk -v file="$file" '
        BEGIN {
            rank["engine"] = 0; rank["app"] = 1; rank["services"] = 2
            rank["screens"] = 3; rank["panel"] = 4; rank["levels"] = 5
            split(file, parts, "/")
            from = parts[1]
            anything = (file == "app/LevelTable.cpp" || file == "app/GameApplication.cpp")
        }
        anything { exit }
        /^[ \t]*#[ \t]*include[ \t]*"/ {
            target = $0
            sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", target)
            sub(/".*/, "", target)
            n = split(target, tparts, "/")
            if (n < 2) next
            to = tparts[1]
            if (to == from) next
            if (from == "bridges") {
                bad = (to in rank) && to != "engine"
            } else if (to == "bridges") {
                bad = (from == "engine")
            } else {
                bad = (to in rank) && rank[to] > rank[from]
            }
            if (bad) printf "%s:%d: %s may not include %s\n", file, FNR, from, target
        }
    ' "$file"
done)

if [ -n "$found" ]; then
    printf '%s\n' "$found"
    exit 1
fi
