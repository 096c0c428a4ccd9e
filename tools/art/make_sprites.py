#!/usr/bin/env python3
"""Writes every game sprite as a standalone SVG into assets/sprites/.

Run from anywhere: python3 tools/art/make_sprites.py [--out DIR] [--only name,name]
The art is code so palette or outline tweaks stay one edit away and diffs stay readable.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import characters  # noqa: E402
import course  # noqa: E402
import effects  # noqa: E402
import interface  # noqa: E402
import pickups  # noqa: E402
import toy_machine  # noqa: E402

MODULES = [characters, effects, course, pickups, interface, toy_machine]
MAX_BYTES = 6 * 1024


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(root, "assets", "sprites"))
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    wanted = set(filter(None, args.only.split(",")))
    os.makedirs(args.out, exist_ok=True)
    oversized = []
    for module in MODULES:
        for name, make in module.SPRITES.items():
            if wanted and name not in wanted:
                continue
            text = make()
            for banned in ("<text", "filter", "href", "clipPath", "mask", "<style", "<use"):
                if banned in text:
                    sys.exit(f"{name}: uses {banned}, which the game's rasteriser cannot draw")
            with open(os.path.join(args.out, name + ".svg"), "w", encoding="utf-8") as f:
                f.write(text)
            if len(text) > MAX_BYTES:
                oversized.append(f"{name} ({len(text)} bytes)")
    if oversized:
        print("over 6 KB: " + ", ".join(oversized))


if __name__ == "__main__":
    main()
