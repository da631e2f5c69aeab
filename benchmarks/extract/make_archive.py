#!/usr/bin/env python3
"""Writes a benchmark archive whose data compresses about as well as game assets do (text-like
runs mixed with noise). Two shapes:
  make_archive.py PATH [BYTES]               a few thousand deflated files of mixed sizes
  make_archive.py PATH --large COUNT MB      COUNT files of MB megabytes each"""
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

def many_files(archive, rng, pool, target_bytes):
    written = 0
    index = 0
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
    return index

def large_files(archive, rng, pool, count, megabytes):
    piece = 4 * 1024 * 1024
    for index in range(count):
        with archive.open("Game/Data/large_%d.bin" % index, "w", force_zip64=True) as entry:
            left = megabytes * 1024 * 1024
            while left > 0:
                size = min(piece, left)
                start = rng.randint(0, len(pool) - size - 1)
                entry.write(pool[start:start + size])
                left -= size
    return count

def main():
    path = sys.argv[1]
    rng = random.Random(20261214)
    pool = build_pool(rng, 24 * 1024 * 1024)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as archive:
        if len(sys.argv) > 2 and sys.argv[2] == "--large":
            files = large_files(archive, rng, pool, int(sys.argv[3]), int(sys.argv[4]))
        else:
            target_bytes = int(sys.argv[2]) if len(sys.argv) > 2 else 200 * 1024 * 1024
            files = many_files(archive, rng, pool, target_bytes)
    print("%s: %d files, %.1f MB" % (path, files, os.path.getsize(path) / 1e6))

if __name__ == "__main__":
    main()
