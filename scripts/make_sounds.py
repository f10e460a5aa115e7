#!/usr/bin/env python3
"""Writes the game's sound clips to assets/sounds/ as small mono WAV files.

The clips are synthesised (noise bursts, tones, chirps) from a fixed seed, so running this again
gives the same bytes. Effects are 16-bit; the music loop is 8-bit to keep the folder small.
Usage: python3 scripts/make_sounds.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
rng = random.Random(7)


def samples(seconds):
    return range(int(seconds * RATE))


def envelope(i, n, attack=0.005, release=0.02):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / (release * RATE)) if release > 0 else 1.0
    return max(0.0, min(a, r))


def noise_burst(seconds, decay, lowpass):
    """White noise with an exponential decay, smoothed by a one-pole low-pass."""
    n = int(seconds * RATE)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * (rng.uniform(-1, 1) - y)
        out.append(y * math.exp(-decay * i / RATE) * envelope(i, n, 0.001))
    return out


def tone(freq, seconds, decay=0.0, shape="sine", gain=1.0):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        phase = 2 * math.pi * freq * i / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
        out.append(gain * v * math.exp(-decay * i / RATE) * envelope(i, n))
    return out


def chirp(f0, f1, seconds, decay=0.0):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * math.exp(-decay * i / RATE) * envelope(i, n))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def then(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def normalise(x, peak=0.9):
    top = max(1e-9, max(abs(v) for v in x))
    return [v * peak / top for v in x]


def gunshot():
    crack = noise_burst(0.45, 9.0, 0.6)
    thump = tone(70, 0.3, decay=14)
    return normalise(mix(crack, [v * 0.8 for v in thump]))


def bolt():
    click = lambda: mix(noise_burst(0.04, 60, 0.9), tone(1800, 0.03, decay=90, gain=0.5))
    return normalise(then(click(), [0.0] * int(0.12 * RATE), click()))


def shell_drop():
    tinks = []
    for k, gap in enumerate((0.0, 0.12, 0.2, 0.25)):
        tinks.extend([0.0] * int(gap * RATE * 0.5))
        tinks.extend(tone(3200 - k * 150, 0.06, decay=50, shape="triangle", gain=0.8 ** k))
    return normalise(tinks)


def hit_board():
    return normalise(mix(noise_burst(0.2, 25, 0.25), tone(180, 0.2, decay=20)))


def hit_bottle():
    shards = mix(*[tone(f, 0.35, decay=12, gain=0.4) for f in (2100, 2850, 3700, 4600)])
    return normalise(mix(noise_burst(0.35, 10, 0.9), shards))


def balloon_pop():
    return normalise(noise_burst(0.18, 30, 0.8))


def click():
    return normalise(tone(1200, 0.04, decay=80, shape="square"), 0.6)


def coin():
    return normalise(then(tone(988, 0.08, shape="square", gain=0.5),
                          tone(1319, 0.3, decay=8, shape="square", gain=0.5)), 0.6)


def win():
    notes = (523, 659, 784, 1047)
    return normalise(then(*[tone(f, 0.18 if k < 3 else 0.5, decay=3, shape="triangle")
                            for k, f in enumerate(notes)]), 0.7)


def lose():
    return normalise(then(chirp(440, 330, 0.35), chirp(330, 220, 0.6, decay=2)), 0.7)


def hit_marker():
    """The confirmation of a scoring hit: two quick bright ticks."""
    return normalise(then(tone(2400, 0.05, decay=60, shape="triangle"),
                          tone(3200, 0.12, decay=30, shape="triangle")), 0.6)


def miss_dirt():
    """A bullet striking earth far away: a dull, low thump with a little grit."""
    return normalise(mix(noise_burst(0.25, 18, 0.08), tone(90, 0.25, decay=18, gain=0.7)), 0.6)


def music():
    """An 8-second loop: bass on the beat, an arpeggio over four chords, no click at the seam."""
    bpm, beats = 120, 16
    beat = 60 / bpm
    chords = ((220, 277, 330), (196, 247, 294), (175, 220, 262), (196, 247, 294))
    n = int(beats * beat * RATE)
    out = [0.0] * n
    for b in range(beats):
        chord = chords[(b // 4) % 4]
        start = int(b * beat * RATE)
        for i, v in enumerate(tone(chord[0] / 2, beat * 0.9, decay=4, shape="triangle", gain=0.6)):
            out[start + i] += v
        for k in range(4):
            note = chord[k % 3] * 2
            s = start + int(k * beat / 4 * RATE)
            for i, v in enumerate(tone(note, beat / 4 * 0.9, decay=10, gain=0.25)):
                if s + i < n:
                    out[s + i] += v
    return normalise(out, 0.8)


def write(folder, name, data, bits=16):
    path = os.path.join(folder, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(bits // 8)
        w.setframerate(RATE)
        if bits == 8:
            frames = bytes(max(0, min(255, int(round(128 + v * 127)))) for v in data)
        else:
            frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
                              for v in data)
        w.writeframes(frames)
    return os.path.getsize(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    clips = {
        "gunshot": gunshot, "bolt": bolt, "shell_drop": shell_drop, "hit_board": hit_board,
        "hit_bottle": hit_bottle, "balloon_pop": balloon_pop, "click": click, "coin": coin,
        "win": win, "lose": lose,
    }
    total = sum(write(folder, name, make()) for name, make in clips.items())
    total += write(folder, "music", music(), bits=8)
    # Clips added later come after the music, so the clips above keep their random draws.
    later = {"hit_marker": hit_marker, "miss_dirt": miss_dirt}
    total += sum(write(folder, name, make()) for name, make in later.items())
    print(f"wrote {len(clips) + len(later) + 1} clips, {total} bytes, to {os.path.normpath(folder)}")


if __name__ == "__main__":
    main()
