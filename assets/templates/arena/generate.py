#!/usr/bin/env python3
"""Writes the arena hazard and breakable templates of this folder. Run it after changing one; the JSON
files are what the game reads.

Each template's root is where a scene places it (free to turn about y); a hazard whose angles matter
(the trap's swing) sits on a child, so that placing the template never changes them. Pads and push
zones are on the zone layer and breakable pieces on the breakables layer, which the zones ignore, so a
falling piece never sets a hazard off."""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

ZONE = 22
BREAKABLE = 19

STEEL = "#7A828CFF"
DARK = "#3C4048FF"
PAD = "#F2C230FF"
GLOVE = "#D8282EFF"
HAZARD_STRIPE = "#E8A020FF"
WOOD = "#A0703CFF"
STONE = "#B8B0A0FF"
GLASS = "#9FD8F0C8"


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, **keys):
    o = {"name": name}
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        o["rotation"] = [round(v, 4) for v in rotation]
    if scale is not None:
        o["scale"] = [round(v, 4) for v in scale] if isinstance(scale, (list, tuple)) else scale
    o.update(keys)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def look(mesh, colour, **keys):
    c = {"type": "MeshRenderer", "mesh": mesh, "color": colour}
    c.update(keys)
    return c


def box(size, trigger=False, centre=None):
    c = {"type": "BoxCollider", "size": [round(v, 4) for v in size]}
    if trigger:
        c["isTrigger"] = True
    if centre:
        c["center"] = [round(v, 4) for v in centre]
    return c


def kinematic(mass=1):
    return {"type": "Rigidbody", "isKinematic": True, "mass": mass}


def carve(centre, size):
    """The floor a hazard stands on or acts over, left out of the navigation mesh: opponents' paths go
    round it (those that move about are left to the fighters' physics instead)."""
    return {"type": "NavMeshCarve", "center": [round(v, 4) for v in centre], "size": [round(v, 4) for v in size]}


def visual(name, mesh, colour, position, scale, rotation=None, shadows=True):
    extra = {} if shadows else {"castShadows": False}
    return obj(name, position, rotation, scale, [look(mesh, colour, **extra)])


def solid(name, position, size, colour, extra=(), **keys):
    """A box part: the object scaled to `size`, so its look and its collider agree."""
    return obj(name, position, scale=size, components=[box((1, 1, 1)), look("box", colour)] + list(extra), **keys)


def template(comment, root):
    return {"comment": comment, "objects": [root]}


# ---- Moving hazards --------------------------------------------------------------------------------

def glove():
    # The glove rests against its post at one end of the pad and punches along its own forward, the length
    # of the pad and beyond (about five metres), before it is pulled home. A fighter's own trigger volumes
    # reach a metre ahead of it and set the pad off before its body is on it, so the punch runs along the
    # pad: whoever steps on it, from wherever, stands in the fist's path.
    glove = obj("Glove", (0, 0.9, 1.7), (0, 180, 0), components=[
        kinematic(3), {"type": "SphereCollider", "radius": 0.55},
        {"type": "HareketliObje", "hareketTipi": "BoxEldiveni", "axis": "Z", "speed": 1}],
        children=[visual("Fist", "sphere", GLOVE, (0, 0, 0.05), (1.1, 1.02, 1.16)),
                  visual("Thumb", "sphere", GLOVE, (0.4, 0.14, 0.16), (0.4, 0.4, 0.55)),
                  visual("Cuff", "cylinder", "#F4F4F4FF", (0, 0, -0.56), (0.8, 0.14, 0.8), (90, 0, 0))])
    pad = obj("GlovePad", layer=ZONE, components=[
        box((1.6, 1.0, 2.2), trigger=True, centre=(0, 0.55, -0.3)), {"type": "AktiveEdici", "ho": "GloveSet/Glove"}],
        children=[visual("Plate", "box", PAD, (0, 0.015, -0.3), (1.6, 0.03, 2.2), shadows=False)])
    post = obj("Post", (0, 0.8, 2.55), components=[box((1, 1, 1)), look("box", DARK)], scale=(1.4, 1.6, 0.6))
    return template("A boxing glove on its post at the end of its trigger pad: stepping on the pad punches the "
                    "glove along the pad (-z of the set) and about five metres beyond its post.",
                    obj("GloveSet", components=[carve((0, 0.5, -0.9), (1.7, 1.4, 7.6))],
                        children=[glove, pad, post]))


def trap():
    # The door's hinge runs along its own z axis; the leaf reaches along +x from it and lies flush with
    # the floor, its lower part sunk in it (a kinematic body passes through static ground). The hinge
    # starts 10 degrees round on z, clear of the two angle pitfalls of the swing tests (a start above
    # 290 degrees never stops opening, one of exactly 0 never stops closing); the leaf is turned back by
    # the same angle so it lies flat.
    start = 10.0
    width, depth, thick, top = 3.0, 3.0, 0.12, 0.02
    cx, cy = width / 2, top - thick / 2
    a = math.radians(-start)
    def in_door(x, y):  # a point of the leaf's frame (lying flat) in the door's frame
        return (x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a), 0)
    leaf = solid("Leaf", in_door(cx, cy), (width, thick, depth), HAZARD_STRIPE, rotation=(0, 0, -start))
    stripe = visual("Stripe", "box", DARK, in_door(cx, top + 0.003), (width * 0.9, 0.006, 0.18), (0, 0, -start),
                    shadows=False)
    door = obj("Trap", rotation=(0, 0, start), components=[
        kinematic(20), {"type": "HareketliObje", "hareketTipi": "Kapan", "axis": "Z", "speed": 1}],
        children=[leaf, stripe])
    # The pad is a small volume over the middle of the leaf: a fighter's own trigger volumes reach about
    # a metre ahead of it, so it sets the pad off once it is on the leaf. The pad sits 5 cm above the
    # leaf, so the leaf coming home does not set it off again.
    pad = obj("TrapPad", layer=ZONE, components=[
        box((0.6, 0.9, 0.6), trigger=True, centre=(width / 2, top + 0.05 + 0.45, 0)),
        {"type": "AktiveEdici", "ho": "TrapSet/Trap"}])
    hinge = visual("HingeBar", "cylinder", DARK, (0, 0.05, 0), (0.12, depth / 2, 0.12), (90, 0, 0))
    mark = visual("Mark", "box", PAD, (width / 2, top + 0.004, 0), (0.6, 0.008, 0.6), shadows=False)
    return template("A trap door flush with the floor that swings 70 degrees up about its hinge (the set's z "
                    "axis) when something steps on it, flinging what stands there, and swings shut after 1 s.",
                    obj("TrapSet", components=[carve((width / 2, 0.5, 0), (width + 0.5, 1.4, depth + 0.3))],
                        children=[door, pad, hinge, mark]))


def push_zone(name, sag, comment):
    arrows = [visual(f"Arrow{i}", "box", "#FFFFFF99", (0 if not sag else -0.6 + 0.6 * i, 0.012,
                                                      -0.6 + 0.6 * i if not sag else 0),
                     (0.5, 0.01, 0.12) if sag else (0.12, 0.01, 0.5), shadows=False) for i in range(3)]
    return template(comment, obj(name, layer=ZONE, components=[
        box((3, 1.4, 3), trigger=True, centre=(0, 0.7, 0)), {"type": "Kaydirma", "sag": sag, "force": 260},
        carve((0, 0.5, 0), (3, 1.4, 3))],
        children=[visual("Floor", "box", "#4FA8E8A0", (0, 0.006, 0), (3, 0.012, 3), shadows=False)] + arrows))


def conveyor():
    # Twelve slats half a metre apart run along the belt's forward and start again at the far end.
    slats = [solid(f"Slat{i}", (0, 0.04, -3 + 0.5 * i), (1.8, 0.08, 0.46), DARK if i % 2 else "#5A606AFF",
                   extra=[kinematic(5)]) for i in range(12)]
    belt = obj("Conveyor", components=[{"type": "YuruyenBandEfekti", "firstZPos": -3, "lastZPos": 3, "speed": 2}],
               children=slats)
    rails = [obj(f"Rail{s}", (s * 1.0, 0.12, 0), scale=(0.14, 0.24, 6.2), components=[box((1, 1, 1)), look("box", STEEL)])
             for s in (-1, 1)]
    return template("A conveyor belt 6 m long: its slats carry what stands on them along the belt's forward at "
                    "2 m/s; rails on both sides.", obj("ConveyorSet", components=[carve((0, 0.5, 0), (2.2, 1.4, 6.2))],
                                                   children=[belt] + rails))


def spinner():
    return template("A bar spinning about its hub at hip height, sweeping a circle 4.6 m across.",
                    obj("Spinner", components=[kinematic(30), {"type": "Rotator", "axis": "Y", "speed": 120}], children=[
                        solid("Bar", (0, 0.55, 0), (4.6, 0.26, 0.26), HAZARD_STRIPE),
                        obj("Hub", (0, 0.45, 0), scale=(0.5, 0.45, 0.5), components=[box((1, 2, 1)), look("cylinder", DARK)])]))


def timer_spinner():
    # Turns once about its own z every 3 s, at 180 degrees a second. It starts half a degree round, in the
    # middle of its starting whole degree, so the full turn's last step lands inside it.
    paddle = obj("TimerSpinner", (0, 1.7, 0), (0, 0, 0.5), components=[
        kinematic(20), {"type": "rotate_timer", "timer": 3, "speed": 180}], children=[
        solid("Paddle", (0, 0, 0), (3.2, 0.3, 0.3), HAZARD_STRIPE),
        visual("Axle", "cylinder", DARK, (0, 0, 0.2), (0.3, 0.15, 0.3), (90, 0, 0))])
    stand = obj("Stand", (0, 0.95, 0.45), scale=(0.25, 1.9, 0.25), components=[box((1, 1, 1)), look("box", STEEL)])
    return template("A paddle that makes one full turn about its axle every 3 s, sweeping the lane in front of "
                    "its stand.", obj("TimerSpinnerSet", children=[paddle, stand]))


def bobber():
    return template("A ram bobbing 2.5 m to either side of where it is placed, along world x.",
                    solid("Bobber", (0, 0.5, 0), (0.5, 0.5, 1.6), HAZARD_STRIPE, extra=[
                        kinematic(30),
                        {"type": "MovementController", "moveX": True, "speed": 1.6, "amplitude": [2.5, 0, 0]}]))


def tumbler():
    return template("A crate tumbling in the air about its own axes at speeds drawn once when it starts.",
                    obj("Tumbler", components=[look("box", WOOD), {"type": "rotateAllAxis", "XspeedMin": 20,
                                                                   "XspeedMax": 60, "YspeedMin": 30, "YspeedMax": 90,
                                                                   "ZspeedMin": 0, "ZspeedMax": 40}], scale=0.8))


def gyro():
    return template("A ring turning steadily about all three of its axes (20, 40 and 80 degrees a second).",
                    obj("Gyro", components=[{"type": "RotationController"}], children=[
                        visual("Ring", "cylinder", STEEL, (0, 0, 0), (1.6, 0.05, 1.6)),
                        visual("Core", "sphere", HAZARD_STRIPE, (0, 0, 0), (0.5, 0.5, 0.5))]))


def traveller(name, component, comment):
    return template(comment, obj(name, components=[{"type": component}], children=[
        visual("Hull", "capsule", "#E8ECF0FF", (0, 0, 0), (1.6, 2.4, 1.6), (90, 0, 0)),
        visual("Fin", "box", GLOVE, (0, 0.6, -2.0), (0.1, 1.0, 0.8))]))


# ---- Breakables ------------------------------------------------------------------------------------

def box_mesh(size, centre):
    hx, hy, hz = (s / 2 for s in size)
    cx, cy, cz = centre
    vertices = [[round(cx + sx * hx, 4), round(cy + sy * hy, 4), round(cz + sz * hz, 4)]
                for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    # Two triangles per face, indices into the corners above (x major, then y, then z).
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    triangles = []
    for a, b, c, d in faces:
        triangles += [a, b, c, a, c, d]
    return vertices, triangles


def panel_pieces(colour, mass, cols=3, rows=3, width=2.4, height=2.0, thick=0.2, layer=BREAKABLE):
    w, h = width / cols, height / rows
    pieces = []
    for r in range(rows):
        for c in range(cols):
            centre = (-width / 2 + w * (c + 0.5), h * (r + 0.5), 0)
            pieces.append(obj(f"Piece{r * cols + c}", centre, scale=(w - 0.01, h - 0.01, thick), layer=layer,
                              components=[kinematic(mass), box((1, 1, 1)), look("box", colour)]))
    return pieces


def panel():
    # The whole panel's collider is a little larger than its pieces, so a fighter meets it first.
    vertices, triangles = box_mesh((2.44, 2.04, 0.24), (0, 1.0, 0))
    frame = [visual(f"Post{s}", "box", DARK, (s * 1.3, 1.05, 0), (0.16, 2.1, 0.3)) for s in (-1, 1)]
    return template("A glass panel of nine pieces that falls apart only when a knocked-down fighter (one thrown "
                    "into it) hits it; the pieces drop loose with a small push to their left.",
                    obj("PanelSet", children=[obj("Panel", components=[
                        {"type": "MeshCollider", "vertices": vertices, "triangles": triangles},
                        {"type": "kirilma"}], children=panel_pieces(GLASS, 0.6, thick=0.08))] + frame))


def panel_any():
    return template("A wooden panel of nine planks that falls apart at any hit.",
                    obj("PanelAny", components=[box((2.44, 2.04, 0.24), centre=(0, 1.0, 0)), {"type": "kirilma_surekli"}],
                        children=panel_pieces(WOOD, 3)))


def loose_block():
    return template("A block held in place until a body enters it at 5 m/s or more: then it is knocked up and "
                    "away.", solid("LooseBlock", (0, 0.45, 0), (0.9, 0.9, 0.9), "#C0503CFF", extra=[
                        kinematic(6), box((1.45, 1.45, 1.45), trigger=True), {"type": "Kiril"},
                        carve((0, 0, 0), (1.45, 1.45, 1.45))], layer=BREAKABLE))


def shatter_piece():
    return template("A brick held in place until its first hard contact (3 m/s or more, within 0.1 s of its "
                    "first contact) kicks it loose.", solid("ShatterPiece", (0, 0.2, 0), (0.8, 0.4, 0.4), "#B4643CFF", extra=[
                        kinematic(2), {"type": "Parcala"}, carve((0, 0, 0), (1.2, 2, 1.5))], layer=BREAKABLE))


def blast_barrel():
    # A throwable prop: it shatters like any prop (harder once thrown), showing its staves and the blast.
    staves = [obj(f"Stave{i}", (0.22 * math.sin(i * math.pi / 3), 0, 0.22 * math.cos(i * math.pi / 3)),
                  (0, i * 60, 0), (0.2, 0.8, 0.06), layer=BREAKABLE,
                  components=[{"type": "Rigidbody", "mass": 0.5}, box((1, 1, 1)), look("box", "#B03020FF")])
              for i in range(6)]
    flash = {"type": "ParticleSystem", "duration": 0.3, "loop": False, "playOnAwake": True, "rateOverTime": 0,
             "bursts": [{"time": 0, "count": 40}], "startLifetime": [0.4, 0.8], "startSpeed": [3, 7],
             "startSize": [0.3, 0.7], "startColor": "#FFC040FF", "startColor2": "#FF5020FF", "shape": "sphere",
             "shapeRadius": 0.3, "gravityModifier": -0.2, "simulationSpace": "World"}
    return template("A blast barrel: a throwable prop that, shattered by a hard hit, shows its staves and its "
                    "blast, which jerks every fighter within 10 m once.",
                    obj("BlastBarrel", components=[
                        {"type": "Rigidbody", "mass": 5}, box((0.6, 0.9, 0.6)),
                        {"type": "ObjeTipi", "objetip": "TekFirlatma"},
                        {"type": "FirlatianObje", "icObjeler": ["BlastBarrel/Staves", "BlastBarrel/Blast"],
                         "gorunum": "BlastBarrel/Look"}], children=[
                        visual("Look", "cylinder", "#C83A24FF", (0, 0, 0), (0.6, 0.45, 0.6)),
                        visual("Band", "cylinder", "#F2C230FF", (0, 0.1, 0), (0.62, 0.05, 0.62)),
                        obj("Staves", active=False, children=staves),
                        obj("Blast", active=False, components=[{"type": "Patlama"}, flash])]))


def pillar():
    # The trigger volume is larger than the solid one, so a body reaches it first. The pieces land on the
    # breakables layer, which the trigger ignores.
    return template("A stone pillar that breaks into a dozen pieces when anything but a piece of rubble touches "
                    "it; the pieces are thrown apart by the hit.",
                    obj("Pillar", (0, 1.6, 0), scale=(0.9, 1.6, 0.9), components=[
                        look("cylinder", STONE), box((1, 2, 1)), box((1.6, 2.06, 1.6), trigger=True),
                        {"type": "MeshFracture", "enabled": False, "pieces": 12, "seed": 5, "pieceLayer": BREAKABLE,
                         "mass": 80, "impactTransfer": 0.6, "burstSpeed": 2},
                        {"type": "fracturee"}]))


def grip_post():
    # The grip is the grab sandbox's wall-hold zone, held out from the post towards the arena: the post
    # stands at the rim and the grip's forward (the fling back) points at the arena.
    grip = {"template": "grab/wall_grip", "name": "WallGrip", "position": [0, 1.6, 0.1]}
    post = obj("Post", (0, 1.1, -0.22), scale=(0.3, 2.2, 0.3), components=[box((1, 1, 1)), look("box", STEEL)])
    cap = visual("Cap", "sphere", PAD, (0, 2.28, -0.22), (0.36, 0.36, 0.36))
    return template("A post at the rim with a wall-hold grip held out towards the arena (its forward): a fighter "
                    "thrown past it may catch it with a hand and be flung back in.",
                    obj("GripPost", children=[post, cap, grip]))


# ---- What lies beyond the arena --------------------------------------------------------------------

def sky():
    # Late in a scene, so it fills only what the arena leaves uncovered; a level sets its own colours.
    return template("A sky: the sphere round the world shaded from the zenith through the horizon to below.",
                    obj("Sky", components=[{"type": "MeshRenderer"},
                                           {"type": "SkyGradient", "zenith": "#3A78C4", "horizon": "#D6E8F2",
                                            "nadir": "#7E97AA", "haze": 0.12}]))


def water():
    return template("Water all round, two metres below the floor: a calm tiled surface 240 m across.",
                    obj("Water", (0, -2, 0), scale=(24, 1, 24), components=[
                        look("plane", "#FFFFFF", material="Material/Water", castShadows=False)]))


def mist():
    # Layers of pale haze below the floor: whatever falls is soon lost in them.
    layers = [obj(f"Layer{i}", (0, -3 - 4 * i, 0), components=[
        {"type": "MeshRenderer", "material": "Material/Mist", "castShadows": False, "receiveShadows": False},
        {"type": "ShapeMesh", "shape": "roundSlab", "radius": 120, "height": 0.1, "slices": 48}]) for i in range(3)]
    return template("A drop into mist: three layers of pale haze below the arena.", obj("Mist", children=layers))


def stadium():
    # Tiers of spectators in a ring round the arena, far enough off to stay out of play.
    tiers = []
    for i in range(4):
        inner, height = 40 + 5 * i, 2 + 3 * i
        tiers.append(obj(f"Tier{i}", (0, -3 + height / 2, 0), components=[
            {"type": "MeshRenderer", "material": "Material/Crowd", "castShadows": False},
            {"type": "ShapeMesh", "shape": "ringSlab", "radius": inner + 5, "innerRadius": inner, "height": height,
             "slices": 64}]))
    wall = obj("Wall", (0, -1.5, 0), components=[
        {"type": "MeshRenderer", "material": "Material/StandConcrete", "castShadows": False},
        {"type": "ShapeMesh", "shape": "ringSlab", "radius": 40, "innerRadius": 39, "height": 3, "slices": 64}])
    return template("A stadium round the arena: a concrete wall and four tiers of spectators, 40 to 60 m out.",
                    obj("Stadium", children=[wall] + tiers))


TEMPLATES = {
    "glove": glove, "trap": trap,
    "push_left": lambda: push_zone("PushLeft", True, "A push zone that shoves what stands in it to its left and "
                                   "knocks fighters over, leaving them sliding."),
    "push_forward": lambda: push_zone("PushForward", False, "A push zone that shoves what stands in it forward "
                                      "and knocks fighters over, leaving them sliding."),
    "conveyor": conveyor, "spinner": spinner, "timer_spinner": timer_spinner, "bobber": bobber,
    "tumbler": tumbler, "gyro": gyro,
    "traveller": lambda: traveller("Traveller", "ileri_git", "A blimp flying off along world z at 100 m/s, for ever."),
    "returner": lambda: traveller("Returner", "geri_git", "A blimp flying off against world z at 100 m/s, for ever."),
    "panel": panel, "panel_any": panel_any, "loose_block": loose_block, "shatter_piece": shatter_piece,
    "blast_barrel": blast_barrel, "pillar": pillar, "grip_post": grip_post,
    "sky": sky, "water": water, "mist": mist, "stadium": stadium,
}


def main():
    for name, make in TEMPLATES.items():
        with open(os.path.join(HERE, name + ".json"), "w", encoding="utf-8") as out:
            json.dump(make(), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
