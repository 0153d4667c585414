#!/usr/bin/env python3
"""Draws the small flag pictures shown beside the fighters' names.

Every name pool under assets/config/names/ gets assets/resources/Flags/<Pool>.png, drawn here from
plain shapes (stripes, discs, stars, a rhombus) so the pictures are our own. Edges are smoothed by
sampling each pixel several times. Run it after adding a name pool; the pictures are committed.

    python3 tools/flaggen/flaggen.py
"""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
NAMES = os.path.join(ROOT, "assets", "config", "names")
OUT = os.path.join(ROOT, "assets", "resources", "Flags")

WIDTH, HEIGHT = 64, 40
SAMPLES = 4  # per pixel side

WHITE = (255, 255, 255)
RED = (206, 17, 38)
BLUE = (0, 50, 160)
YELLOW = (255, 206, 0)


def star(cx, cy, outer, inner_ratio=0.382, turn=0.0):
    """The ten corners of a five-pointed star, one point straight up (y grows downwards) unless turned."""
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else outer * inner_ratio
        a = -math.pi / 2 + turn + k * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def inside_polygon(x, y, pts):
    hit = False
    j = len(pts) - 1
    for i, (xi, yi) in enumerate(pts):
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(pts):
    return lambda x, y: inside_polygon(x, y, pts)


# Each flag is a function of a point in flag units (0..1 across, 0..1 down) giving its colour; layers are
# tested top first.
def layered(background, layers):
    def colour(x, y):
        for shape, c in layers:
            if shape(x, y):
                return c
        return background(x, y)
    return colour


def bands(colours, vertical=False, weights=None):
    weights = weights or [1] * len(colours)
    total = float(sum(weights))
    edges, acc = [], 0
    for w in weights:
        acc += w
        edges.append(acc / total)

    def colour(x, y):
        t = x if vertical else y
        for edge, c in zip(edges, colours):
            if t < edge:
                return c
        return colours[-1]
    return colour


def plain(c):
    return lambda x, y: c


ASPECT = WIDTH / HEIGHT  # x units per y unit; shapes measured in y units use it to stay round


def french():
    return bands([BLUE, WHITE, RED], vertical=True)


def german():
    return bands([(0, 0, 0), (221, 0, 0), YELLOW])


def spanish():
    red, gold = (198, 11, 30), (255, 196, 0)
    return bands([red, gold, red], weights=[1, 2, 1])


def japanese():
    return layered(plain(WHITE), [(round_disc(0.5, 0.5, 0.3), (188, 0, 45))])


def round_disc(cx, cy, r):
    """A disc of radius r (in heights) centred at (cx, cy) in flag units, round on the picture."""
    return lambda x, y: ((x - cx) * ASPECT) ** 2 + (y - cy) ** 2 <= r * r


def round_polygon(pts):
    """Polygon with corners given as (x in heights, y) so stars keep their shape on a wide picture."""
    scaled = [(px / ASPECT, py) for px, py in pts]
    return polygon(scaled)


def turkish():
    red = (227, 10, 23)
    # Measured in heights from the hoist: a crescent cut from two circles, a star beside its opening.
    outer, inner = round_disc(0.5 / ASPECT, 0.5, 0.25), round_disc(0.5625 / ASPECT, 0.5, 0.2)
    crescent = (lambda x, y: outer(x, y) and not inner(x, y))
    big_star = round_polygon(star(0.87, 0.5, 0.14, turn=-math.pi / 2))
    return layered(plain(red), [(crescent, WHITE), (big_star, WHITE)])


def chinese():
    red, gold = (222, 41, 16), (255, 222, 0)
    h = 1.0  # star positions in heights from the top left
    layers = [(round_polygon(star(0.25 * h, 0.25, 0.15)), gold)]
    for sx, sy in ((0.50, 0.10), (0.60, 0.20), (0.60, 0.35), (0.50, 0.45)):
        layers.append((round_polygon(star(sx, sy, 0.05, turn=math.atan2(0.25 - sy, 0.25 - sx) + math.pi / 2)),
                       gold))
    return layered(plain(red), layers)


def american():
    red, blue = (178, 34, 52), (60, 59, 110)
    stripes = bands([red if k % 2 == 0 else WHITE for k in range(13)])
    canton_w, canton_h = 0.4, 7 / 13.0
    stars = []
    for row in range(5):
        for col in range(6 if row % 2 == 0 else 5):
            sx = (col + (1.0 if row % 2 == 0 else 1.5)) / 7.0 * canton_w * ASPECT
            sy = (row + 1) / 6.0 * canton_h
            stars.append(round_polygon(star(sx, sy, 0.045)))
    any_star = (lambda x, y: any(s(x, y) for s in stars))
    canton = (lambda x, y: x < canton_w and y < canton_h)
    return layered(stripes, [(any_star, WHITE), (canton, blue)])


def brazilian():
    green, yellow, blue = (0, 156, 59), (255, 223, 0), (0, 39, 118)
    rhombus = polygon([(0.5, 0.08), (0.92, 0.5), (0.5, 0.92), (0.08, 0.5)])
    globe = round_disc(0.5, 0.5, 0.22)
    # A white band across the globe: the part of a larger circle's rim that lies on the globe.
    band_outer, band_inner = round_disc(0.44, 1.05, 0.62), round_disc(0.44, 1.05, 0.56)
    band = (lambda x, y: globe(x, y) and band_outer(x, y) and not band_inner(x, y))
    return layered(plain(green), [(band, WHITE), (globe, blue), (rhombus, yellow)])


FLAGS = {"American": american, "Brazilian": brazilian, "Chinese": chinese, "French": french,
         "German": german, "Japanese": japanese, "Spanish": spanish, "Turkish": turkish}


def render(colour):
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(HEIGHT):
        row = bytearray()
        for px in range(WIDTH):
            r = g = b = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour((px + (sx + 0.5) / SAMPLES) / WIDTH, (py + (sy + 0.5) / SAMPLES) / HEIGHT)
                    r, g, b = r + c[0], g + c[1], b + c[2]
            row += bytes((round(r / n), round(g / n), round(b / n), 255))
        rows.append(bytes(row))
    return rows


def png(rows, width, height):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    pools = sorted(f[:-5] for f in os.listdir(NAMES) if f.endswith(".json"))
    missing = [p for p in pools if p not in FLAGS]
    if missing:
        sys.exit(f"no flag drawing for name pool(s): {', '.join(missing)}")
    os.makedirs(OUT, exist_ok=True)
    for pool in pools:
        with open(os.path.join(OUT, pool + ".png"), "wb") as f:
            f.write(png(render(FLAGS[pool]()), WIDTH, HEIGHT))
        print(f"Flags/{pool}.png")


if __name__ == "__main__":
    main()
