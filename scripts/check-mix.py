#!/usr/bin/python3
"""Listens to a recorded mix (SDL_AUDIODRIVER=disk: signed 16-bit stereo, 44.1 kHz) and prints
what a mixing desk would show: peak, clipped samples, loudness over time, how far the quiet bed
(music) sits under the loud moments (effects), and how different left and right are.

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=mix.raw build/bumpball --offscreen \
        --quick-match ai,ai,ai,ai --seconds 25
    scripts/check-mix.py mix.raw [--window 0.5] [--skip 0]
"""
import argparse
import sys

import numpy as np

RATE = 44100


def db(x):
    return 20.0 * np.log10(np.maximum(x, 1e-9))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("raw")
    parser.add_argument("--window", type=float, default=0.5, help="seconds per loudness window")
    parser.add_argument("--skip", type=float, default=0.0, help="seconds to skip at the start")
    args = parser.parse_args()

    data = np.fromfile(args.raw, dtype="<i2")
    if data.size < 4:
        sys.exit("check-mix: no samples in " + args.raw)
    frames = data[: data.size // 2 * 2].reshape(-1, 2).astype(np.float64) / 32768.0
    frames = frames[int(args.skip * RATE):]
    mono = frames.mean(axis=1)
    seconds = len(frames) / RATE
    peak = np.abs(frames).max()
    clipped = int((np.abs(frames) >= 32767 / 32768.0).sum())
    print(f"length {seconds:.1f} s, peak {db(peak):.1f} dBFS, clipped samples {clipped}")
    print(f"whole-mix RMS {db(np.sqrt((mono ** 2).mean())):.1f} dBFS")

    n = int(args.window * RATE)
    windows = len(mono) // n
    if windows == 0:
        return
    w = mono[: windows * n].reshape(windows, n)
    rms = np.sqrt((w ** 2).mean(axis=1))
    peaks = np.abs(w).max(axis=1)
    print(f"\n{'time':>6} {'RMS dB':>7} {'peak dB':>8}")
    for i in range(windows):
        bar = "#" * max(0, int((db(rms[i]) + 60) / 2))
        print(f"{args.skip + i * args.window:6.1f} {db(rms[i]):7.1f} {db(peaks[i]):8.1f}  {bar}")

    # Short windows: the quiet ones are the bed (music), the loud ones are the hits (effects).
    s = int(0.05 * RATE)
    short = mono[: len(mono) // s * s].reshape(-1, s)
    srms = np.sqrt((short ** 2).mean(axis=1))
    audible = srms[srms > 1e-4]
    if audible.size:
        bed = np.percentile(audible, 20)
        hits = np.percentile(audible, 98)
        print(f"\nbed (20th percentile of 50 ms windows) {db(bed):.1f} dBFS, "
              f"hits (98th percentile) {db(hits):.1f} dBFS: the bed sits {db(hits) - db(bed):.1f} dB under the hits")
    side = frames[:, 0] - frames[:, 1]
    print(f"left/right difference RMS {db(np.sqrt((side ** 2).mean())):.1f} dBFS "
          f"(identical channels: below -90)")


if __name__ == "__main__":
    main()
