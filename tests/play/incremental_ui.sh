#!/bin/sh
# The UI's incremental build changes nothing: every shipped scene, the game's
# start and the scripted walk give the same screenshot and dump with it on
# and off (a full rebuild each frame), and with it on every frame passes the
# check against a full rebuild (a stale build stops the run with its path).
#   incremental_ui.sh ISLES_BINARY SCENES_DIR WALK_SCRIPT WORK_DIR
set -eu
isles=$1
scenes=$2
walk=$3
work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work"

fail() { echo "FAIL: $*"; exit 1; }
run() { # name, mode (kept or full), args...
  name=$1; mode=$2; shift 2
  if [ "$mode" = full ]; then
    ISLES_UI_FULL_REBUILD=1 "$isles" --headless --seed 5 --clock 2026-06-01T12:00:00Z --data-dir "$name-$mode" \
      --screenshot "$name-$mode.png" --dump "$name-$mode.json" "$@" > "$name-$mode.log" 2>&1
  else
    ISLES_UI_CHECK=1 "$isles" --headless --seed 5 --clock 2026-06-01T12:00:00Z --data-dir "$name-$mode" \
      --screenshot "$name-$mode.png" --dump "$name-$mode.json" "$@" > "$name-$mode.log" 2>&1
  fi || fail "the $mode run of $name failed (see $work/$name-$mode.log)"
}
same() { # name, args...
  name=$1; shift
  run "$name" kept "$@"
  run "$name" full "$@"
  cmp -s "$name-kept.png" "$name-full.png" || fail "$name: the screenshots differ with the incremental build"
  cmp -s "$name-kept.json" "$name-full.json" || fail "$name: the dumps differ with the incremental build"
}

for file in "$scenes"/*.json; do
  scene=$(basename "$file" .json)
  same "scene-$scene" --scene "$scene" --frames 90
done
same start --frames 240
same walk --input "$walk" --frames 700
echo "every scene, the start and the walk look the same with the incremental build"
