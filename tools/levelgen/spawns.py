"""Where fighters start and which way they face: a fair first few seconds for every fighter.

A fighter never stops walking, so a spawn point decides how long a newcomer has before the edge. The
rule: every spawn stands on floor with room all around it and faces along the longest straight run of
floor it has (never into a hole or off a near edge), and that run is long enough that walking straight
on takes at least FAIR_SECONDS to reach an edge. Among the places that meet the rule the spawns are
spread as far apart as they can be, preferring the longest runs.
"""
import math

# The walk tops the pelvis up to 4.7 m/s whenever it drops below 4.3; on flat floor it holds about 4.3.
WALK_SPEED = 4.3
FAIR_SECONDS = 3.0
FAIR_RUN = WALK_SPEED * FAIR_SECONDS
# The run counts floor under the body's whole width, not only under its middle.
BODY_HALF_WIDTH = 0.4
# Floor all around a spawn point, so that a bump or a turn at the start does not drop it.
CLEARANCE = 1.0
# Spawns as far apart as this if the arena allows, else the next: closer would start fighters in
# each other's arms.
APART_STEPS = (3.0, 2.5, 2.0)
GRID_STEP = 0.5
COARSE_STEP = 6.0  # degrees
FINE_STEP = 1.0
THRESHOLD_STEP = 0.5
EPS = 1e-6


def heading(yaw):
    """Unit (x, z) direction of a yaw in degrees: 0 along +Z, 90 along +X."""
    r = math.radians(yaw)
    return math.sin(r), math.cos(r)


def _covered(box, origin, direction):
    """The stretch [a, b] of the ray origin + s * direction (s >= 0) over one floor box, or None."""
    cx, cz, sx, sz = box
    lo, hi = 0.0, math.inf
    for o, d, c, half in ((origin[0], direction[0], cx, sx / 2), (origin[1], direction[1], cz, sz / 2)):
        if abs(d) < EPS:
            if abs(o - c) > half + EPS:
                return None
            continue
        t0, t1 = (c - half - o) / d, (c + half - o) / d
        lo, hi = max(lo, min(t0, t1)), min(hi, max(t0, t1))
    return (lo, hi) if lo <= hi + EPS else None


def line_run(arena, origin, direction):
    """Floor along a line from `origin`: the length of the unbroken covered stretch that starts there."""
    stretches = sorted(s for s in (_covered(b, origin, direction) for b in arena.boxes) if s)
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


def floor_run(arena, point, yaw):
    """How far a fighter walks straight on from `point` along `yaw` before its body leaves the floor."""
    dx, dz = heading(yaw)
    side = (dz * BODY_HALF_WIDTH, -dx * BODY_HALF_WIDTH)
    lines = [point, (point[0] + side[0], point[1] + side[1]), (point[0] - side[0], point[1] - side[1])]
    return min(line_run(arena, p, (dx, dz)) for p in lines)


def longest_run(arena, point):
    """(yaw, run) of the longest straight run from `point`; of equal runs, the one facing the middle."""
    x0, x1, z0, z1 = arena.bounds()
    mid = ((x0 + x1) / 2 - point[0], (z0 + z1) / 2 - point[1])
    towards_mid = math.degrees(math.atan2(mid[0], mid[1])) if math.hypot(*mid) > EPS else 0.0

    def key(yaw, run):
        off = abs((yaw - towards_mid + 180) % 360 - 180)
        return round(run, 2), -off

    best = max(((y, floor_run(arena, point, y)) for y in frange(0, 360, COARSE_STEP)), key=lambda c: key(*c))
    fine = [(y % 360, floor_run(arena, point, y)) for y in frange(best[0] - COARSE_STEP, best[0] + COARSE_STEP, FINE_STEP)]
    yaw, run = max(fine + [best], key=lambda c: key(*c))
    return round(yaw if yaw <= 180 else yaw - 360, 2), run


def frange(start, stop, step):
    n = int(round((stop - start) / step))
    return [start + i * step for i in range(n)]


def fair(arena, point):
    """The spawn rule for one point: (yaw, run) when it holds, else None."""
    if not arena.safe(point[0], point[1], CLEARANCE):
        return None
    yaw, run = longest_run(arena, point)
    return (yaw, run) if run >= FAIR_RUN else None


def _grid(arena):
    """Candidate points GRID_STEP apart, a quarter step off the floor boxes' faces: a point right on
    the face two boxes share would count the wider one's floor on both sides."""
    x0, x1, z0, z1 = arena.bounds()
    nx, nz = int((x1 - x0) / GRID_STEP), int((z1 - z0) / GRID_STEP)
    return [(round(x0 + (i + 0.5) * GRID_STEP, 3), round(z0 + (j + 0.5) * GRID_STEP, 3))
            for j in range(nz) for i in range(nx)]


def _spread(places, count):
    """Farthest-point sampling over `places` (point, yaw, run), starting from the longest run."""
    chosen = [max(places, key=lambda p: (p[2], -p[0][0], -p[0][1]))]
    while len(chosen) < count:
        chosen.append(max(places, key=lambda p: min(math.dist(p[0], c[0]) for c in chosen)))
    return chosen


def _closest_pair(chosen):
    return min(math.dist(a[0], b[0]) for i, a in enumerate(chosen) for b in chosen[i + 1:])


def fair_spawns(arena, count):
    """`count` spawns [(point, yaw, run)] that all meet the rule, spread apart, favouring long runs.

    The longest-run threshold is raised as far as it can go while `count` spawns still keep their
    distance from each other; below that, the rule's own FAIR_RUN is the floor."""
    places = []
    for p in _grid(arena):
        rule = fair(arena, p)
        if rule:
            places.append((p, rule[0], rule[1]))
    if len(places) < count:
        raise ValueError(f"only {len(places)} places meet the spawn rule, {count} needed")
    for apart in APART_STEPS:
        best = _longest_runs_apart(places, count, apart)
        if best:
            return best
    raise ValueError(f"no {count} places meeting the spawn rule lie {APART_STEPS[-1]} m apart")


def _longest_runs_apart(places, count, apart):
    """The spread of `count` places with the highest run threshold at which they still lie `apart`."""
    best = None
    top = max(p[2] for p in places)
    for threshold in frange(FAIR_RUN, top + THRESHOLD_STEP, THRESHOLD_STEP):
        pool = [p for p in places if p[2] >= threshold]
        if len(pool) < count:
            break
        chosen = _spread(pool, count)
        if _closest_pair(chosen) < apart:
            break
        best = chosen
    return best
