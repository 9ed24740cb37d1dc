#!/bin/sh
# The developer console as ./play --console sets it up: three quick taps on
# the top-right corner open it, a typed "print shown" and Return run the
# line. The log holds the printed text, and the picture shows the console
# over the game with its banner and the echoed line; a run that never
# presses Return shows no echo.
#   console_print.sh ISLES_BINARY SCRIPT WORK_DIR
. "$(dirname "$0")/lib.sh"

mkdir -p data && echo '{"tutorial_disabled": 1}' > data/prefs.json
cp -r data unsent
"$isles" --headless --console --seed 3 --clock 2026-12-30T12:00:00Z --input "$script" --frames 90 --data-dir data \
  --screenshot console.png > run.log 2>&1 || fail "the console's run failed (see $work/run.log)"
grep -q "shown" run.log || fail "the printed line is not in the log"
python3 -c 'import json, sys; json.dump([e for e in json.load(open(sys.argv[1])) if e["type"] != "key"], sys.stdout)' \
  "$script" > unsent.json
"$isles" --headless --console --seed 3 --clock 2026-12-30T12:00:00Z --input unsent.json --frames 90 \
  --data-dir unsent --screenshot unsent.png > unsent.log 2>&1 || fail "the run without Return failed (see $work/unsent.log)"
grep -q "shown" unsent.log && fail "a line never submitted was printed"

python3 - "$here" console.png unsent.png <<'PY' || fail "the picture does not show the console (see $work/console.png)"
import sys
sys.path.insert(0, sys.argv[1])
import png
shot, unsent = png.read(sys.argv[2]), png.read(sys.argv[3])
# The panel's near-black covers the screen over the game.
dark = png.count(shot, (13, 17, 23), 12, (0, 0, 540, 960))
assert dark > 540 * 960 // 2, f"the panel covers {dark} pixels"
# The banner's red title heads the text, which sits above the input line.
banner = png.count(shot, (237, 24, 74), 40, (0, 0, 540, 860))
assert banner > 150, f"banner pixels: {banner}"
# The echo "] print shown" is a line of light text above the input line
# that the run without Return does not have.
light = lambda px: png.count(px, (216, 222, 233), 60, (10, 600, 530, 862))
assert light(shot) > light(unsent) + 80, f"echo pixels: {light(shot)} against {light(unsent)}"
PY
