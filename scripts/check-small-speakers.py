#!/usr/bin/python3
"""How the kicks and bumps hold up on laptop and TV speakers: renders each clip with
build/render-sound, runs it through a 250 Hz high-pass (second-order Butterworth, what a small
speaker roughly leaves) and prints how much quieter it gets (RMS). Exits with 1 when a clip
loses more than the limit.

    cmake --build build --target render-sound
    scripts/check-small-speakers.py [--limit 6] [--build build] [CLIP ...]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLIPS = [f"Match/{kind}_{v}" for kind in ("BallKick", "BallBump", "TenorBump", "WallBump") for v in "abc"]


def highpass(x, rate, cutoff):
    # Bilinear-transform Butterworth, as in the usual audio cookbook.
    w0 = 2 * np.pi * cutoff / rate
    alpha = np.sin(w0) / (2 * np.sqrt(0.5))
    c = np.cos(w0)
    b = np.array([(1 + c) / 2, -(1 + c), (1 + c) / 2])
    a = np.array([1 + alpha, -2 * c, 1 - alpha])
    b, a = b / a[0], a / a[0]
    y = np.zeros_like(x)
    x1 = x2 = y1 = y2 = 0.0
    for i, xi in enumerate(x):
        yi = b[0] * xi + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, xi, y1, yi
        y[i] = yi
    return y


def read(path):
    with wave.open(path) as w:
        rate = w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
        return data.reshape(-1, w.getnchannels()).mean(axis=1), rate


def rms(x):
    return np.sqrt((x ** 2).mean())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("clips", nargs="*", default=CLIPS)
    parser.add_argument("--limit", type=float, default=6.0, help="largest allowed drop in dB")
    parser.add_argument("--cutoff", type=float, default=250.0)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    args = parser.parse_args()
    tool = os.path.join(args.build, "render-sound")
    if not os.access(tool, os.X_OK):
        sys.exit(f"check-small-speakers: build {tool} first (cmake --build build --target render-sound)")

    worst = 0.0
    drops = []
    with tempfile.TemporaryDirectory() as tmp:
        for clip in args.clips:
            out = os.path.join(tmp, clip.replace("/", "_") + ".wav")
            subprocess.run([tool, os.path.join(ROOT, "assets", "sounds", clip + ".json"), out], check=True)
            x, rate = read(out)
            drop = 20 * np.log10(rms(x) / max(rms(highpass(x, rate, args.cutoff)), 1e-12))
            drops.append(drop)
            worst = max(worst, drop)
            print(f"{clip:22} {len(x) / rate:5.2f} s  drop through {args.cutoff:.0f} Hz high-pass {drop:5.1f} dB"
                  + ("  TOO MUCH" if drop > args.limit else ""))
    print(f"mean drop {np.mean(drops):.1f} dB, worst {worst:.1f} dB (limit {args.limit:.1f} dB)")
    return 1 if worst > args.limit else 0


if __name__ == "__main__":
    sys.exit(main())
