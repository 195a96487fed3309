#!/usr/bin/env python3
"""Writes the Bumper character's animation clips into assets/animation/clips/Bumper/.
Paths are below the Animator's object ("Visual"); rest poses match the character template."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "animation", "clips", "Bumper")

HAND_L = (-0.8, 0.72, 0.1)
HAND_R = (0.8, 0.72, 0.1)
FOOT_L = (-0.33, 0.09, 0.22)
FOOT_R = (0.33, 0.09, 0.22)


def curve(path, prop, keys, interpolation=None):
    c = {"path": path, "property": prop, "keys": [[round(k[0], 3)] + [round(v, 4) for v in k[1:]] for k in keys]}
    if interpolation:
        c["interpolation"] = interpolation
    return c


def clip(name, length, curves, loop=True):
    os.makedirs(ROOT, exist_ok=True)
    doc = {"loop": loop, "length": length, "interpolation": "smooth", "curves": curves}
    with open(os.path.join(ROOT, name + ".json"), "w") as f:
        f.write("{\n  \"loop\": %s,\n  \"length\": %s,\n  \"interpolation\": \"smooth\",\n  \"curves\": [\n" %
                ("true" if loop else "false", length))
        f.write(",\n".join("    " + json.dumps(c, separators=(", ", ": ")) for c in curves))
        f.write("\n  ]\n}\n")


def at(p, dx=0.0, dy=0.0, dz=0.0):
    return (p[0] + dx, p[1] + dy, p[2] + dz)


def k(t, v):
    return (t,) + tuple(v)


def idle():
    clip("Idle", 1.6, [
        curve("Model", "localScale", [k(0, (1, 1, 1)), k(0.8, (1.035, 0.965, 1.035)), k(1.6, (1, 1, 1))]),
        curve("Model", "localEulerAngles", [k(0, (0, 0, -3)), k(0.8, (0, 0, 3)), k(1.6, (0, 0, -3))]),
        curve("Model/HandL", "localPosition", [k(0, HAND_L), k(0.8, at(HAND_L, dy=-0.05)), k(1.6, HAND_L)]),
        curve("Model/HandR", "localPosition", [k(0, at(HAND_R, dy=-0.05)), k(0.8, HAND_R), k(1.6, at(HAND_R, dy=-0.05))]),
    ])


def run():
    T = 0.4
    clip("Run", T, [
        curve("Model", "localEulerAngles", [k(0, (9, 0, -8)), k(T / 2, (9, 0, 8)), k(T, (9, 0, -8))]),
        curve("Model", "localPosition", [k(0, (0, 0, 0)), k(T / 4, (0, 0.08, 0)), k(T / 2, (0, 0, 0)),
                                         k(3 * T / 4, (0, 0.08, 0)), k(T, (0, 0, 0))]),
        curve("Model/FootL", "localPosition", [k(0, at(FOOT_L, dz=0.2)), k(T / 4, at(FOOT_L, dy=0.1)),
                                               k(T / 2, at(FOOT_L, dz=-0.18)), k(3 * T / 4, FOOT_L), k(T, at(FOOT_L, dz=0.2))]),
        curve("Model/FootR", "localPosition", [k(0, at(FOOT_R, dz=-0.18)), k(T / 4, FOOT_R),
                                               k(T / 2, at(FOOT_R, dz=0.2)), k(3 * T / 4, at(FOOT_R, dy=0.1)), k(T, at(FOOT_R, dz=-0.18))]),
        curve("Model/HandL", "localPosition", [k(0, at(HAND_L, dz=-0.25)), k(T / 2, at(HAND_L, dz=0.3, dy=0.05)), k(T, at(HAND_L, dz=-0.25))]),
        curve("Model/HandR", "localPosition", [k(0, at(HAND_R, dz=0.3, dy=0.05)), k(T / 2, at(HAND_R, dz=-0.25)), k(T, at(HAND_R, dz=0.3, dy=0.05))]),
    ])


def squash_hop(T, height, squash):
    s, st = squash, 1 + (1 - squash) * 0.6
    return [
        curve("Model", "localPosition", [k(0, (0, 0, 0)), k(T * 0.5, (0, height, 0)), k(T, (0, 0, 0))]),
        curve("Model", "localScale", [k(0, (2 - s, s, 2 - s)), k(T * 0.2, (1 / st ** 0.5, st, 1 / st ** 0.5)),
                                      k(T * 0.5, (1, 1, 1)), k(T * 0.85, (1, 1, 1)), k(T, (2 - s, s, 2 - s))]),
    ]


def hands_up(T, wave):
    up_l, up_r = at(HAND_L, dx=0.1, dy=0.75), at(HAND_R, dx=-0.1, dy=0.75)
    return [
        curve("Model/HandL", "localPosition", [k(0, up_l), k(T / 2, at(up_l, dx=-wave, dy=0.1)), k(T, up_l)]),
        curve("Model/HandR", "localPosition", [k(0, at(up_r, dx=wave, dy=0.1)), k(T / 2, up_r), k(T, at(up_r, dx=wave, dy=0.1))]),
    ]


def dances():
    clip("DanceHop", 0.6, squash_hop(0.6, 0.55, 0.82) + hands_up(0.6, 0.15))
    T = 1.0
    clip("DanceSpin", T, [
        curve("Model", "localEulerAngles", [k(0, (0, 0, 0)), k(T, (0, 360, 0))], "linear"),
        curve("Model", "localPosition", [k(0, (0, 0, 0)), k(T / 2, (0, 0.3, 0)), k(T, (0, 0, 0))]),
        curve("Model/HandL", "localPosition", [k(0, at(HAND_L, dx=-0.25, dy=0.25)), k(T, at(HAND_L, dx=-0.25, dy=0.25))]),
        curve("Model/HandR", "localPosition", [k(0, at(HAND_R, dx=0.25, dy=0.25)), k(T, at(HAND_R, dx=0.25, dy=0.25))]),
    ])
    T = 0.8
    clip("DanceWiggle", T, [
        curve("Model", "localEulerAngles", [k(0, (0, -15, -14)), k(T / 2, (0, 15, 14)), k(T, (0, -15, -14))]),
        curve("Model", "localPosition", [k(0, (-0.12, 0, 0)), k(T / 4, (0, 0.12, 0)), k(T / 2, (0.12, 0, 0)),
                                         k(3 * T / 4, (0, 0.12, 0)), k(T, (-0.12, 0, 0))]),
        curve("Model/HandL", "localPosition", [k(0, at(HAND_L, dy=0.7)), k(T / 2, at(HAND_L, dy=-0.1)), k(T, at(HAND_L, dy=0.7))]),
        curve("Model/HandR", "localPosition", [k(0, at(HAND_R, dy=-0.1)), k(T / 2, at(HAND_R, dy=0.7)), k(T, at(HAND_R, dy=-0.1))]),
    ])


def cheers():
    T = 0.8
    clip("CheerJump", T, squash_hop(T, 0.32, 0.88) + [
        curve("Model/HandR", "localPosition", [k(0, at(HAND_R, dy=0.55)), k(T / 2, at(HAND_R, dx=-0.1, dy=0.85)), k(T, at(HAND_R, dy=0.55))]),
        curve("Model/HandL", "localPosition", [k(0, at(HAND_L, dy=0.1)), k(T, at(HAND_L, dy=0.1))]),
    ])
    T = 1.0
    clip("CheerWave", T, [
        curve("Model", "localEulerAngles", [k(0, (0, 0, -6)), k(T / 2, (0, 0, 6)), k(T, (0, 0, -6))]),
        curve("Model/HandL", "localPosition", [k(0, at(HAND_L, dx=-0.25, dy=0.8)), k(T / 2, at(HAND_L, dx=0.2, dy=0.9)), k(T, at(HAND_L, dx=-0.25, dy=0.8))]),
        curve("Model/HandR", "localPosition", [k(0, at(HAND_R, dx=-0.2, dy=0.9)), k(T / 2, at(HAND_R, dx=0.25, dy=0.8)), k(T, at(HAND_R, dx=-0.2, dy=0.9))]),
    ])


def fails():
    T = 1.2
    clip("FailSlump", T, [
        curve("Model", "localEulerAngles", [k(0, (18, 0, -5)), k(T / 2, (20, 0, 5)), k(T, (18, 0, -5))]),
        curve("Model", "localScale", [k(0, (1.08, 0.88, 1.08)), k(T / 2, (1.1, 0.86, 1.1)), k(T, (1.08, 0.88, 1.08))]),
        curve("Model/HandL", "localPosition", [k(0, at(HAND_L, dx=0.08, dy=-0.38, dz=0.15)), k(T, at(HAND_L, dx=0.08, dy=-0.38, dz=0.15))]),
        curve("Model/HandR", "localPosition", [k(0, at(HAND_R, dx=-0.08, dy=-0.38, dz=0.15)), k(T, at(HAND_R, dx=-0.08, dy=-0.38, dz=0.15))]),
    ])
    T = 0.8
    clip("FailShake", T, [
        curve("Model", "localEulerAngles", [k(0, (8, -22, 0)), k(T / 2, (8, 22, 0)), k(T, (8, -22, 0))]),
        curve("Model", "localScale", [k(0, (1.05, 0.92, 1.05)), k(T, (1.05, 0.92, 1.05))]),
        curve("Model/HandL", "localPosition", [k(0, at(HAND_L, dy=-0.3)), k(T, at(HAND_L, dy=-0.3))]),
        curve("Model/HandR", "localPosition", [k(0, at(HAND_R, dy=-0.3)), k(T, at(HAND_R, dy=-0.3))]),
    ])


def reactions():
    T = 0.5
    clip("Pushed", T, [
        curve("Model", "localEulerAngles", [k(0, (0, 0, 0)), k(0.12, (-16, 0, 0)), k(T, (0, 0, 0))]),
        curve("Model", "localScale", [k(0, (1, 1, 1)), k(0.1, (1.12, 0.88, 1.12)), k(0.3, (0.96, 1.05, 0.96)), k(T, (1, 1, 1))]),
    ])
    T = 0.8
    flail = [
        curve("Model/HandL", "localPosition", [k(0, at(HAND_L, dx=-0.15, dy=0.45)), k(T / 2, at(HAND_L, dx=-0.2, dy=0.2)), k(T, at(HAND_L, dx=-0.15, dy=0.45))]),
        curve("Model/HandR", "localPosition", [k(0, at(HAND_R, dx=0.2, dy=0.2)), k(T / 2, at(HAND_R, dx=0.15, dy=0.45)), k(T, at(HAND_R, dx=0.2, dy=0.2))]),
    ]
    # Hit from behind leans forward, from the front leans back, from a side leans away from it.
    leans = {"StunFromBehind": ((22, 0, -6), (22, 0, 6)), "StunFromFront": ((-22, 0, -6), (-22, 0, 6)),
             "StunFromRight": ((-6, 0, 22), (6, 0, 22)), "StunFromLeft": ((-6, 0, -22), (6, 0, -22))}
    for name, (a, b) in leans.items():
        clip(name, T, [
            curve("Model", "localEulerAngles", [k(0, a), k(T / 2, b), k(T, a)]),
            curve("Model", "localScale", [k(0, (1.06, 0.92, 1.06)), k(T / 2, (0.98, 1.02, 0.98)), k(T, (1.06, 0.92, 1.06))]),
        ] + flail)


def spinners():
    clip("Spinners", 1.2, [
        curve("Model/Key/Bow", "localEulerAngles", [k(0, (0, 0, 0)), k(1.2, (0, 0, 360))], "linear"),
        curve("Stars", "localEulerAngles", [k(0, (0, 0, 0)), k(1.2, (0, 360, 0))], "linear"),
    ])


if __name__ == "__main__":
    idle()
    run()
    dances()
    cheers()
    fails()
    reactions()
    spinners()
    print("clips written to", os.path.normpath(ROOT))
