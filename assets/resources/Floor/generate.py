#!/usr/bin/env python3
"""Draws the arena surface pictures of this folder: tileable patterns, mostly light greys to be tinted
by each level's material colour, a few in colours of their own (hazard stripes, a stadium crowd,
water). Each picture repeats seamlessly; its material says how many metres one repeat covers, so a
pattern keeps its size on any floor and a player reads speed and distance from it. Run it after
changing a pattern; the pictures are committed.

    python3 assets/resources/Floor/generate.py
"""
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 128


def write_png(name, pixels):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name + ".png"), "wb") as out:
        out.write(png)


def grey(v):
    v = max(0, min(255, int(round(v))))
    return (v, v, v)


def clamp(c):
    return tuple(max(0, min(255, int(round(v)))) for v in c)


def noise_field(seed, cells):
    """Smooth tileable value noise on a grid of `cells` per side, in 0..1."""
    rng = random.Random(seed)
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    def at(x, y):
        gx, gy = x / SIZE * cells, y / SIZE * cells
        x0, y0 = int(gx) % cells, int(gy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        fx, fy = gx - int(gx), gy - int(gy)
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = grid[y0][x0] * (1 - fx) + grid[y0][x1] * fx
        bottom = grid[y1][x0] * (1 - fx) + grid[y1][x1] * fx
        return top * (1 - fy) + bottom * fy
    return at


def image(shade):
    return [[shade(x, y) for x in range(SIZE)] for y in range(SIZE)]


def grain(seed, amount, cells=32):
    n = noise_field(seed, cells)
    rng = random.Random(seed + 1)
    speck = [[rng.uniform(-1, 1) for _ in range(SIZE)] for _ in range(SIZE)]
    return lambda x, y: (n(x, y) - 0.5) * amount + speck[y][x] * amount * 0.35


def checker():
    # Four squares a repeat: one repeat of 4 m is a 2 m check, big enough to read at a glance.
    g = grain(3, 14)
    return image(lambda x, y: grey((236 if (x // 64 + y // 64) % 2 == 0 else 196) + g(x, y)))


def tiles():
    # Square tiles with grout lines, four to a repeat.
    g = grain(5, 12)
    def shade(x, y):
        edge = min(x % 32, y % 32, 31 - x % 32, 31 - y % 32)
        base = 120 if edge < 1 else 226 + (8 if ((x // 32) * 7 + (y // 32) * 3) % 5 == 0 else 0)
        return grey(base + g(x, y))
    return image(shade)


def planks():
    # Boards along x, four to a repeat, their joints staggered, with a running grain.
    n = noise_field(7, 8)
    def shade(x, y):
        board = y // 32
        joint = (x + board * 48) % SIZE
        if y % 32 == 0 or joint < 2:
            return grey(110)
        ring = math.sin((x / SIZE * 6 + n(x, y) * 3 + board * 1.7) * math.pi) * 10
        return grey(214 + ring + (board % 2) * 10 + (n(x * 3 % SIZE, y) - 0.5) * 16)
    return image(shade)


def grass():
    # Mown bands, light and dark, across x: the classic pitch stripes.
    g = grain(11, 30, 64)
    return image(lambda x, y: grey((228 if (x // 32) % 2 == 0 else 196) + g(x, y)))


def concrete():
    # Poured slabs with saw-cut joints and speckle.
    g = grain(13, 22, 16)
    def shade(x, y):
        if x % 64 == 0 or y % 64 == 0:
            return grey(150)
        return grey(210 + g(x, y))
    return image(shade)


def sand():
    # Wind ripples and grain.
    n = noise_field(17, 4)
    g = grain(19, 18)
    return image(lambda x, y: grey(214 + math.sin((y / SIZE * 10 + n(x, y) * 2) * 2 * math.pi) * 14 + g(x, y)))


def plate():
    # Diamond tread plate: raised bars in a herringbone.
    def shade(x, y):
        cx, cy = x % 32, y % 32
        flip = ((x // 32) + (y // 32)) % 2
        u, v = (cx - 16, cy - 16) if flip else (cy - 16, cx - 16)
        d = abs(u + v) / 1.414
        bar = abs(u - v) < 16 and d < 2.5
        return grey(232 if bar else 184 + ((x * 7 + y * 13) % 9))
    return image(shade)


def mat():
    # A woven canvas: a fine weave with a darker line every quarter.
    def shade(x, y):
        weave = 8 if (x // 2 + y // 2) % 2 else -8
        line = x % 32 == 0 or y % 32 == 0
        return grey((176 if line else 222) + weave)
    return image(shade)


def hazard():
    # Diagonal yellow and black stripes, for trims that say "the floor ends here".
    def shade(x, y):
        return (236, 184, 32) if ((x + y) // 32) % 2 == 0 else (34, 34, 38)
    return image(shade)


def crowd():
    # Rows of spectators: heads and shirts in many colours against dark stands.
    rng = random.Random(23)
    shirts = [(200, 60, 50), (40, 90, 190), (240, 200, 60), (60, 160, 80), (230, 230, 230), (150, 60, 170),
              (250, 130, 40)]
    seats = {}
    for row in range(8):
        for col in range(16):
            seats[(row, col)] = (rng.choice(shirts), rng.choice([(236, 200, 170), (200, 150, 110), (120, 80, 60)]),
                                 rng.random() < 0.9)
    def shade(x, y):
        row, col = y // 16, x // 8
        shirt, skin, there = seats[(row, col)]
        cx, cy = x % 8, y % 16
        if not there:
            return (48, 52, 60)
        if 9 <= cy <= 12 and 2 <= cx <= 5:
            return skin
        if cy < 9 and 1 <= cx <= 6:
            return shirt
        return (48, 52, 60)
    return image(shade)


def water():
    # Soft swells, blue with lighter crests: calm enough to read as water from above, not as noise.
    n = noise_field(29, 4)
    def shade(x, y):
        a = math.sin((x / SIZE + n(x, y) * 0.6) * 2 * math.pi) + math.sin((y / SIZE + n(y, x) * 0.6) * 4 * math.pi)
        t = (a + 2) / 4
        return clamp((46 + 34 * t, 112 + 40 * t, 168 + 36 * t))
    return image(shade)


PICTURES = {"checker": checker, "tiles": tiles, "planks": planks, "grass": grass, "concrete": concrete,
            "sand": sand, "plate": plate, "mat": mat, "hazard": hazard, "crowd": crowd, "water": water}


def main():
    for name, draw in PICTURES.items():
        write_png(name, draw())


if __name__ == "__main__":
    main()
