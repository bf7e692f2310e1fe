#!/usr/bin/env bash
# Prints the include graph between the tree's folders and fails if some
# folders include each other round a cycle.
#
#   tools/folder-cycles.sh [ROOT]      (ROOT defaults to the repository)
#
# The folders are the tree's top folders and, under levels/, each folder in
# it (a level group such as levels/repair, or the kit); what lies deeper is
# part of the folder above it: engine/detail of the engine, a level's task
# folder such as levels/repair/garden_repair of its group. A quoted include is
# looked up beside the including file first, then from ROOT, as the compiler
# would; one found in neither (a system or library header) is left out.
# Build folders, hidden folders and the fixture trees under tests/fixtures
# are not read.
#
# Prints one line per edge, "FROM -> TO (N)" with the number of includes,
# then each strongly connected set of more than one folder (folders that all
# reach each other through includes). Exits 1 when there is such a set, 2
# when ROOT is not a folder.
set -euo pipefail
export LC_ALL=C

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
if [ ! -d "$root" ]; then
    echo "folder-cycles: no such folder: $root" >&2
    exit 2
fi
cd "$root"

files=$(find . \( -path './build*' -o -path './tests/fixtures' -o -path './.*' \) -prune -o -type f \
    \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.c' -o -name '*.inl' \) \
    -print | sed 's|^\./||' | LC_ALL=C sort)
[ -z "$files" ] && exit 0

{
    printf 'F %s\n' $files
    # "I FILE TARGET" for each quoted include.
    printf '%s\n' $files | xargs grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' 2>/dev/null |
        sed -E 's/^([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/I \1 \2/' || true
} | awk '
    function dir(path) { return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/) - 1) : "." }
    # The folder of the graph a file belongs to.
    function folder(path,    n, parts) {
        n = split(path, parts, "/")
        if (n == 1) return "."
        if (parts[1] == "levels" && n > 2) return "levels/" parts[2]
        return parts[1]
    }
    # Drops "." parts and folds "x/.." pairs; a path that climbs above the
    # root comes back empty.
    function normal(path,    n, parts, out, i, k) {
        n = split(path, parts, "/")
        k = 0
        for (i = 1; i <= n; ++i) {
            if (parts[i] == "" || parts[i] == ".") continue
            if (parts[i] == "..") {
                if (k == 0) return ""
                --k
                continue
            }
            out[++k] = parts[i]
        }
        path = ""
        for (i = 1; i <= k; ++i) path = path (i > 1 ? "/" : "") out[i]
        return path
    }
    $1 == "F" {
        file[$2] = 1
        d = folder($2)
        if (!(d in node)) { node[d] = ++count; name[count] = d }
        next
    }
    $1 == "I" {
        here = dir($2)
        beside = normal((here == "." ? "" : here "/") $3)
        if (beside in file) to = folder(beside)
        else if (normal($3) in file) to = folder(normal($3))
        else next
        from = folder($2)
        if (to == from) next
        if (!((from, to) in edge)) listed[++edges] = from SUBSEP to
        ++edge[from, to]
    }
    END {
        for (e = 1; e <= edges; ++e) {
            split(listed[e], pair, SUBSEP)
            line[e] = pair[1] " -> " pair[2] " (" edge[pair[1], pair[2]] ")"
            reach[node[pair[1]], node[pair[2]]] = 1
        }
        sort(line, edges)
        for (e = 1; e <= edges; ++e) print line[e]

        # Which folder reaches which (Warshall), then the sets of folders
        # that reach each other.
        for (k = 1; k <= count; ++k)
            for (i = 1; i <= count; ++i)
                if ((i, k) in reach)
                    for (j = 1; j <= count; ++j)
                        if ((k, j) in reach) reach[i, j] = 1
        for (i = 1; i <= count; ++i) member[i] = name[i]
        sort(member, count)
        for (i = 1; i <= count; ++i) id[i] = node[member[i]]
        sets = 0
        for (a = 1; a <= count; ++a) {
            i = id[a]
            if (i in placed) continue
            set = member[a]
            size = 1
            for (b = a + 1; b <= count; ++b) {
                j = id[b]
                if (!(j in placed) && ((i, j) in reach) && ((j, i) in reach)) {
                    placed[j] = 1
                    set = set " " member[b]
                    ++size
                }
            }
            if (size > 1) {
                print "folders in one cycle: " set
                ++sets
            }
        }
        if (sets > 0) exit 1
        print "no folder cycle among " count " folders"
    }
    # Insertion sort of a[1..n] in byte order; the lists are short.
    function sort(a, n,    i, j, v) {
        for (i = 2; i <= n; ++i) {
            v = a[i]
            for (j = i - 1; j >= 1 && a[j] > v; --j) a[j + 1] = a[j]
            a[j + 1] = v
        }
    }
'
