#!/bin/sh
# SIGTERM to a window: during start-up the game ends at once and writes
# nothing; in play it quits the usual way, through the save on quit.
#   window_term.sh ISLES_BINARY INPUT_SCRIPT WORK_DIR
set -eu
isles=$1
script=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

"$isles" --headless --seed 5 --clock 2026-06-01T12:00:00Z --input "$script" --frames 700 --data-dir played \
  > played.log 2>&1 || { echo "FAIL: the played run failed (see $work/played.log)"; exit 1; }

python3 - "$isles" <<'PY'
import os, shutil, signal, sqlite3, subprocess, sys, time

isles = sys.argv[1]
failures = []

def meta_row(folder):
    conn = sqlite3.connect(folder + "/gameDB")
    row = conn.execute('SELECT "Data" FROM "DatabaseItem" WHERE "Key" = ?', ("meta_data",)).fetchone()
    conn.close()
    return row[0]

def term(folder, when):
    """Starts a window over a copy of the played folder, sends SIGTERM once
    `when` says so, and gives the exit code and the seconds to the end."""
    shutil.copytree("played", folder)
    log = open(folder + ".log", "w")
    game = subprocess.Popen([isles, "--verbose", "--data-dir", folder], stdout=log, stderr=log)
    began = time.monotonic()
    while not when(folder) and game.poll() is None and time.monotonic() - began < 60:
        time.sleep(0.01)
    game.send_signal(signal.SIGTERM)
    sent = time.monotonic()
    try:
        code = game.wait(timeout=30)
    except subprocess.TimeoutExpired:
        game.kill()
        code = game.wait()
        failures.append(f"{folder}: still running 30 s after SIGTERM")
    log.close()
    return code, time.monotonic() - sent, open(folder + ".log", errors="replace").read()

def in_play(folder):
    text = open(folder + ".log", errors="replace").read()
    return "Entered Entity" in text and "LevelGameState" in text.split("Entered Entity", 1)[1]

before = meta_row("played")
def starting(folder):
    return "[FSM][InitializeApp]" in open(folder + ".log", errors="replace").read()

code, took, text = term("starting", starting)
if took > 5:
    failures.append(f"starting: {took:.1f} s from SIGTERM to the end")
if meta_row("starting") != before:
    failures.append("starting: the record was written during start-up")
if "Entered Entity" in text:
    print("note: start-up was over before the signal came")

code, took, text = term("playing", in_play)
if not in_play("playing"):
    failures.append("playing: never reached play (see playing.log)")
if code != 0:
    failures.append(f"playing: exit code {code} (see playing.log)")
if "All data is saved" not in text or meta_row("playing") == before:
    failures.append("playing: the quit did not save (see playing.log)")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
PY
