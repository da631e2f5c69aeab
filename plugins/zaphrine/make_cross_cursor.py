#!/usr/bin/env python3
"""Writes the loading-screens window's animated cursor "cross.ani": a 32 x 32 crosshair whose
centre ring pulses through four frames. Made at build time; the picture is our own."""
import struct
import sys

SIZE = 32
HOT = 15  # hot spot at the crosshair's centre


def frame_pixels(step):
    """BGRA rows from the top: a black-edged white cross and a ring coloured by step."""
    ring = [(0, 215, 255), (0, 160, 255), (0, 90, 230), (0, 160, 255)][step]  # BGR: gold to orange
    px = [[None] * SIZE for _ in range(SIZE)]

    def put(x, y, bgr):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            px[y][x] = bgr

    for i in range(2, SIZE - 3):
        if abs(i - HOT) <= 3:
            continue
        for d in (-1, 0, 1):
            put(i, HOT + d, (0, 0, 0))
            put(HOT + d, i, (0, 0, 0))
    for i in range(3, SIZE - 4):
        if abs(i - HOT) <= 3:
            continue
        put(i, HOT, (255, 255, 255))
        put(HOT, i, (255, 255, 255))
    radius = 5 + (step % 2)
    for y in range(SIZE):
        for x in range(SIZE):
            d2 = (x - HOT) ** 2 + (y - HOT) ** 2
            if (radius - 1) ** 2 <= d2 <= radius ** 2:
                put(x, y, ring)
    put(HOT, HOT, (255, 255, 255))
    return px


def cursor_file(px):
    xor = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up
        for x in range(SIZE):
            p = px[y][x]
            xor += bytes((p[0], p[1], p[2], 255)) if p else bytes(4)
    mask = bytearray()
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            if px[y][x] is None:
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    icondir = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, HOT, HOT, len(image), 6 + 16)
    return icondir + entry + image


def chunk(tag, data):
    pad = b"\0" if len(data) % 2 else b""
    return tag + struct.pack("<I", len(data)) + data + pad


def main(out):
    frames = [cursor_file(frame_pixels(step)) for step in range(4)]
    # cbSize, frames, steps, width, height, bit count, planes, rate (1/60 s), flags (icons)
    anih = struct.pack("<9I", 36, len(frames), len(frames), 0, 0, 0, 0, 10, 1)
    fram = b"fram" + b"".join(chunk(b"icon", f) for f in frames)
    body = b"ACON" + chunk(b"anih", anih) + chunk(b"LIST", fram)
    with open(out, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


if __name__ == "__main__":
    main(sys.argv[1])
