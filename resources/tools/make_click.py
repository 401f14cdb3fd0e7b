#!/usr/bin/env python3
"""Makes sound.wav, the click of the feature buttons: 45 ms of a soft wooden
tap (a decaying 1.6 kHz tone over a short noise burst), 22050 Hz, 16-bit mono."""
import math
import random
import struct
import sys
import wave

RATE = 22050
LENGTH = int(RATE * 0.045)


def samples():
    rng = random.Random(2005)  # the same click on every build
    for i in range(LENGTH):
        t = i / RATE
        envelope = math.exp(-t * 140.0)
        tone = math.sin(2 * math.pi * 1600.0 * t) * 0.55 + math.sin(2 * math.pi * 2900.0 * t) * 0.2
        noise = (rng.random() * 2 - 1) * math.exp(-t * 600.0) * 0.35
        yield max(-1.0, min(1.0, (tone + noise) * envelope * 0.8))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "sound.wav"
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples()))


if __name__ == "__main__":
    main()
