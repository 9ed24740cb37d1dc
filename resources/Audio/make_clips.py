#!/usr/bin/env python3
"""Writes the game's own small sound clips (8-bit mono WAV, 11025 Hz).

Run from anywhere: python3 resources/Audio/make_clips.py
The output is deterministic, so the committed files only change when this
script does.
"""
import math
import os
import random
import struct
import wave

RATE = 11025
HERE = os.path.dirname(os.path.abspath(__file__))


def tone(freq, seconds, volume=0.6, attack=0.005, decay=None, shape="sine"):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        phase = 2 * math.pi * freq * t
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
        out.append(v * env * volume)
    return out


def noise(seconds, volume, seed, sweep=(1.0, 0.1)):
    rnd = random.Random(seed)
    n = int(RATE * seconds)
    out, last = [], 0.0
    for i in range(n):
        k = sweep[0] + (sweep[1] - sweep[0]) * i / n  # low-pass amount
        last += k * (rnd.uniform(-1, 1) - last)
        env = math.sin(math.pi * i / n)
        out.append(last * env * volume)
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def write(path, samples):
    full = os.path.join(HERE, path + ".wav")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with wave.open(full, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(128 + 127 * s))) for s in samples))


def music(notes, beat):
    bars = []
    for root in notes:
        chord = [root, root * 5 / 4, root * 3 / 2]
        bars.append(mix(*[tone(f, beat, 0.18, 0.01, beat, "triangle") for f in chord],
                        tone(root / 2, beat, 0.2, 0.01, beat * 0.6)))
    return seq(*bars)


def main():
    write("Sounds/Music/Home-Screen", music([262, 330, 349, 392], 0.5))
    write("Sounds/Music/Gameplay", music([294, 392, 330, 440], 0.5))
    write("Sounds/UI/UI-Tap", tone(1400, 0.05, 0.5, 0.001, 0.012))
    write("Sounds/UI/UI-Tap-Seed", tone(900, 0.07, 0.5, 0.001, 0.02, "triangle"))
    write("Sounds/UI/UI-Tap-Boosters", seq(tone(1000, 0.04, 0.4, 0.001, 0.015), tone(1500, 0.05, 0.4, 0.001, 0.02)))
    write("Sounds/UI/Pack-Purchased", seq(*[tone(f, 0.08, 0.45, 0.002, 0.05, "square") for f in (523, 659, 784, 1047)]))
    write("Sounds/UI/Coin-Purchased", seq(tone(1568, 0.06, 0.45, 0.001, 0.04), tone(2093, 0.14, 0.45, 0.001, 0.06)))
    write("Sounds/UI/Level-Up", seq(*[tone(f, 0.1, 0.45, 0.002, 0.08, "triangle") for f in (392, 523, 659, 784, 1047)]))
    write("Sounds/UI/UI-Tap-Order-Complete", seq(tone(784, 0.07, 0.45, 0.001, 0.04), tone(1175, 0.12, 0.45, 0.001, 0.06)))
    write("Sounds/UI/Upgrade-Veggie", seq(*[tone(f, 0.06, 0.4, 0.001, 0.05) for f in (659, 784, 988)]))
    write("Sounds/UI/Box-Open", mix(noise(0.15, 0.5, 7, (0.9, 0.2)), tone(440, 0.15, 0.3, 0.002, 0.05)))
    write("Sounds/Board/Area-Grow-Level-Up", mix(noise(0.35, 0.3, 11, (0.05, 0.6)),
                                                 seq(*[tone(f, 0.07, 0.35, 0.002, 0.06) for f in (330, 440, 554, 659, 880)])))
    for i, f in enumerate((520, 600, 690), start=1):
        write(f"Sounds/Board/Veggie-Pickup-{i}", tone(f, 0.08, 0.55, 0.001, 0.025, "triangle"))
    for i in range(1, 5):
        write(f"Sounds/Board/Barn-Veggie-Fly-{i}", noise(0.18 + 0.02 * i, 0.55, 100 + i, (0.05 + 0.05 * i, 0.5)))
    write("Sounds/Board/Pick-Up-Coins", seq(tone(1760, 0.04, 0.4, 0.001, 0.03), tone(2349, 0.08, 0.4, 0.001, 0.04)))


if __name__ == "__main__":
    main()
