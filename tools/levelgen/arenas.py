"""Arena shapes: the floor's plan, which the spawn and placement rules ask about, and the boxes its
physics is made of (each 1 m thick with its top at y = 0).

Square, long, cross and bridged arenas are unions of level boxes. Round and ring arenas are polygons
of many sides: each side is the outer face of one floor box turned to face out from the middle (a ring's
inner sides the inner faces), so the floor drawn as a round slab of as many slices, its collision and
the rules all see the same shape. A round arena's middle is one level square the turned boxes overlap.

Hazards placed on an arena leave their reach out of its floor for the rules (`keepouts`): a spawn, a
throw point's run or a wander point treats them as edges.
"""
import math

EPS = 1e-6


def heading(yaw):
    """Unit (x, z) direction of a yaw in degrees: 0 along +Z, 90 along +X."""
    r = math.radians(yaw)
    return math.sin(r), math.cos(r)


class Rect:
    """A rectangle on the floor plan: its centre, half sizes along its own x and z, turned by `yaw`
    degrees (its own z along the heading of that yaw)."""

    def __init__(self, cx, cz, hx, hz, yaw=0.0):
        self.cx, self.cz, self.hx, self.hz, self.yaw = cx, cz, hx, hz, yaw
        fx, fz = heading(yaw)
        self.fwd = (fx, fz)
        self.right = (fz, -fx)

    def local(self, x, z):
        dx, dz = x - self.cx, z - self.cz
        return dx * self.right[0] + dz * self.right[1], dx * self.fwd[0] + dz * self.fwd[1]

    def to_world(self, lx, lz):
        return (self.cx + lx * self.right[0] + lz * self.fwd[0], self.cz + lx * self.right[1] + lz * self.fwd[1])

    def contains(self, x, z, margin=0.0):
        lx, lz = self.local(x, z)
        return abs(lx) <= self.hx + margin and abs(lz) <= self.hz + margin

    def corners(self):
        return [self.to_world(sx * self.hx, sz * self.hz) for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1))]

    def bounds(self):
        xs, zs = zip(*self.corners())
        return min(xs), max(xs), min(zs), max(zs)

    def aabb(self, margin=0.0):
        """The level rectangle round this one, grown by `margin`."""
        x0, x1, z0, z1 = self.bounds()
        return Rect((x0 + x1) / 2, (z0 + z1) / 2, (x1 - x0) / 2 + margin, (z1 - z0) / 2 + margin)

    def span(self, origin, direction):
        """The stretch [a, b] of the line origin + s * direction over this rectangle, or None."""
        ox, oz = self.local(*origin)
        dx = direction[0] * self.right[0] + direction[1] * self.right[1]
        dz = direction[0] * self.fwd[0] + direction[1] * self.fwd[1]
        lo, hi = -math.inf, math.inf
        for o, d, half in ((ox, dx, self.hx), (oz, dz, self.hz)):
            if abs(d) < EPS:
                if abs(o) > half + EPS:
                    return None
                continue
            t0, t1 = (-half - o) / d, (half - o) / d
            lo, hi = max(lo, min(t0, t1)), min(hi, max(t0, t1))
        return (lo, hi) if lo <= hi + EPS else None

    def overlaps(self, other, margin=0.0):
        """Whether two rectangles come within `margin` of each other (separating axes)."""
        for axis in (self.right, self.fwd, other.right, other.fwd):
            def extent(r):
                c = r.cx * axis[0] + r.cz * axis[1]
                h = (r.hx * abs(r.right[0] * axis[0] + r.right[1] * axis[1]) +
                     r.hz * abs(r.fwd[0] * axis[0] + r.fwd[1] * axis[1]))
                return c - h, c + h
            a0, a1 = extent(self)
            b0, b1 = extent(other)
            if a1 + margin < b0 or b1 + margin < a0:
                return False
        return True


class Arena:
    """Floor plan and physics boxes; subclasses say what the plan is."""

    def __init__(self, boxes, pits=(), hubs=None):
        self.boxes = boxes  # (cx, cz, sx, sz, yaw): floor boxes, each 1 m thick with its top at y = 0
        self.pits = pits    # sides that get a knock-out floor or score zone: "+x", "-x", "+z", "-z"
        self.keepouts = []  # Rects: the reach of the hazards placed on this arena
        x0, x1, z0, z1 = self.bounds()
        # Middles of the arena's main pieces of floor: throw points look outwards from them.
        self.hubs = hubs or [((x0 + x1) / 2, (z0 + z1) / 2)]

    # ---- the plan, to be given by each shape
    def on_floor(self, x, z, margin=0.0):
        """Floor at (x, z) with `margin` metres of it in every direction along the shape's own sides."""
        raise NotImplementedError

    def floor_run(self, origin, direction):
        """Unbroken floor along a line from `origin` (0 when it starts off the floor)."""
        raise NotImplementedError

    def bounds(self):
        raise NotImplementedError

    # ---- the plan with the hazards left out
    def contains(self, x, z, margin=0.0):
        if not self.on_floor(x, z, margin):
            return False
        return not any(k.contains(x, z, margin) for k in self.keepouts)

    def safe(self, x, z, margin):
        """Inside with `margin` metres of hazard-free floor all around."""
        if not self.contains(x, z):
            return False
        for a in range(8):
            t = a * math.pi / 4
            if not self.contains(x + margin * math.cos(t), z + margin * math.sin(t)):
                return False
        return not any(k.contains(x, z, margin) for k in self.keepouts)

    def line_run(self, origin, direction):
        """Hazard-free floor along a line from `origin`: the floor's run, cut short where a hazard's
        reach begins."""
        run = self.floor_run(origin, direction)
        for k in self.keepouts:
            s = k.span(origin, direction)
            if s and s[1] >= 0:
                run = min(run, max(0.0, s[0]))
        return run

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
            if self.on_floor(x, z):
                last = (x, z)
            s += 0.1
        return last


class BoxArena(Arena):
    """A union of level boxes."""

    def on_floor(self, x, z, margin=0.0):
        for cx, cz, sx, sz, _yaw in self.boxes:
            if abs(x - cx) <= sx / 2 - margin and abs(z - cz) <= sz / 2 - margin:
                return True
        return False

    def floor_run(self, origin, direction):
        spans = (Rect(cx, cz, sx / 2, sz / 2).span(origin, direction) for cx, cz, sx, sz, _yaw in self.boxes)
        stretches = sorted((max(0.0, s[0]), s[1]) for s in spans if s and s[1] > EPS)
        end = None
        for a, b in stretches:
            if end is None:
                if a > EPS:
                    return 0.0  # the line starts off the floor
                end = b
            elif a <= end + EPS:
                end = max(end, b)
            else:
                break
        return end or 0.0

    def bounds(self):
        xs = [b[0] - b[2] / 2 for b in self.boxes] + [b[0] + b[2] / 2 for b in self.boxes]
        zs = [b[1] - b[3] / 2 for b in self.boxes] + [b[1] + b[3] / 2 for b in self.boxes]
        return min(xs), max(xs), min(zs), max(zs)

    def exposed_edges(self):
        """The floor's outline as straight pieces [((x0, z0), (x1, z1), outward (nx, nz))]: the sides
        of the boxes that no other box covers."""
        pieces = []
        for cx, cz, sx, sz, _yaw in self.boxes:
            x0, x1, z0, z1 = cx - sx / 2, cx + sx / 2, cz - sz / 2, cz + sz / 2
            sides = [((x0, z0), (x1, z0), (0, -1)), ((x1, z0), (x1, z1), (1, 0)),
                     ((x1, z1), (x0, z1), (0, 1)), ((x0, z1), (x0, z0), (-1, 0))]
            for a, b, n in sides:
                pieces += self._uncovered(a, b, n)
        return pieces

    def _uncovered(self, a, b, n):
        """The parts of one side with no floor just outside it."""
        horizontal = a[1] == b[1]
        lo, hi = sorted((a[0], b[0]) if horizontal else (a[1], b[1]))
        cuts = {lo, hi}
        for cx, cz, sx, sz, _yaw in self.boxes:
            for v in ((cx - sx / 2, cx + sx / 2) if horizontal else (cz - sz / 2, cz + sz / 2)):
                if lo < v < hi:
                    cuts.add(v)
        cuts = sorted(cuts)
        out, run = [], None
        for u0, u1 in zip(cuts, cuts[1:]):
            m = (u0 + u1) / 2
            probe = (m + n[0] * 0.05, a[1] + n[1] * 0.05) if horizontal else (a[0] + n[0] * 0.05, m + n[1] * 0.05)
            if self.on_floor(*probe):
                if run:
                    out.append(run)
                run = None
                continue
            run = (run[0], u1) if run else (u0, u1)
        if run:
            out.append(run)
        if horizontal:
            return [((u0, a[1]), (u1, a[1]), n) for u0, u1 in out]
        return [((a[0], u0), (a[0], u1), n) for u0, u1 in out]


class RoundArena(Arena):
    """A disc (`inner` 0) or a ring: a polygon of `sides` corners on the circle of `radius`, with a hole
    of the same many corners on the circle of `inner`. Corner k lies at the heading k * 360 / sides."""

    def __init__(self, radius, inner=0.0, pits=(), sides=None):
        self.radius, self.inner = radius, inner
        self.sides = sides or slices_for(radius)
        half = math.pi / self.sides
        self.apothem = radius * math.cos(half)
        self.inner_apothem = inner * math.cos(half)
        self.normals = [heading((k + 0.5) * 360.0 / self.sides) for k in range(self.sides)]
        super().__init__(self._boxes(), pits)

    def _boxes(self):
        half = math.pi / self.sides
        width = 2 * self.radius * math.sin(half)
        boxes = []
        if self.inner > 0:
            start = self.inner_apothem
        else:
            # The middle: a level square whose corners stay inside the polygon, and turned boxes from
            # just inside its sides outwards.
            core = round(0.7 * self.radius, 3)
            boxes.append((0.0, 0.0, 2 * core, 2 * core, 0.0))
            start = core * math.cos(half) * 0.98
        depth = self.apothem - start
        for k, (nx, nz) in enumerate(self.normals):
            mid = start + depth / 2
            boxes.append((round(nx * mid, 4), round(nz * mid, 4), round(width, 4), round(depth, 4),
                          round((k + 0.5) * 360.0 / self.sides, 4)))
        return boxes

    def _sector(self, x, z):
        """The side whose outward normal lies nearest the heading of (x, z)."""
        yaw = math.degrees(math.atan2(x, z)) % 360.0
        return int(yaw * self.sides / 360.0) % self.sides

    def _face(self, x, z):
        """Largest distance of (x, z) along the sides' outward normals: that of the side it faces."""
        nx, nz = self.normals[self._sector(x, z)]
        return x * nx + z * nz

    def on_floor(self, x, z, margin=0.0):
        if self._face(x, z) > self.apothem - margin:
            return False
        return self.inner <= 0 or self._face(x, z) >= self.inner_apothem + margin

    def _inside(self, apothem, origin, direction):
        """The stretch of the line inside the polygon of `apothem`, or None. The line crosses the
        polygon's outline beside where it crosses the circle through its corners, so only the sides
        near those two crossings are asked."""
        corner = apothem / math.cos(math.pi / self.sides)
        ox, oz = origin
        dx, dz = direction
        b = ox * dx + oz * dz
        c = ox * ox + oz * oz - corner * corner
        disc = b * b - c
        if disc < 0:
            return None
        root = math.sqrt(disc)
        sides = set()
        for t in (-b - root, -b + root):
            k = self._sector(ox + dx * t, oz + dz * t)
            sides.update((k + j) % self.sides for j in (-2, -1, 0, 1, 2))
        lo, hi = -math.inf, math.inf
        for k in sides:
            nx, nz = self.normals[k]
            o = ox * nx + oz * nz
            d = dx * nx + dz * nz
            if abs(d) < EPS:
                if o > apothem + EPS:
                    return None
                continue
            t = (apothem - o) / d
            if d > 0:
                hi = min(hi, t)
            else:
                lo = max(lo, t)
        return (lo, hi) if lo <= hi + EPS else None

    def floor_run(self, origin, direction):
        if not self.on_floor(*origin):
            return 0.0
        out = self._inside(self.apothem, origin, direction)
        run = max(0.0, out[1]) if out else 0.0
        if self.inner > 0:
            hole = self._inside(self.inner_apothem, origin, direction)
            if hole and hole[1] >= 0:
                run = min(run, max(0.0, hole[0]))
        return run

    def bounds(self):
        return -self.radius, self.radius, -self.radius, self.radius


def slices_for(radius):
    """Sides of a round floor: about a metre and a half each, never fewer than 48."""
    return max(48, int(math.ceil(2 * math.pi * radius / 1.5 / 4)) * 4)


def square(size, pits=(), hubs=None):
    return BoxArena([(0, 0, size, size, 0)], pits, hubs)


def long(width, length, pits=()):
    return BoxArena([(0, 0, width, length, 0)], pits)


def cross(arm, span, pits=()):
    return BoxArena([(0, 0, arm, span, 0), (0, 0, span, arm, 0)], pits)


def round_(radius, pits=()):
    return RoundArena(radius, 0.0, pits)


def ring(outer, inner, pits=()):
    return RoundArena(outer, inner, pits)


def platforms(size, gap, pits=()):
    """A 2 x 2 grid of square platforms joined by narrow bridges."""
    off = (size + gap) / 2
    boxes = [(sx * off, sz * off, size, size, 0) for sx in (-1, 1) for sz in (-1, 1)]
    # Opponents keep a metre of floor between them and every edge: on a bridge 2.4 m wide that left a
    # lane of 0.4 m, which a walking fighter never lined up with, so opponents on different platforms
    # walked to and fro at a bridge's end and never met, and the match stood for minutes.
    bridge = 4.0
    boxes += [(0, sz * off, gap + 1, bridge, 0) for sz in (-1, 1)]
    boxes += [(sx * off, 0, bridge, gap + 1, 0) for sx in (-1, 1)]
    return BoxArena(boxes, pits, hubs=[(sx * off, sz * off) for sx in (-1, 1) for sz in (-1, 1)])
