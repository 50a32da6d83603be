#!/usr/bin/env python3
"""Measures a mix written by SDL's disk audio device (signed 16-bit, stereo,
44100 Hz, no header): clipped samples, peak and RMS level, and the longest
stretch of silence (50 ms windows whose RMS level stays under the threshold).

  bench/sound_mix.py MIX.raw [--threshold-db -50] [--skip-seconds 0]
Prints one line: clipped=N peak_db=.. rms_db=.. seconds=.. longest_gap=..s at=..s
"""
import argparse
import array
import math
import sys

RATE = 44100
CHANNELS = 2
FULL = 32768.0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('mix')
    ap.add_argument('--threshold-db', type=float, default=-50.0)
    ap.add_argument('--skip-seconds', type=float, default=0.0,
                    help='leave out the start (the device opens before the first scene)')
    a = ap.parse_args()
    data = array.array('h')
    with open(a.mix, 'rb') as f:
        data.frombytes(f.read())
    if sys.byteorder != 'little':
        data.byteswap()
    skip = int(a.skip_seconds * RATE) * CHANNELS
    data = data[skip:]
    if not data:
        print('no samples')
        return 1
    clipped = sum(1 for x in data if x >= 32767 or x <= -32768)
    peak = max(abs(x) for x in data) / FULL
    total = sum(x * x for x in data)
    rms = math.sqrt(total / len(data)) / FULL
    window = RATE // 20 * CHANNELS
    limit = (10 ** (a.threshold_db / 20) * FULL) ** 2 * window
    longest = run = 0
    longest_at = 0.0
    for start in range(0, len(data) - window + 1, window):
        energy = sum(x * x for x in data[start:start + window])
        if energy < limit:
            run += 1
            if run > longest:
                longest = run
                longest_at = (start + window) / CHANNELS / RATE - run * 0.05
        else:
            run = 0
    db = lambda v: 20 * math.log10(v) if v > 0 else float('-inf')
    print('clipped=%d peak_db=%.1f rms_db=%.1f seconds=%.1f longest_gap=%.2fs at=%.1fs' % (
        clipped, db(peak), db(rms), len(data) / CHANNELS / RATE, longest * 0.05, longest_at + a.skip_seconds))
    return 0


if __name__ == '__main__':
    sys.exit(main())
