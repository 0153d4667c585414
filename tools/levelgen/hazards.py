"""The arena hazards, breakables and props a level can be dressed with, and where each may stand.

Each kind names its template (assets/templates), the height of the template's root, and its reach: the
rectangle of floor it moves through or acts on, in its aim's frame. The aim is the way the hazard
throws fighters (a glove's punch, a trap's fling, a zone's push, a belt's run); `along` runs ahead
along the aim, `across` to its right. A level places a kind at a point with an aim; the reach, grown
by a margin, is left out of the floor the spawn and marker rules use, so that no hazard stands on a
spawn or in its first seconds of walking, and no wander point or throw run leads into one.

Hazards that act towards the edge are placed at the rim (`at_rim`): their reach ends just inside the
floor, so whatever they throw goes over the edge.
"""
from dataclasses import dataclass

from arenas import Rect, heading

# The reach is grown by this before the rules see it.
MARGIN = 0.3


@dataclass(frozen=True)
class Kind:
    template: str
    # (along0, along1, across0, across1): the reach from the root, in the aim's frame.
    reach: tuple
    # The template's own turn that points its aim along +Z (its yaw is the aim plus this).
    turn: float = 0.0
    height: float = 0.0
    # How much it adds to a level's danger: 0 for props, more for what throws fighters out.
    danger: int = 0
    # It moves about the arena (left to the fighters' physics rather than the navigation mesh).
    moving: bool = False
    # Turning its aim is meaningless for it: it moves along world x whatever its yaw.
    fixed_yaw: bool = False


KINDS = {
    # The glove rests at its post behind the pad and punches along the pad and about 3.5 m beyond it.
    "glove": Kind("arena/glove", (-2.9, 4.7, -0.85, 0.85), turn=180, danger=3),
    # The leaf lies inward of its hinge and flings what stands on it up and back over the hinge.
    "trap": Kind("arena/trap", (-3.2, 0.3, -1.65, 1.65), turn=90, danger=3),
    "push_left": Kind("arena/push_left", (-1.5, 1.5, -1.5, 1.5), turn=90, danger=3),
    "push_forward": Kind("arena/push_forward", (-1.5, 1.5, -1.5, 1.5), danger=3),
    "conveyor": Kind("arena/conveyor", (-3.1, 3.1, -1.1, 1.1), danger=2),
    "spinner": Kind("arena/spinner", (-2.4, 2.4, -2.4, 2.4), danger=3, moving=True),
    # The paddle turns in the plane across its aim, before its stand.
    "timer_spinner": Kind("arena/timer_spinner", (-0.2, 0.6, -1.75, 1.75), danger=2, moving=True),
    # The ram bobs 2.5 m either side along world x.
    "bobber": Kind("arena/bobber", (-0.8, 0.8, -2.8, 2.8), height=0.5, danger=3, moving=True, fixed_yaw=True),
    "panel": Kind("arena/panel", (-0.2, 0.2, -1.45, 1.45), danger=1),
    "panel_any": Kind("arena/panel_any", (-0.2, 0.2, -1.3, 1.3), danger=1),
    "loose_block": Kind("arena/loose_block", (-0.75, 0.75, -0.75, 0.75), height=0.45, danger=1),
    "shatter_piece": Kind("arena/shatter_piece", (-0.25, 0.25, -0.45, 0.45), height=0.2, danger=0),
    "pillar": Kind("arena/pillar", (-0.75, 0.75, -0.75, 0.75), height=1.6, danger=1),
    "blast_barrel": Kind("arena/blast_barrel", (-0.45, 0.45, -0.45, 0.45), height=0.46, danger=2),
    "crate": Kind("grab/crate", (-0.45, 0.45, -0.45, 0.45), height=0.36),
    # A grip on a post at the rim: a fighter thrown past it may catch it and be flung back in.
    "wall_grip": Kind("arena/grip_post", (-0.35, 0.45, -0.7, 0.7), turn=180),
}


@dataclass
class Placement:
    kind: str
    point: tuple  # (x, z) of the template's root
    aim: float    # degrees

    @property
    def spec(self):
        return KINDS[self.kind]

    @property
    def yaw(self):
        return 0.0 if self.spec.fixed_yaw else round((self.aim + self.spec.turn) % 360, 3)

    def reach(self, margin=0.0):
        """The reach on the floor plan, grown by `margin`."""
        a0, a1, c0, c1 = self.spec.reach
        aim = self.aim if not self.spec.fixed_yaw else 0.0
        h = heading(aim)
        right = (h[1], -h[0])
        ma, mc = (a0 + a1) / 2, (c0 + c1) / 2
        cx = self.point[0] + h[0] * ma + right[0] * mc
        cz = self.point[1] + h[1] * ma + right[1] * mc
        return Rect(cx, cz, (c1 - c0) / 2 + margin, (a1 - a0) / 2 + margin, aim)


def at(kind, point, aim=0.0):
    return Placement(kind, (round(point[0], 3), round(point[1], 3)), aim)


def at_rim(arena, kind, aim, along=0.0, hub=None, inset=0.15):
    """`kind` aimed along `aim` at the rim met walking from `hub` (the arena's first hub) that way,
    shifted `along` metres to the aim's right: its reach ends `inset` inside the floor."""
    hub = hub or arena.hubs[0]
    h = heading(aim)
    right = (h[1], -h[0])
    start = (hub[0] + right[0] * along, hub[1] + right[1] * along)
    rim = arena.edge_along(h, start)
    if rim is None:
        raise ValueError(f"no rim along {aim} degrees from {start}")
    a1 = KINDS[kind].reach[1]
    back = a1 + inset
    while back < 12.0:
        p = at(kind, (rim[0] - h[0] * back, rim[1] - h[1] * back), aim)
        if all(arena.on_floor(x, z, 0.02) for x, z in p.reach().corners()):
            return p
        back += 0.05
    raise ValueError(f"{kind} does not fit at the rim along {aim} degrees")


def check(arena, placements):
    """Every reach lies on the floor and clear of every other; raises ValueError naming the fault."""
    for i, p in enumerate(placements):
        corners = p.reach().corners()
        if not all(arena.on_floor(x, z, -0.01) for x, z in corners):
            raise ValueError(f"{p.kind} at {p.point} reaches off the floor")
        for q in placements[i + 1:]:
            if p.reach().overlaps(q.reach(), 0.4):
                raise ValueError(f"{p.kind} at {p.point} and {q.kind} at {q.point} stand in each other's reach")


def danger(placements):
    return sum(p.spec.danger for p in placements)


def acting_kinds(placements):
    """The kinds of hazard that throw, push or knock fighters (props and breakables aside)."""
    return {p.kind for p in placements if p.spec.danger >= 2 and p.kind != "blast_barrel"}


def keepouts(placements):
    """The rectangles the rules leave out: each reach grown by MARGIN, as the level rectangle round
    it (the level scenes' own spawn test measures hazards by their level bounds)."""
    return [p.reach(MARGIN).aabb() if not _level(p) else p.reach(MARGIN) for p in placements]


def _level(p):
    yaw = (p.aim if not p.spec.fixed_yaw else 0.0) % 90
    return min(yaw, 90 - yaw) < 1e-6


def scene_object(p, index):
    """The template instance for one placement."""
    name = f"{p.spec.template.split('/')[-1]}{index}"
    return {"template": p.spec.template, "name": name,
            "position": [p.point[0], p.spec.height, p.point[1]], "rotation": [0, p.yaw, 0]}

