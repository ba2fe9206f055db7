#!/usr/bin/env python3
"""Writes the game's short sound effects to assets/Sounds/ as small WAV files.

The sounds are synthesised here rather than recorded, so they can be rebuilt
and tuned by editing numbers. Output is deterministic.
Usage: tools/make_sounds.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(t, attack, decay):
    """A fast rise, then an exponential fall: the shape of a struck object."""
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    return rise * math.exp(-t / decay)


def tone(duration, start_freq, end_freq, attack, decay, harmonics=((1, 1.0),), noise=0.0, seed=1):
    rng = random.Random(seed)
    samples = []
    phase = 0.0
    count = int(duration * RATE)
    smooth = 0.0
    for i in range(count):
        t = i / RATE
        # The pitch glides down a little, which reads as "soft" rather than "beep".
        freq = end_freq + (start_freq - end_freq) * math.exp(-t / 0.012)
        phase += 2 * math.pi * freq / RATE
        value = sum(amp * math.sin(k * phase) for k, amp in harmonics)
        if noise:
            smooth += 0.35 * (rng.uniform(-1, 1) - smooth)  # low-passed, no hiss
            value += noise * smooth
        samples.append(value * envelope(t, attack, decay))
    return samples


def mix(length, *parts):
    out = [0.0] * int(length * RATE)
    for offset, samples, gain in parts:
        start = int(offset * RATE)
        for i, s in enumerate(samples):
            if start + i < len(out):
                out[start + i] += gain * s
    return out


def finish(samples, peak):
    fade = int(0.004 * RATE)
    for i in range(min(fade, len(samples))):
        samples[-1 - i] *= i / fade
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def bell(freq, duration):
    return tone(duration, freq * 1.01, freq, 0.003, 0.16, harmonics=((1, 1.0), (2, 0.25), (3, 0.08)))


def sounds():
    yield "ClickUi", finish(tone(0.06, 900, 620, 0.001, 0.011, harmonics=((1, 1.0), (2, 0.15)), noise=0.3), 0.45)
    yield "ClickKey", finish(tone(0.035, 1500, 1150, 0.0005, 0.006, noise=0.6, seed=2), 0.35)
    notes = (1046.5, 1318.5, 1568.0)  # C6 E6 G6
    yield "Success", finish(mix(0.62, *[(0.085 * i, bell(f, 0.45), 1.0) for i, f in enumerate(notes)]), 0.5)
    low = [(0.0, tone(0.2, 440, 440, 0.004, 0.07, harmonics=((1, 1.0), (3, 0.12))), 1.0),
           (0.16, tone(0.26, 349.2, 349.2, 0.004, 0.09, harmonics=((1, 1.0), (3, 0.12))), 1.0)]
    yield "Fail", finish(mix(0.42, *low), 0.45)


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Sounds")
    os.makedirs(folder, exist_ok=True)
    for name, samples in sounds():
        write(os.path.join(folder, name + ".wav"), samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
