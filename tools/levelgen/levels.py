"""The match scenes' arenas, one idea each: shape, look and what stands on them, rising in danger from
a nearly bare mat where a newcomer learns to grab and throw to a gauntlet of every hazard at once.

| scene   | idea                  | shape                 | hazards                                            | beyond  |
|---------|-----------------------|-----------------------|----------------------------------------------------|---------|
| garage  | the garage            | square 20             | crates, wall grips, a loose block                  | stadium |
| Level1  | the practice mat      | square 16             | crates                                             | stadium |
| Level2  | the round pond        | round 10              | crates, loose blocks                               | water   |
| Level3  | glove alley           | long 12 x 28          | two gloves punching out across the alley           | water   |
| Level4  | the trapdoor cross    | cross 8 x 26, pit     | two traps at the arms' ends, a plank wall          | mist    |
| Level5  | the spinning ring     | ring 13 / 4           | a spinner and two paddles on the ring              | stadium |
| Level6  | the conveyor islands  | four platforms, pit   | belts running off two platforms, a push zone       | water   |
| Level7  | the glass garden      | square 22             | glass panels, pillars, a spinner, a ram            | mist    |
| Level8  | the push ring         | round 13, pit         | push zones round the rim, one into the pit         | mist    |
| Level9  | the ram run           | long 8 x 34           | rams across the lane, a paddle, glass ends         | water   |
| Level10 | the boxing cross      | cross 10 x 30, pit    | gloves and traps on the arms, wall grips           | stadium |
| Level11 | the conveyor ring     | ring 15 / 6           | belts running out, a spinner, a paddle, a pusher   | water   |
| Level12 | the sky islands       | four platforms, pit   | pushers, paddles, a ram, a belt                    | mist    |
| Level13 | the powder room       | square 18             | blast barrels, pillars, a spinner, a pusher        | stadium |
| Level14 | the big wheel         | round 16, pit         | spinners, traps and gloves round the wheel         | water   |
| Level15 | the gauntlet          | ring 17 / 8, pit      | gloves, traps, pushers, a belt, spinners, a ram    | stadium |
"""
from dataclasses import dataclass, field

import arenas
import hazards
from hazards import at, at_rim
from looks import Look


@dataclass
class Level:
    idea: str
    arena: arenas.Arena
    look: Look
    # Fills in what stands on the arena, given the arena.
    dress: object = None
    placements: list = field(default_factory=list)


NOON = ((50, -30), "#FFF6E8", 1.0)
MORNING = ((35, 60), "#FFE2C0", 1.05)
EVENING = ((28, -120), "#FFC890", 1.0)
NIGHT = ((60, 20), "#C8D8FF", 0.9)
OVERCAST = ((65, -10), "#F0F2F4", 0.85)

BLUE_SKY = ("#3A78C4", "#D6E8F2", "#7E97AA")
DEEP_SKY = ("#2456A8", "#BFDCF0", "#5F7F99")
DUSK_SKY = ("#3B3F7A", "#F2B27A", "#5A4A60")
NIGHT_SKY = ("#0C1430", "#3A4A78", "#141A2A")
GREY_SKY = ("#7D8C9C", "#DCE2E8", "#A0A8B0")
MINT_SKY = ("#3C8FB0", "#E4F4EC", "#7FA8A0")

DAY_AMBIENT = ("#B8D0E8", "#7A6E5E", 0.6)
WARM_AMBIENT = ("#E0C8B0", "#6A5040", 0.6)
COOL_AMBIENT = ("#A0B0D8", "#404860", 0.7)


def props(*points, kind="crate"):
    return [at(kind, p) for p in points]


def polar(radius, angle):
    """The point `radius` from the middle at the heading `angle`."""
    h = arenas.heading(angle)
    return (radius * h[0], radius * h[1])


# ---- The dressing of each level -------------------------------------------------------------------

def garage(a):
    return (props((-5, 4), (5.5, -4.5), (-4, -6)) +
            [at("loose_block", (4, 5)),
             at_rim(a, "wall_grip", 0, along=-5), at_rim(a, "wall_grip", 180, along=-5)])


def practice_mat(a):
    return props((0, 4.5), (-4.5, -1), (4.5, -1.5))


def round_pond(a):
    return props((-2.5, 2), (3, -2.5)) + [at("loose_block", (3, 3)), at("loose_block", (-3, -3.5))]


def glove_alley(a):
    # The far half of the alley is lined with gloves on both sides; the near half is where fighters start.
    return [at_rim(a, "glove", 90, along=-4.5), at_rim(a, "glove", 270, along=8.5), at_rim(a, "glove", 90, along=-12.3),
            ] + props((-2, -4), (2.5, -9))


def trapdoor_cross(a):
    return [at_rim(a, "trap", 0), at_rim(a, "trap", 270), at_rim(a, "panel_any", 90, along=2.5), at("crate", (1.5, 1.5))]


def spinning_ring(a):
    return [at("spinner", (0, 8.4)), at("timer_spinner", (8.4, 0), 90), at("timer_spinner", (-8.4, 0), 90),
            at("loose_block", (0, -8.5))] + props((6, -6))


def conveyor_islands(a):
    hubs = a.hubs
    return [at_rim(a, "conveyor", 180, hub=hubs[0]), at_rim(a, "conveyor", 0, hub=hubs[3]),
            at_rim(a, "push_forward", 90, hub=hubs[2]), at("loose_block", hubs[1]),
            at_rim(a, "panel", 0, hub=hubs[1])] + props((hubs[0][0] + 2.5, hubs[0][1] + 2.5))


def glass_garden(a):
    return [at_rim(a, "panel", 0, along=-4), at_rim(a, "panel", 90, along=4), at_rim(a, "panel", 180, along=-4),
            at("pillar", (-6, 0)), at("pillar", (6, 0)), at("spinner", (0, 0)), at("bobber", (0, -7.5)),
            at_rim(a, "wall_grip", 270, along=5)] + props((4, 6))


def push_ring(a):
    return [at_rim(a, "push_forward", 0), at_rim(a, "push_forward", 120), at_rim(a, "push_forward", 240),
            at("loose_block", (-6, 5)), at("loose_block", (6, -5))]


def ram_run(a):
    # The rams and a glove guard the far half of the lane, where the planks end in a wall of boards.
    return [at("bobber", (0, 3)), at("bobber", (0, 9)), at_rim(a, "glove", 90, along=-12), at("timer_spinner", (0, 14.5)),
            at_rim(a, "panel_any", 0, along=2.2), at("loose_block", (-2.5, 6))]


def boxing_cross(a):
    return [at_rim(a, "glove", 90, along=2.5), at_rim(a, "glove", 270, along=-2.5), at_rim(a, "trap", 0),
            at_rim(a, "trap", 180, along=2.5), at_rim(a, "wall_grip", 90, along=-3.5),
            at_rim(a, "wall_grip", 270, along=3.5), at("loose_block", (0, 9)), at("pillar", (-3.5, -3.5))]


def conveyor_ring(a):
    return [at_rim(a, "conveyor", 45), at_rim(a, "conveyor", 165), at_rim(a, "conveyor", 285),
            at("spinner", polar(10.5, 105)), at("timer_spinner", polar(10.5, 345), 345), at_rim(a, "push_left", 225),
            at("loose_block", polar(10.5, 135)), at("loose_block", polar(10.5, 200))]


def sky_islands(a):
    hubs = a.hubs
    return [at_rim(a, "conveyor", 180, hub=hubs[0], along=2.5), at("timer_spinner", (-4.5, -4.5), 45),
            at_rim(a, "push_forward", 0, hub=hubs[1]), at("bobber", (hubs[1][0], hubs[1][1] - 2)),
            at_rim(a, "push_left", 180, hub=hubs[2]), at("loose_block", (10, -4)),
            at("timer_spinner", hubs[3], 45), at_rim(a, "panel", 90, hub=hubs[3])]


def powder_room(a):
    return [at("blast_barrel", (-3.6, 0)), at("blast_barrel", (3.6, 0)), at("blast_barrel", (0, 3.6)),
            at("blast_barrel", (0, -3.6)), at("spinner", (0, 0)), at("pillar", (-4, 4)), at("pillar", (4, -4)),
            at("loose_block", (4, 4)), at("loose_block", (-4, -4)), at_rim(a, "push_left", 0, along=1)]


def big_wheel(a):
    return [at("spinner", (5.5, 5.5)), at("spinner", (-5.5, -5.5)), at_rim(a, "trap", 45), at_rim(a, "trap", 225),
            at_rim(a, "glove", 135), at_rim(a, "glove", 315), at_rim(a, "panel", 0), at("loose_block", polar(8, 300))]


def gauntlet(a):
    return [at_rim(a, "glove", 30), at_rim(a, "glove", 210), at_rim(a, "trap", 90), at_rim(a, "trap", 270),
            at_rim(a, "push_forward", 330), at_rim(a, "push_left", 150), at_rim(a, "conveyor", 0),
            at("spinner", polar(12.5, 180)), at("spinner", polar(12.5, 240)), at("bobber", polar(12.5, 125)),
            at_rim(a, "panel", 60)]


LEVELS = {
    "garage": Level("the garage", arenas.square(20), Look(
        "concrete", "#9AA2AAFF", 6, "hazard", "stadium", GREY_SKY, OVERCAST, DAY_AMBIENT), garage),
    "Level1": Level("the practice mat", arenas.square(16), Look(
        "mat", "#7FB0D8FF", 2, "#F4F1E8FF", "stadium", BLUE_SKY, NOON, DAY_AMBIENT), practice_mat),
    "Level2": Level("the round pond", arenas.round_(10), Look(
        "planks", "#C89A6AFF", 2.4, "#F4F1E8FF", "water", MINT_SKY, MORNING, DAY_AMBIENT), round_pond),
    "Level3": Level("glove alley", arenas.long(12, 28), Look(
        "tiles", "#E8D8B8FF", 2, "hazard", "water", BLUE_SKY, MORNING, WARM_AMBIENT), glove_alley),
    "Level4": Level("the trapdoor cross", arenas.cross(8, 26, pits=("+x",)), Look(
        "plate", "#A8AEB4FF", 3, "hazard", "mist", GREY_SKY, NOON, DAY_AMBIENT), trapdoor_cross),
    "Level5": Level("the spinning ring", arenas.ring(13, 4), Look(
        "checker", "#F0A860FF", 4, "#FFFFFFFF", "stadium", DEEP_SKY, NOON, WARM_AMBIENT), spinning_ring),
    "Level6": Level("the conveyor islands", arenas.platforms(9, 4, pits=("-x",)), Look(
        "plate", "#8CA8C0FF", 2.5, "hazard", "water", MINT_SKY, EVENING, WARM_AMBIENT), conveyor_islands),
    "Level7": Level("the glass garden", arenas.square(22), Look(
        "grass", "#7CC070FF", 4, "#F4F1E8FF", "mist", BLUE_SKY, MORNING, DAY_AMBIENT), glass_garden),
    "Level8": Level("the push ring", arenas.round_(13, pits=("+z",)), Look(
        "sand", "#E0C890FF", 5, "hazard", "mist", DUSK_SKY, EVENING, WARM_AMBIENT), push_ring),
    "Level9": Level("the ram run", arenas.long(8, 34), Look(
        "planks", "#B07A50FF", 2, "#F2C230FF", "water", DUSK_SKY, EVENING, WARM_AMBIENT), ram_run),
    "Level10": Level("the boxing cross", arenas.cross(10, 30, pits=("-z",)), Look(
        "mat", "#D05050FF", 3, "#FFFFFFFF", "stadium", NIGHT_SKY, NIGHT, COOL_AMBIENT), boxing_cross),
    "Level11": Level("the conveyor ring", arenas.ring(15, 6), Look(
        "tiles", "#9CC8D8FF", 1.5, "hazard", "water", BLUE_SKY, NOON, DAY_AMBIENT), conveyor_ring),
    "Level12": Level("the sky islands", arenas.platforms(11, 3, pits=("+x",)), Look(
        "grass", "#98C060FF", 3, "#F4F1E8FF", "mist", MINT_SKY, MORNING, DAY_AMBIENT), sky_islands),
    "Level13": Level("the powder room", arenas.square(18, hubs=[(-5, -5), (5, 5)]), Look(
        "concrete", "#B0907AFF", 4, "hazard", "stadium", DUSK_SKY, EVENING, WARM_AMBIENT), powder_room),
    "Level14": Level("the big wheel", arenas.round_(16, pits=("-x",)), Look(
        "checker", "#8878C8FF", 3, "#F2C230FF", "water", DEEP_SKY, MORNING, DAY_AMBIENT), big_wheel),
    "Level15": Level("the gauntlet", arenas.ring(17, 8, pits=("+z",)), Look(
        "checker", "#5A5A70FF", 3, "hazard", "stadium", NIGHT_SKY, NIGHT, COOL_AMBIENT), gauntlet),
}
# Pits: a knock-out floor on the levels below, a score zone on the rest that have one.
KNOCKOUT_FLOORS = {"Level4", "Level8", "Level12", "Level15"}


def dressed(name):
    """The level with its placements made, checked and left out of its floor for the rules."""
    level = LEVELS[name]
    if not level.placements and level.dress:
        level.placements = level.dress(level.arena)
        hazards.check(level.arena, level.placements)
        level.arena.keepouts = hazards.keepouts(level.placements)
    return level
