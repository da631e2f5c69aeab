#!/usr/bin/env python3
"""Writes the benchmark archive: a few thousand deflated files of mixed sizes whose data
compresses about as well as game assets do (text-like runs mixed with noise)."""
import os
import random
import sys
import zipfile

def build_pool(rng, size):
    words = [bytes(rng.choice(b"abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(2, 9))) for _ in range(4000)]
    parts, total = [], 0
    while total < size:
        if rng.random() < 0.35:
            chunk = os.urandom(rng.randint(512, 8192))  # incompressible stretch
        else:
            chunk = b" ".join(rng.choice(words) for _ in range(rng.randint(200, 2000)))
        parts.append(chunk)
        total += len(chunk)
    return b"".join(parts)

def main():
    path = sys.argv[1]
    target_bytes = int(sys.argv[2]) if len(sys.argv) > 2 else 200 * 1024 * 1024
    rng = random.Random(20261214)
    pool = build_pool(rng, 24 * 1024 * 1024)
    written = 0
    index = 0
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as archive:
        while written < target_bytes:
            roll = rng.random()
            if roll < 0.75:
                size = rng.randint(1024, 48 * 1024)
            elif roll < 0.99:
                size = rng.randint(48 * 1024, 400 * 1024)
            else:
                size = rng.randint(2 * 1024 * 1024, 6 * 1024 * 1024)
            start = rng.randint(0, len(pool) - size - 1)
            name = "Game/Data/%02d/%03d/asset_%05d.bin" % (index % 37, index % 211, index)
            archive.writestr(name, pool[start:start + size])
            index += 1
            written = archive.fp.tell()
    print("%s: %d files, %.1f MB" % (path, index, os.path.getsize(path) / 1e6))

if __name__ == "__main__":
    main()
