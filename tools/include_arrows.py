#!/usr/bin/env python3
"""Counts the include lines that cross from one folder of src/ to another (the engine layer,
src/platform, is left out: everything may include it) and lists the pairs of folders that
include each other, since one of the two arrows of such a pair runs back up the layering.

Usage: tools/include_arrows.py [SRC_DIR]   (default: src beside this script's folder)
"""
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"')
SKIPPED = {"platform"}


def count_arrows(src):
    arrows = collections.Counter()
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".hpp", ".cpp", ".h"):
            continue
        folder = path.relative_to(src).parts[0]
        if folder in SKIPPED:
            continue
        for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
            match = INCLUDE.match(line)
            if match and match.group(1) != folder and match.group(1) not in SKIPPED:
                arrows[(folder, match.group(1))] += 1
    return arrows


def main():
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    if not src.is_dir():
        sys.exit(f"include_arrows: {src} is not a folder; give the game's src folder")
    arrows = count_arrows(src)
    print("arrows (folder -> folder: include lines)")
    for (a, b), n in sorted(arrows.items()):
        print(f"  {a} -> {b}: {n}")
    pairs = sorted((a, b) for (a, b) in arrows if a < b and (b, a) in arrows)
    print(f"two-way pairs: {len(pairs)}")
    for a, b in pairs:
        print(f"  {a} <-> {b}: {arrows[(a, b)]} / {arrows[(b, a)]}")


if __name__ == "__main__":
    main()
