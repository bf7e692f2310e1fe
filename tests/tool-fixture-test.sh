#!/usr/bin/env bash
# A tree tool on its fixture: it fails (status 1) printing exactly what the
# fixture's expected file holds, and exits 2 on a folder that is not there.
#
#   tests/tool-fixture-test.sh TOOL FIXTURE EXPECTED
set -uo pipefail
if [ $# -ne 3 ]; then
    echo "usage: $0 TOOL FIXTURE EXPECTED" >&2
    exit 2
fi
tool=$1
fixture=$2
expected=$3
name=$(basename "$tool")

out="$(bash "$tool" "$fixture")"
rc=$?
if [ "$rc" -ne 1 ]; then
    echo "$name exited with $rc on its fixture, not 1"
    exit 1
fi
if ! diff -u "$expected" <(printf '%s\n' "$out"); then
    echo "$name printed other lines than its fixture's expected file"
    exit 1
fi

bash "$tool" "$fixture/no-such-folder" 2>/dev/null
rc=$?
if [ "$rc" -ne 2 ]; then
    echo "$name exited with $rc on a missing folder, not 2"
    exit 1
fi
echo "$name on its fixture: ok"
