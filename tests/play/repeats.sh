#!/bin/sh
# Headless runs repeat: the same seed and clock give the same dump and the
# same save database byte for byte; another seed, or a window run without
# one, gives another user id; --clock sets the install date.
#   repeats.sh ISLES_BINARY WORK_DIR
set -eu
isles=$1
work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work"

run() { # name, extra args...
  name=$1; shift
  "$isles" --data-dir "$name" --dump "$name.json" "$@" > "$name.log" 2>&1
}
user_id() { sed -n 's/.*User id => \([0-9a-f-]*\).*/\1/p' "$1.log" | head -n 1; }
fail() { echo "FAIL: $*"; exit 1; }

run a --headless --seed 7 --frames 300
run b --headless --seed 7 --frames 300
cmp -s a.json b.json || fail "the dumps of two runs with --seed 7 differ"
cmp -s a/gameDB b/gameDB || fail "the save databases of two runs with --seed 7 differ"
[ -n "$(user_id a)" ] || fail "no user id in the log"

# The saved player loads back: once the start-up's own flags and requests
# are gone, each further start on the same data dumps the same state.
reload() { "$isles" --data-dir a --dump "$1.json" --headless --seed 7 --frames 60 > "$1.log" 2>&1; }
reload a2
reload a3
[ "$(head -c 2 a2.json)" = "[" ] || fail "the reloaded run dumped nothing"
grep -q "does not read" a2.log && fail "the saved player did not read back"
cmp -s a2.json a3.json || fail "a saved player loaded twice gives two dumps"

run c --headless --seed 8 --frames 300
[ "$(user_id a)" != "$(user_id c)" ] || fail "--seed 8 gave the user id of --seed 7"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy run w1 --frames 30 --verbose
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy run w2 --frames 30 --verbose
[ -n "$(user_id w1)" ] || fail "no user id in the window run's log"
[ "$(user_id w1)" != "$(user_id w2)" ] || fail "two window runs without a seed gave one user id"

run k --headless --seed 7 --frames 30 --clock 2026-06-01T12:00:00Z
grep -q "install date => 2026-06-01T12:00:00Z" k.log || fail "the install date logged is not the --clock instant"
run d --headless --seed 7 --frames 30
grep -q "install date => 2026-01-01T00:00:00Z" d.log || fail "the default clock does not start at 2026-01-01T00:00:00Z"
echo "runs repeat"
