#!/usr/bin/env bash
# What the build refuses, shown on two fixture trees built with the game's
# own layer module (cmake/Layers.cmake):
#
#   tests/layer-build-test.sh include|call SCRATCH [CMAKE ARGS...]
#
# include: fixtures/layers, the layer check's fixture, fails to build, and
#   the files whose compile fails for a header that is not found are exactly
#   those the check names for an include up the layers, each at one of the
#   lines the check gives. (An include that climbs with ".." is the check's
#   alone: the compiler finds it beside the including file.)
# call: fixtures/layers-call builds and links as it is; a copy of it with an
#   include up the layers fails to compile, and a copy with a call up the
#   layers (a function declared by hand, so no include to see) passes the
#   check but fails the app layer's link.
#
# SCRATCH is a folder the test may empty and fill; the CMAKE ARGS (compiler,
# generator) are passed to every configure.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$here/.."
check="$top/tools/check-layers.sh"
mode="${1:-}"
scratch="${2:-}"
if [ -z "$mode" ] || [ -z "$scratch" ]; then
    echo "usage: $0 include|call SCRATCH [CMAKE ARGS...]" >&2
    exit 2
fi
shift 2
cmake_args=("$@")

fail() {
    echo "layer build: $*"
    exit 1
}

# Configures SOURCE into BUILD and builds all it can; the build's output is
# left in BUILD/build.log and its status returned.
build() {
    local source=$1 build=$2
    rm -rf "$build"
    cmake -S "$source" -B "$build" -DOMBRISK_LAYERS_MODULE="$top/cmake/Layers.cmake" \
        "${cmake_args[@]}" > "$build.configure.log" 2>&1 || {
        cat "$build.configure.log"
        fail "cannot configure $source"
    }
    cmake --build "$build" -- -k 0 > "$build/build.log" 2>&1
}

rm -rf "$scratch"
mkdir -p "$scratch"
scratch="$(cd "$scratch" && pwd)"
layers='engine|bridges|app|services|screens|panel|levels|game'

case "$mode" in
include)
    if build "$here/fixtures/layers" "$scratch/build"; then
        fail "the fixture with upward includes built"
    fi
    # FILE:LINE of each header the compiler could not find, the path taken
    # from the layer folder on (a header reached through an include view).
    sed -nE "s#^(.*/)?(($layers)/[^:]*):([0-9]+):[0-9]+: fatal error: .*: No such file or directory\$#\\2:\\4#p" \
        "$scratch/build/build.log" | LC_ALL=C sort -u > "$scratch/refused-by-build.txt"
    bash "$check" "$here/fixtures/layers" | grep -v '(no "\.\." in a layer)$' |
        sed -E 's/^([^:]*:[0-9]+):.*/\1/' > "$scratch/refused-by-check.txt"
    # A file stops compiling at its first missing header, so the build names
    # one line of each file the check names.
    files() { sed -E 's/:[0-9]+$//' "$1" | LC_ALL=C sort -u; }
    if ! diff -u <(files "$scratch/refused-by-check.txt") <(files "$scratch/refused-by-build.txt"); then
        cat "$scratch/build/build.log"
        fail "the build refused other files than the check"
    fi
    while IFS= read -r line; do
        grep -qxF "$line" "$scratch/refused-by-check.txt" ||
            fail "the build refused $line, a line the check does not name"
    done < "$scratch/refused-by-build.txt"
    echo "layer build, include fixture: ok"
    ;;
call)
    fixture="$here/fixtures/layers-call"
    if ! build "$fixture" "$scratch/clean"; then
        cat "$scratch/clean/build.log"
        fail "the call fixture does not build as it is"
    fi

    cp -r "$fixture" "$scratch/up-include"
    printf '#include "screens/Menu.h"\n' >> "$scratch/up-include/app/Board.cpp"
    bash "$check" "$scratch/up-include" > /dev/null && fail "the check let an upward include pass"
    if build "$scratch/up-include" "$scratch/up-include-build"; then
        fail "a copy with an upward include built"
    fi
    grep -q "app/Board.cpp:[0-9]*:[0-9]*: fatal error: screens/Menu.h: No such file or directory" \
        "$scratch/up-include-build/build.log" || {
        cat "$scratch/up-include-build/build.log"
        fail "the upward include failed otherwise than for its missing header"
    }

    cp -r "$fixture" "$scratch/up-call"
    cat > "$scratch/up-call/app/Reach.cpp" <<'EOF'
int menuWidth();

int reachUp() { return menuWidth(); }
EOF
    bash "$check" "$scratch/up-call" || fail "the check refused a tree with no upward include"
    if build "$scratch/up-call" "$scratch/up-call-build"; then
        fail "a copy with an upward call built"
    fi
    log="$scratch/up-call-build/build.log"
    grep -q "undefined reference to .menuWidth()" "$log" && grep -q "FAILED: .*ombrisk_app_linkcheck" "$log" || {
        cat "$log"
        fail "the upward call did not fail the app layer's link"
    }
    if grep "FAILED:" "$log" | grep -qv "ombrisk_app_linkcheck"; then
        cat "$log"
        fail "more failed than the app layer's link"
    fi
    echo "layer build, upward include and call: ok"
    ;;
*)
    echo "usage: $0 include|call SCRATCH [CMAKE ARGS...]" >&2
    exit 2
    ;;
esac
