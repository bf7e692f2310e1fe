#!/usr/bin/env bash
# Fails on any include that runs up the layers, naming file and line.
#
#   tools/check-layers.sh [ROOT]      (ROOT defaults to the repository)
#
# The game's folders form layers, each including only itself and the layers
# before it: engine, bridges, app, services, screens, panel, levels, and
# game/ on top, the composition root (the level table, the application and
# the native entry), which may include every layer. hosts/, tests/, bench/,
# testing/ and tools/ stand outside the layers: they may include anything,
# and no layer may include them. No file is exempt.
#
# Only quoted includes are checked; system and library headers are not. In
# a layer, a quoted include whose first path part is a layer folder must name
# that folder or one before it, and no include may climb with "..": a path
# that leaves the including file's folder that way would reach past the
# layer's include view in the build.
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
if [ ! -d "$root" ]; then
    echo "check-layers: no such folder: $root" >&2
    exit 2
fi
cd "$root"

folders=(engine bridges app services screens panel levels game)
outside=(hosts tests bench testing tools)
existing=()
for f in "${folders[@]}"; do
    [ -d "$f" ] && existing+=("$f")
done
[ "${#existing[@]}" -eq 0 ] && exit 0

found=$(find "${existing[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \
    -o -name '*.c' -o -name '*.inl' \) -print | LC_ALL=C sort | while IFS= read -r file; do
    awk -v file="$file" -v order="${folders[*]}" -v beside="${outside[*]}" '
        BEGIN {
            n = split(order, names, " ")
            for (i = 1; i <= n; ++i) rank[names[i]] = i
            n = split(beside, names, " ")
            for (i = 1; i <= n; ++i) outside[names[i]] = 1
            split(file, parts, "/")
            from = parts[1]
        }
        /^[ \t]*#[ \t]*include[ \t]*"/ {
            target = $0
            sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", target)
            sub(/".*/, "", target)
            if (target ~ /(^|\/)\.\.(\/|$)/) {
                printf "%s:%d: %s may not include %s (no \"..\" in a layer)\n", file, FNR, from, target
                next
            }
            if (split(target, tparts, "/") < 2) next
            to = tparts[1]
            if (to in outside)
                printf "%s:%d: %s may not include %s (outside the layers)\n", file, FNR, from, target
            else if ((to in rank) && rank[to] > rank[from])
                printf "%s:%d: %s may not include %s\n", file, FNR, from, target
        }
    ' "$file"
done)

if [ -n "$found" ]; then
    printf '%s\n' "$found"
    exit 1
fi
