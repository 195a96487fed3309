#!/usr/bin/env python3
"""Feel figures of a simulator run: reads `bumpball --simulate` JSON lines (files or stdin) and
prints the median match length, goals per match, stuns and bumps per simulated minute, and the
share of red wins. Two runs of the same seed on two builds should agree within noise."""
import json
import statistics
import sys


def figures(lines):
    matches = [m for m in (json.loads(l) for l in lines if l.strip()) if "match" in m]
    if not matches:
        return None
    minutes = sum(m["simulated_s"] for m in matches) / 60.0
    return {
        "matches": len(matches),
        "median_match_s": statistics.median(m["simulated_s"] for m in matches),
        "goals_per_match": sum(m["red"] + m["blue"] for m in matches) / len(matches),
        "stuns_per_min": sum(m["stuns"] for m in matches) / minutes,
        "bumps_per_min": sum(m["bumps"] for m in matches) / minutes,
        "kicks_per_min": sum(m["kicks"] for m in matches) / minutes,
        "red_win_share": sum(1 for m in matches if m.get("winner") == "red") / len(matches),
    }


def main(paths):
    sources = paths or ["-"]
    for path in sources:
        lines = sys.stdin.readlines() if path == "-" else open(path, encoding="utf-8").readlines()
        result = figures(lines)
        print(path, json.dumps(result))


if __name__ == "__main__":
    main(sys.argv[1:])
