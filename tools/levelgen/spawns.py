"""Where fighters start and which way they face: a fair first few seconds for every fighter.

A fighter never stops walking, so a spawn point decides how long a newcomer has before the edge. The
rule: every spawn stands on floor with room all around it and faces along the longest straight run of
floor it has (never into a hole or off a near edge), and that run is long enough that walking straight
on takes at least FAIR_SECONDS to reach an edge. A hazard's reach counts as an edge: no hazard stands
on a spawn, within its room or in its first FAIR_SECONDS of walking. Among the places that meet the
rule the spawns are spread as far apart as they can be, preferring the longest runs.
"""
import math

from arenas import heading  # noqa: F401  (the rule's own name for it)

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


def _lines(point, yaw):
    """The middle of the body and its two sides, each a line along `yaw`."""
    dx, dz = heading(yaw)
    side = (dz * BODY_HALF_WIDTH, -dx * BODY_HALF_WIDTH)
    return (dx, dz), [point, (point[0] + side[0], point[1] + side[1]), (point[0] - side[0], point[1] - side[1])]


def floor_run(arena, point, yaw):
    """How far a fighter walks straight on from `point` along `yaw` before its body leaves the floor
    or meets a hazard's reach."""
    direction, lines = _lines(point, yaw)
    return min(arena.line_run(p, direction) for p in lines)


def _best(arena, point, yaws, key):
    """Of `yaws`, the (yaw, run) that `key` ranks highest. The run along the body's middle bounds the
    whole body's from above, so only headings whose middle could still win are measured whole."""
    bounds = sorted(((arena.line_run(point, heading(y)), y) for y in yaws), reverse=True)
    best = None
    for bound, y in bounds:
        if best is not None and round(bound, 2) < round(best[1], 2):
            break
        run = floor_run(arena, point, y)
        if best is None or key(y, run) > key(*best):
            best = (y, run)
    return best


def _ranking(arena, point):
    """How headings from `point` rank: the longer run first; of equal runs, the one facing the middle."""
    x0, x1, z0, z1 = arena.bounds()
    mid = ((x0 + x1) / 2 - point[0], (z0 + z1) / 2 - point[1])
    towards_mid = math.degrees(math.atan2(mid[0], mid[1])) if math.hypot(*mid) > EPS else 0.0

    def key(yaw, run):
        off = abs((yaw - towards_mid + 180) % 360 - 180)
        return round(run, 2), -off
    return key


def longest_run(arena, point):
    """(yaw, run) of the longest straight run from `point`; of equal runs, the one facing the middle."""
    key = _ranking(arena, point)
    best = _best(arena, point, frange(0, 360, COARSE_STEP), key)
    fine = _best(arena, point, [y % 360 for y in frange(best[0] - COARSE_STEP, best[0] + COARSE_STEP, FINE_STEP)], key)
    yaw, run = max([fine, best], key=lambda c: key(*c))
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
    """Candidate points GRID_STEP apart, half a step off the arena's bounds."""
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
            return [_facing_round(arena, spawn) for spawn in best]
    raise ValueError(f"no {count} places meeting the spawn rule lie {APART_STEPS[-1]} m apart")


def _facing_round(arena, spawn):
    """The spawn facing its longest run over every whole degree: the coarse search that sorts the
    grid's places can miss a run that threads a narrow gap between hazards."""
    point, yaw, run = spawn
    key = _ranking(arena, point)
    fine = _best(arena, point, frange(0, 360, FINE_STEP), key)
    if key(*fine) <= key(yaw % 360, run):
        return spawn
    return point, round(fine[0] if fine[0] <= 180 else fine[0] - 360, 2), fine[1]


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
