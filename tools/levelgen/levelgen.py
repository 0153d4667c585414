#!/usr/bin/env python3
"""Writes the match scenes ("garage", "Level1" to "Level15") and the outfit templates.

Every match scene holds the match interface, the camera rig, the name labels, the player's fighter and
six opponents, spawn points, throw points with their throw triggers, wander points "point1" to "point9",
edge zones around and below the arena, the walking reference, a light and walkable ground; the arena's
shape and size are the level's own. Run it after changing a level or an outfit; the JSON files it writes
are what the game reads, and they are committed.

    python3 tools/levelgen/levelgen.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hazards  # noqa: E402
import levels  # noqa: E402
import looks  # noqa: E402
import outfits  # noqa: E402
import spawns  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

ZONE = 22
CAMERA_RIG = 25
BODY_HEIGHT = 0.95  # the fighter's body above its feet
SPAWNS = 8
OUTFITS = 26

# Scene root name and fighter template; the player first. Each template has a physics layer
# of its own, so seven different ones keep the fighters from ignoring each other.
FIGHTERS = [("Player", "fighter/player")] + [
    (f"Rakip{n}", t)
    for n, t in enumerate(["fighter/opponent", "fighter/PlayerAI_7", "fighter/PlayerAI_8", "fighter/PlayerAI_9",
                           "fighter/PlayerAI_10", "fighter/PlayerAI_11"], start=1)]
BODY_COLOURS = ["#1F4AC9FF", "#D23D11FF", "#87A323FF", "#FF2294FF", "#7F12F0FF", "#2DB8A1FF", "#FF8F18FF"]

POOLS = ["Chinese", "American", "Japanese", "Brazilian", "German", "Spanish", "Turkish", "French"]

DIFFICULTY = {
    "YapayZeklarBayilmaDegerler": [300 + 10 * i for i in range(25)],
    "PlayerKalkisDegerier": [round(1.0 + 0.05 * i, 2) for i in range(25)],
    "AiVurusMultipliers": [1.0] * 25,
}

def obj(name, position=None, components=None, children=None, **keys):
    o = {"name": name}
    if position is not None:
        o["position"] = [round(v, 3) for v in position]
    o.update(keys)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def box_renderer(colour):
    return {"type": "MeshRenderer", "mesh": "box", "color": colour}


def trigger_box(name, centre, size, components, yaw=0.0):
    return obj(name, centre, [{"type": "BoxCollider", "isTrigger": True}] + components, layer=ZONE,
               scale=[round(v, 3) for v in size], rotation=[0, yaw, 0])


# ---- Pieces of a match scene -------------------------------------------------------------------------

def floor(name, level):
    """The floor's boxes (collision, and the look of a box arena), a round arena's slab, the trims."""
    arena, look = level.arena, level.look
    material = f"Material/Arena/{name}"
    drawn = looks.is_boxes(arena)
    tiles = []
    for i, (cx, cz, sx, sz, yaw) in enumerate(arena.boxes):
        comps = [{"type": "BoxCollider"}]
        if drawn:
            comps.append({"type": "MeshRenderer", "mesh": "box", "material": material})
        tiles.append(obj(f"Zemin{i}", (cx, -0.5, cz), comps, scale=[sx, 1, sz], rotation=[0, yaw, 0]))
    if not drawn:
        tiles.append(looks.round_floor(arena, material, obj))
    return obj("Arena", components=[{"type": "NavMeshWalkable"}],
               children=tiles + looks.trims(arena, look, obj))


def edges(arena):
    x0, x1, z0, z1 = arena.bounds()
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, d = x1 - x0, z1 - z0
    zone = [{"type": "Kenarlik", "infomanager": "InfoManager"}]
    far = 7.0
    parts = [trigger_box("KenarAlt", (cx, -7, cz), (w + 2 * far + 10, 2, d + 2 * far + 10), zone)]
    for name, centre, size in (("KenarSag", (x1 + far, 0, cz), (2, 16, d + 2 * far)),
                               ("KenarSol", (x0 - far, 0, cz), (2, 16, d + 2 * far)),
                               ("KenarOn", (cx, 0, z1 + far), (w + 2 * far, 16, 2)),
                               ("KenarArka", (cx, 0, z0 - far), (w + 2 * far, 16, 2))):
        parts.append(trigger_box(name, centre, size, zone))
    # Whatever clears every zone (flung off at a speed that steps through a trigger) is out all the same
    # once it is far below or far out.
    parts.append(obj("UzakSinir", (cx, 0, cz), [{"type": "FarFallLimit", "infomanager": "InfoManager", "belowY": -30,
                                                 "farthest": 150}]))
    return obj("Kenarlar", children=parts)


def pit_frame(arena, side):
    """Centre and size of a pit 6 m wide beside the middle of one side, just below the arena's rim."""
    x0, x1, z0, z1 = arena.bounds()
    axis = {"+x": (1, 0), "-x": (-1, 0), "+z": (0, 1), "-z": (0, -1)}[side]
    rim = arena.edge_along(axis)
    along = (rim[0] + axis[0] * 3.2, rim[1] + axis[1] * 3.2)
    return along, (6, 6), axis


def pits(name, arena):
    out = []
    for k, side in enumerate(arena.pits):
        (px, pz), (sx, sz), axis = pit_frame(arena, side)
        if name in levels.KNOCKOUT_FLOORS:
            floor_box = obj(f"Cukur{k}", (px, -3.5, pz), [{"type": "BoxCollider"}, box_renderer("#5A4A6AFF")],
                            scale=[sx, 1, sz])
            # Pushes what lands there along its forward axis, outwards.
            zone = trigger_box(f"BayiltZemin{k}", (px, -2.2, pz), (sx, 1.6, sz),
                               [{"type": "bayilt_zemin", "sag": False, "force": 40.0}],
                               yaw=math.degrees(math.atan2(axis[0], axis[1])))
            out += [floor_box, zone]
        else:
            out.append(trigger_box(f"SkorBolgesi{k}", (px, -2.0, pz), (sx, 2, sz), [{"type": "skori"}]))
            out.append(obj(f"SkorIsareti{k}", (px, -3.2, pz), [box_renderer("#F5C518FF")], scale=[sx, 0.2, sz]))
    return obj("Cukurlar", children=out) if out else None


def spawn_points(arena):
    children = []
    chosen = spawns.fair_spawns(arena, SPAWNS)
    for i, (p, yaw, _run) in enumerate(chosen):
        children.append(obj(f"Spawn{i}", (p[0], BODY_HEIGHT, p[1]), [{"type": "SpawnPoint"}], rotation=[0, yaw, 0]))
    return obj("SpawnPoints", children=children), [p for p, _yaw, _run in chosen]


# An opponent carrying a victim walks to the nearest throw point, then straight on out along the point's
# facing; entering the throw trigger starts the throw, which lets go about a second later while the
# carrier walks on. The trigger lies so that the hands let go with RELEASE_ROOM of floor still ahead:
# the victim flies on past the edge, the thrower stops short of it.
THROW_LETS_GO_S = 1.0
RELEASE_ROOM = 2.0
TRIGGER_DEPTH = 1.2
TRIGGER_NEAR = spawns.WALK_SPEED * THROW_LETS_GO_S + RELEASE_ROOM  # from the edge
THROW_POINT_BACK = TRIGGER_NEAR + 0.7  # from the edge: the carrier turns out just before the trigger
# Headings a throw may go out along, and how many throw points an arena gets, this far apart at least.
THROW_DIRECTIONS = 16
THROW_POINTS = 8
THROW_POINTS_APART = 4.0


def throw_runs(arena):
    """Every place a throw point may stand: THROW_POINT_BACK in from the rim along one of
    THROW_DIRECTIONS headings, on lines a metre apart across the arena, with room round it and the
    whole walk out to the edge on hazard-free floor. [(point, yaw, rim)]"""
    x0, x1, z0, z1 = arena.bounds()
    mid = ((x0 + x1) / 2, (z0 + z1) / 2)
    reach = math.hypot(x1 - x0, z1 - z0) / 2 + 1.0
    runs = []
    for i in range(THROW_DIRECTIONS):
        yaw = round(i * 360.0 / THROW_DIRECTIONS, 2)
        h = spawns.heading(yaw)
        for k in range(-int(reach), int(reach) + 1):
            line = (mid[0] + h[1] * k, mid[1] - h[0] * k)
            rim = arena.edge_along(h, (line[0] - h[0] * reach, line[1] - h[1] * reach))
            if rim is None:
                continue
            at = (rim[0] - h[0] * THROW_POINT_BACK, rim[1] - h[1] * THROW_POINT_BACK)
            if arena.safe(*at, 1.0) and spawns.floor_run(arena, at, yaw) >= THROW_POINT_BACK - 0.6:
                runs.append((at, yaw, rim))
    return runs


def throw_points(arena):
    runs = throw_runs(arena)
    if not runs:
        raise ValueError("no throw point fits the arena")
    # Spread over the arena, so that a carrier is never far from one; the first nearest the middle.
    x0, x1, z0, z1 = arena.bounds()
    mid = ((x0 + x1) / 2, (z0 + z1) / 2)
    chosen = [min(runs, key=lambda r: (math.dist(r[0], mid), r[1]))]
    while len(chosen) < THROW_POINTS:
        far = max(runs, key=lambda r: min(math.dist(r[0], c[0]) for c in chosen))
        if min(math.dist(far[0], c[0]) for c in chosen) < THROW_POINTS_APART:
            break
        chosen.append(far)
    points, triggers = [], []
    gate_back = TRIGGER_NEAR - TRIGGER_DEPTH / 2
    for i, (at, yaw, rim) in enumerate(chosen):
        h = spawns.heading(yaw)
        gate = (rim[0] - h[0] * gate_back, rim[1] - h[1] * gate_back)
        # The throw point faces its trigger, which lies between it and the edge.
        points.append(obj(f"ThrowPoint{i}", (at[0], 0, at[1]), [{"type": "ThrowPoint"}], rotation=[0, yaw, 0]))
        triggers.append(trigger_box(f"FirlatmaTrigger{i}", (gate[0], 1.0, gate[1]), (3, 2, TRIGGER_DEPTH),
                                    [{"type": "FirlatmaTrigger"}], yaw))
    return obj("ThrowPoints", children=points), obj("FirlatmaTriggers", children=triggers)


WANDER_ROOM = (3.0, 2.5, 2.0)


def wander_points(arena):
    # Well in from the edges and clear of the hazards: an opponent keeps a metre of floor between itself
    # and any edge, and turns away from one a few metres ahead. A crowded arena gives a little less room.
    for room in WANDER_ROOM:
        try:
            pts = arena.spread(9, room, start=(3.0, 3.0))
            break
        except ValueError:
            if room == WANDER_ROOM[-1]:
                raise
    # An opponent walking into a point's zone chooses afresh, so each point carries a trigger box.
    return obj("NullPoints", children=[trigger_box(f"point{i + 1}", (p[0], 1.0, p[1]), (1.5, 2, 1.5),
                                                   [{"type": "null_point"}]) for i, p in enumerate(pts)])


def walk_cycle():
    keys = [{"time": t, "value": [a, 0, 0]} for t, a in ((0, 0), (0.25, 35), (0.5, 0), (0.75, -35), (1.0, 0))]
    clip = {"name": "yuru", "length": 1.0, "loop": True, "curves": [{"path": "", "property": "localRotation", "keys": keys}]}
    return obj("WalkCycle", components=[{"type": "Animator", "defaultClip": "yuru", "speed": 1, "clips": [clip]}],
               tag="ayakHareket")


def outfit_rack(parent, carrier_target=None):
    racks = [{"template": f"outfits/{outfits.outfit_name(k)}", "active": False} for k in range(OUTFITS)]
    comps = [{"type": "kiyafet_tasiyici", "hedef": carrier_target}] if carrier_target else None
    return obj("Kiyafetler", components=comps, children=racks)


def outfit_paths(prefix):
    return [f"{prefix}/Kiyafetler/{outfits.outfit_name(k)}" for k in range(OUTFITS)]


# The fighter template's renderers in the body colour: they take the outfit's colour.
BODY_RENDERERS = ["Body/hips/gorunum", "Body/hips/gogus/gorunum",
                  *[f"Body/hips/gogus/{s}Omuz/{p}gorunum" for s in ("sag", "sol")
                    for p in ("", f"{s}OmuzEk/", f"{s}OmuzEk/{s}Kol/")],
                  *[f"Body/hips/{s}Bacak/{p}gorunum" for s, k in (("sag", 1), ("sol", 2)) for p in ("", f"kaval{k}/")]]
FIGURE_RENDERERS = ["govde", "bacak1", "bacak2", "kol1", "kol2"]


def fighter(index, root, template, spawn):
    head = f"{root}/Body/hips/gogus/kafa"
    controller = {"m_animator": "WalkCycle", "takipEdecekObje": f"Infos/label{index}"}
    if index > 0:
        controller["number"] = index
    overrides = {"Body": {"PlayerController_A": controller}, "isim": {"active": False}}
    if index > 0:
        overrides[""] = {"kiyafet_secim_ai": {"kiyafet": outfit_paths(root),
                                              "govde": [f"{root}/{r}" for r in BODY_RENDERERS]}}
    return {"template": template, "name": root, "active": False, "position": [spawn[0], 0, spawn[1]],
            "overrides": overrides, "children": [outfit_rack(root, head)]}


def labels(pool):
    def label(i):
        # A card facing the match camera; the name manager puts the pool's flag picture on it.
        flag = obj("flag", (-0.55, 0, 0), [{"type": "MeshRenderer", "mesh": "quad", "castShadows": False,
                                             "receiveShadows": False}], scale=[0.48, 0.3, 1])
        nick = obj("nick", (0.2, 0, 0), [{"type": "TextMesh3D", "text": "", "characterSize": 0.35}])
        return obj(f"label{i}", (0, 3, 0), children=[flag, nick])
    return obj("Infos", active=False, children=[label(i) for i in range(len(FIGHTERS))])


def info_manager(pool):
    # Flag pictures are drawn by tools/flaggen, one for every name pool.
    def names(name, country):
        return obj(name, components=[{"type": "InfoFlagNames", "_country": country, "namePool": country,
                                      "flagPicture": f"Flags/{country}"}])
    pools = [names("Pool", pool), names("French", "French")]
    return obj("InfoManager", components=[{"type": "InfoManager", "_myInfoTransform": "Infos/label0",
                                           "_infoTransforms": [f"Infos/label{i}" for i in range(1, len(FIGHTERS))]}],
               children=pools)


def start_figure():
    """The figure on the start panel: a standing mannequin in the player's body material and outfits."""
    def part(name, mesh, pos, scale, colour=BODY_COLOURS[0]):
        return obj(name, pos, [{"type": "MeshRenderer", "mesh": mesh, "color": colour}], scale=list(scale))
    head_y = 1.85
    parts = [part("govde", "capsule", (0, 1.25, 0), (0.5, 0.4, 0.36)),
             part("bacak1", "capsule", (0.12, 0.45, 0), (0.17, 0.45, 0.17)),
             part("bacak2", "capsule", (-0.12, 0.45, 0), (0.17, 0.45, 0.17)),
             part("kol1", "capsule", (0.34, 1.2, 0), (0.14, 0.36, 0.14)),
             part("kol2", "capsule", (-0.34, 1.2, 0), (0.14, 0.36, 0.14)),
             part("kafa", "sphere", (0, head_y, 0), (0.42, 0.42, 0.42), "#F2C9A0FF"),
             part("goz1", "sphere", (0.07, head_y + 0.03, 0.19), (0.07, 0.09, 0.04), "#141418FF"),
             part("goz2", "sphere", (-0.07, head_y + 0.03, 0.19), (0.07, 0.09, 0.04), "#141418FF"),
             part("kaide", "cylinder", (0, -0.05, 0), (1.6, 0.05, 1.6), "#F4F1E8FF")]
    rack = outfit_rack("StartFigure")
    rack["position"] = [0, head_y, 0]
    # Turned a little towards the start camera, which looks along +Z at it.
    return obj("StartFigure", (200, 0, 0), children=parts + [rack], rotation=[0, 200, 0])


def cameras(arena, starts, look):
    x0, x1, z0, z1 = arena.bounds()
    mid = ((x0 + x1) / 2, (z0 + z1) / 2)
    first = starts[0]
    rig = obj("Main Camera", (first[0], 18, first[1] - 25), [
        {"type": "Camera", "fieldOfView": 34, "backgroundColor": look.sky[1]},
        {"type": "CameraFitter", "fieldOfView": 34},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "Kamera_A", "player": "Player/Body", "initialCameraPoint": "CameraInitial", "speed": 4,
         "kamera_ilk": "CameraStart", "kamera_son": "CameraEnd"}], tag="MainCamera", layer=CAMERA_RIG,
        rotation=[32.5, 0, 0])
    return [
        rig,
        obj("CameraInitial", (first[0], 18, first[1] - 25), rotation=[32.5, 0, 0]),
        obj("CameraStart", (first[0], 0, first[1])),
        obj("CameraEnd", (mid[0], 0, mid[1] + 4)),
        obj("StartCamera", (200, 3.0, -6.2), [{"type": "Camera", "fieldOfView": 40, "depth": 1,
                                               "backgroundColor": "#2B3A55FF"}], rotation=[18, 0, 0]),
    ]


def interface():
    gm = {
        "player": "Player", "player_bas": "StartFigure", "baslangicKamera": "StartCamera",
        "oyunCamera": "Main Camera", "infos": "Infos", "kamera_ilk": "CameraStart",
        "digerOyuncular": [f[0] for f in FIGHTERS[1:]],
        "allPlayers2": [f"{f[0]}/Body" for f in FIGHTERS],
        "null_point": [f"NullPoints/point{i}" for i in range(1, 10)],
        "kiyafet": outfit_paths("StartFigure"), "kiyafet2": outfit_paths("Player"),
        "adam_govde": [f"Player/{r}" for r in BODY_RENDERERS] + [f"StartFigure/{r}" for r in FIGURE_RENDERERS],
        "oyunDegerler": "OyunDegerleri",
    }
    return {"template": "match/interface", "overrides": {
        "": {"GameManager_A": gm}, "Canvas/TouchSurface": {"TouchKontroller": {"plc": "Player/Body"}}}}


def hazard_group(level):
    """What stands on the arena, under one object: every hazard, breakable, prop and wall grip."""
    return obj("Tehlikeler", children=[hazards.scene_object(p, i) for i, p in enumerate(level.placements)])


def match_scene(name, level, pool):
    arena, look = level.arena, level.look
    spawns_obj, starts = spawn_points(arena)
    throws, gates = throw_points(arena)
    objects = [
        # Fits the grab hands onto every fighter as the scene loads.
        obj("GrabKit", components=[{"type": "TutunmaDonanimi"}]),
        *looks.light(look, obj),
        walk_cycle(),
        floor(name, level),
        edges(arena),
    ]
    pit = pits(name, arena)
    if pit:
        objects.append(pit)
    if level.placements:
        objects.append(hazard_group(level))
    objects += [spawns_obj, throws, gates, wander_points(arena), *cameras(arena, starts, look), labels(pool),
                info_manager(pool), obj("OyunDegerleri", components=[{"type": "OyunZorlasmaDegerleri", **DIFFICULTY}]),
                start_figure()]
    for i, (root, template) in enumerate(FIGHTERS):
        objects.append(fighter(i, root, template, starts[i]))
    objects.append(interface())
    # Drawn last of the world, the backdrop and the sky fill only what the arena leaves.
    objects += [looks.backdrop(look), looks.sky(look)]
    mix = ", ".join(sorted({p.kind for p in level.placements})) or "a bare floor"
    return {"comment": f"Match scene {name}, {level.idea} ({mix}; danger {hazards.danger(level.placements)}), written "
                       "by tools/levelgen: edit the script, not this file.",
            "objects": objects}


def loading_scene():
    def rect(amin, amax, pos, size):
        return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": [0.5, 0.5],
                "anchoredPosition": pos, "sizeDelta": size}
    canvas = obj("Canvas", layer="UI", components=[rect([0, 0], [1, 1], [0, 0], [0, 0]), {"type": "Canvas"}], children=[
        obj("Background", layer="UI", components=[rect([0, 0], [1, 1], [0, 0], [0, 0]),
                                                  {"type": "Image", "color": "#2B3A55FF"}]),
        obj("Title", layer="UI", components=[rect([0.5, 0.5], [0.5, 0.5], [0, 220], [900, 200]),
                                             {"type": "Text", "text": "布偶大乱斗", "fontSize": 120, "color": "#FFFFFFFF",
                                              "alignment": "MiddleCenter", "shadowColor": "#00000080"}]),
        obj("Loading", layer="UI", components=[rect([0.5, 0.5], [0.5, 0.5], [0, -200], [800, 100]),
                                               {"type": "Text", "text": "加载中…", "fontSize": 64, "color": "#FFFFFFCC",
                                                "alignment": "MiddleCenter"}]),
    ])
    return {"comment": "Loading screen, written by tools/levelgen: opens the garage after its background load.",
            "objects": [obj("Main Camera", (0, 0, -10), [{"type": "Camera", "backgroundColor": "#2B3A55FF"}],
                            tag="MainCamera"),
                        obj("LoadingPage", components=[{"type": "LoadingPage"}]), canvas]}


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    for k in range(OUTFITS):
        write(os.path.join(ASSETS, "templates", "outfits", outfits.outfit_name(k) + ".json"), outfits.outfit_template(k))
    for i, name in enumerate(levels.LEVELS):
        level = levels.dressed(name)
        write(os.path.join(ASSETS, "resources", "Material", "Arena", name + ".json"), looks.floor_material(level.look))
        write(os.path.join(ASSETS, "scenes", name + ".json"), match_scene(name, level, POOLS[i % len(POOLS)]))
    write(os.path.join(ASSETS, "scenes", "loading.json"), loading_scene())


if __name__ == "__main__":
    main()
