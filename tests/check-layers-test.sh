#!/usr/bin/env bash
# The layer check on the fixture tree under fixtures/layers: every upward
# include in it is named with its file and line, and so is one that climbs
# with "..", the allowed ones (own folder, earlier layers, the composition
# root in game/, hosts/, a commented-out line, a header without a folder)
# are not, and the check fails.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
check="$here/../tools/check-layers.sh"

out="$(bash "$check" "$here/fixtures/layers")"
rc=$?
if [ "$rc" -ne 1 ]; then
    echo "the check exited with $rc on the fixture, not 1"
    exit 1
fi
if ! diff -u "$here/fixtures/layers-expected.txt" <(printf '%s\n' "$out"); then
    echo "the check named other includes than the fixture holds"
    exit 1
fi

bash "$check" "$here/fixtures/no-such-folder" 2>/dev/null
rc=$?
if [ "$rc" -ne 2 ]; then
    echo "the check exited with $rc on a missing folder, not 2"
    exit 1
fi
echo "layer check fixture: ok"
