#!/usr/bin/env python3
"""Synthesises the 24 stereo impulse responses of the convolution reverb as
WAV files: a few early reflections, then noise that decays exponentially
and darkens as it decays. Deterministic (fixed seeds)."""
import math
import random
import struct
import sys
import wave

# name, length in seconds, sample rate, bits per sample
IMPULSES = [
    ("Hall 1", 2.0, 44100, 24), ("Hall 2", 2.4, 48000, 16), ("Hall 3", 2.8, 44100, 16),
    ("Hall 4", 1.8, 48000, 24), ("Hall 5", 3.0, 44100, 16), ("Hall 6", 2.2, 48000, 16),
    ("Room 1", 1.2, 44100, 16), ("Room 2", 1.0, 48000, 24), ("Room 3", 1.4, 44100, 16),
    ("Room 4", 0.9, 48000, 16), ("Studio 1", 0.8, 44100, 24), ("Studio 2", 0.6, 48000, 16),
    ("Studio 3", 0.7, 44100, 16), ("Small Room 1", 0.5, 44100, 16), ("Small Room 2", 0.4, 48000, 24),
    ("Chamber 1", 1.6, 44100, 16), ("Chamber 2", 1.8, 48000, 16), ("Chamber 3", 1.5, 44100, 24),
    ("Plate 1", 2.0, 44100, 16), ("Plate 2", 2.5, 48000, 16), ("Plate 3", 1.7, 44100, 24),
    ("Ambience 1", 0.6, 44100, 16), ("Ambience 2", 0.5, 48000, 16), ("Ambience 3", 0.45, 44100, 24),
]


def channel(rng, seconds, rate):
    frames = int(seconds * rate)
    rt60 = seconds * 0.85
    out = [0.0] * frames
    for _ in range(12):  # early reflections in the first 80 ms
        at = int(rng.uniform(0.002, 0.08) * rate)
        out[at] += rng.uniform(-0.6, 0.6)
    state = 0.0
    decay = 6.9078 / (rt60 * rate)
    for i in range(frames):
        t = i / frames
        coeff = 0.35 + 0.55 * t  # the one-pole low-pass closes as the tail decays
        state = (1.0 - coeff) * rng.gauss(0.0, 0.3) + coeff * state
        out[i] += state * math.exp(-decay * i)
    peak = max(abs(v) for v in out)
    return [v * 0.9 / peak for v in out]


def write(path, left, right, rate, bits):
    scale = (1 << (bits - 1)) - 1
    data = bytearray()
    for l, r in zip(left, right):
        for v in (l, r):
            s = max(-scale - 1, min(scale, int(round(v * scale))))
            data += struct.pack("<i", s)[: bits // 8]
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        w.writeframes(bytes(data))


def main(folder):
    for index, (name, seconds, rate, bits) in enumerate(IMPULSES):
        rng = random.Random(1000 + index)
        left = channel(rng, seconds, rate)
        right = channel(rng, seconds, rate)
        write(f"{folder}/{name}.wav", left, right, rate, bits)


if __name__ == "__main__":
    main(sys.argv[1])
