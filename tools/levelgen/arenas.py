"""Arena shapes as unions of floor boxes (top at y = 0), and point sampling over them."""
import math

STRIP = 2.0  # depth of one floor strip of a round or ring arena


class Arena:
    def __init__(self, boxes, colour, pits=(), hubs=None):
        self.boxes = boxes  # (cx, cz, sx, sz): floor boxes, each 1 m thick with its top at y = 0
        self.colour = colour
        self.pits = pits    # sides that get a knock-out floor or score zone: "+x", "-x", "+z", "-z"
        x0, x1, z0, z1 = self.bounds()
        # Middles of the arena's main pieces of floor: throw points look outwards from them.
        self.hubs = hubs or [((x0 + x1) / 2, (z0 + z1) / 2)]

    def contains(self, x, z, margin=0.0):
        for cx, cz, sx, sz in self.boxes:
            if abs(x - cx) <= sx / 2 - margin and abs(z - cz) <= sz / 2 - margin:
                return True
        return False

    def safe(self, x, z, margin):
        """Inside with `margin` metres of floor all around."""
        if not self.contains(x, z):
            return False
        for a in range(8):
            t = a * math.pi / 4
            if not self.contains(x + margin * math.cos(t), z + margin * math.sin(t)):
                return False
        return True

    def bounds(self):
        xs = [b[0] - b[2] / 2 for b in self.boxes] + [b[0] + b[2] / 2 for b in self.boxes]
        zs = [b[1] - b[3] / 2 for b in self.boxes] + [b[1] + b[3] / 2 for b in self.boxes]
        return min(xs), max(xs), min(zs), max(zs)

    def candidates(self, margin, step=0.5):
        x0, x1, z0, z1 = self.bounds()
        pts = []
        z = z0
        while z <= z1:
            x = x0
            while x <= x1:
                if self.safe(x, z, margin):
                    pts.append((round(x, 2), round(z, 2)))
                x += step
            z += step
        return pts

    def spread(self, count, margin, start=(0.0, 0.0)):
        """`count` points far apart from each other (farthest-point sampling from the one nearest `start`)."""
        pts = self.candidates(margin)
        if len(pts) < count:
            raise ValueError(f"only {len(pts)} places with {margin} m of floor around them")
        chosen = [min(pts, key=lambda p: (p[0] - start[0]) ** 2 + (p[1] - start[1]) ** 2)]
        while len(chosen) < count:
            chosen.append(max(pts, key=lambda p: min((p[0] - c[0]) ** 2 + (p[1] - c[1]) ** 2 for c in chosen)))
        return chosen

    def edge_along(self, direction, origin=(0.0, 0.0)):
        """Last point on the floor walking from `origin` along `direction` (x, z), walking on over gaps."""
        dx, dz = direction
        x0, x1, z0, z1 = self.bounds()
        reach = math.hypot(x1 - x0, z1 - z0)
        last = None
        s = 0.0
        while s <= reach:
            x, z = origin[0] + dx * s, origin[1] + dz * s
            if self.contains(x, z):
                last = (x, z)
            s += 0.1
        return last


def square(size, colour, pits=()):
    return Arena([(0, 0, size, size)], colour, pits)


def long(width, length, colour, pits=()):
    return Arena([(0, 0, width, length)], colour, pits)


def cross(arm, span, colour, pits=()):
    return Arena([(0, 0, arm, span), (0, 0, span, arm)], colour, pits)


def round_(radius, colour, pits=()):
    boxes = []
    z = -radius + STRIP / 2
    while z < radius:
        half = math.sqrt(max(0.0, radius * radius - z * z))
        if half > 0.5:
            boxes.append((0, round(z, 3), round(2 * half, 3), STRIP))
        z += STRIP
    return Arena(boxes, colour, pits)


def ring(outer, inner, colour, pits=()):
    boxes = []
    z = -outer + STRIP / 2
    while z < outer:
        half = math.sqrt(max(0.0, outer * outer - z * z))
        hole = math.sqrt(max(0.0, inner * inner - z * z)) if abs(z) < inner else 0.0
        if hole <= 0.0:
            boxes.append((0, round(z, 3), round(2 * half, 3), STRIP))
        else:
            w = half - hole
            if w > 0.5:
                boxes.append((round(-(hole + w / 2), 3), round(z, 3), round(w, 3), STRIP))
                boxes.append((round(hole + w / 2, 3), round(z, 3), round(w, 3), STRIP))
        z += STRIP
    return Arena(boxes, colour, pits)


def platforms(size, gap, colour, pits=()):
    """A 2 x 2 grid of square platforms joined by narrow bridges."""
    off = (size + gap) / 2
    boxes = [(sx * off, sz * off, size, size) for sx in (-1, 1) for sz in (-1, 1)]
    # Opponents keep a metre of floor between them and every edge: on a bridge 2.4 m wide that left a
    # lane of 0.4 m, which a walking fighter never lined up with, so opponents on different platforms
    # walked to and fro at a bridge's end and never met, and the match stood for minutes.
    bridge = 3.6
    boxes += [(0, sz * off, gap + 1, bridge) for sz in (-1, 1)]
    boxes += [(sx * off, 0, bridge, gap + 1) for sx in (-1, 1)]
    return Arena(boxes, colour, pits, hubs=[(sx * off, sz * off) for sx in (-1, 1) for sz in (-1, 1)])
