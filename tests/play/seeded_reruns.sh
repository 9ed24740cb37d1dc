#!/bin/sh
# A seeded run over a data folder a seeded run wrote draws GUIDs of its own:
# no id the loaded state holds is handed out again, and two such pairs from
# equal folders save the same bytes.
#   seeded_reruns.sh ISLES_BINARY INPUT_SCRIPT WORK_DIR
set -eu
isles=$1
script=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }
run() { # folder, name
  "$isles" --headless --seed 5 --clock 2026-06-01T12:00:00Z --input "$script" --frames 3000 --data-dir "$1" \
    > "$2.log" 2>&1 || fail "the run $2 failed (see $work/$2.log)"
}

run a a1
cp -r a b
run a a2
run b b2
for log in a2 b2; do
  grep -q "already holds entity" "$log.log" && fail "the second seeded run ($log) issued an id the save held"
done
cmp -s a/gameDB b/gameDB || fail "two seeded reruns over equal folders saved different databases"
echo "seeded reruns draw ids of their own"
