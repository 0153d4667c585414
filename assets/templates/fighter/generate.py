#!/usr/bin/env python3
"""Writes the fighter templates of this folder: one body, dressed per variant (player, opponent and the
numbered opponent roots), each on a physics layer of its own so a fighter never collides with itself.
Run it after changing the body; the JSON files are what the game reads."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# name, root name, layer, isAI, number, body colour (outfit palette)
VARIANTS = [
    ("player", "Player", 8, False, 0, "#1F4AC9FF"),
    ("opponent", "Opponent", 9, True, 1, "#D23D11FF"),
] + [(f"PlayerAI_{n}", f"PlayerAI_{n}", 3 + n, True, n, c)
     for n, c in zip(range(7, 13), ["#87A323FF", "#FF2294FF", "#7F12F0FF", "#2DB8A1FF", "#FF8F18FF", "#A3845EFF"])]

SKIN = "#F2C9A0FF"
PLAYER_OUTLINE = "#FFFFFFFF"


def visual(name, mesh, scale, colour, position=(0, 0, 0), rotation=None, extra=None):
    obj = {"name": name, "position": list(position), "scale": list(scale),
           "components": [{"type": "MeshRenderer", "mesh": mesh, "color": colour}]}
    if rotation:
        obj["rotation"] = list(rotation)
    if extra:
        obj["children"] = extra
    return obj


def capsule_visual(radius, length, colour, centre_y):
    # The primitive capsule is 1 across and 2 tall.
    return visual("gorunum", "capsule", (2 * radius, length / 2, 2 * radius), colour, (0, centre_y, 0))


def hinge(connected, axis, limits, spring=None, use_spring=True):
    c = {"type": "HingeJoint", "connectedBody": connected, "axis": list(axis), "useLimits": True,
         "limits": {"min": limits[0], "max": limits[1]}}
    if spring is not None:
        c["useSpring"] = use_spring
        c["spring"] = {"spring": spring[0], "damper": spring[1], "targetPosition": 0}
    return c


def body(mass):
    return {"type": "Rigidbody", "mass": mass, "angularDrag": 0.5}


def arm(side, root, colour):
    """Shoulder with its drive joint, upper arm, forearm with elbow, force point and hand."""
    s = 1 if side == "sag" else -1
    chest = f"{root}/Body/hips/gogus"
    shoulder = f"{chest}/{side}Omuz"
    upper = f"{shoulder}/{side}OmuzEk"
    rest = [-0.1, 0, 0.2, 1] if side == "sag" else [0.1, 0, -0.2, 1]
    # The arms are built reaching forward and down; the shoulder frame is the one in which the lift's
    # targets raise them overhead and the grab's and reach's hold them out in front. The left side is the
    # mirror image: axis mirrored, secondary axis mirrored and turned round.
    drive_axis = [0.54 * s, -0.8, -0.26]
    drive_secondary = [0.72, 0.6 * s, -0.35 * s]
    forearm = {
        "name": f"{side}Kol", "position": [0, -0.3, 0],
        "components": [
            body(1.5),
            {"type": "BoxCollider", "size": [0.14, 0.3, 0.14], "center": [0, -0.13, 0]},
            hinge(upper, (-1, 0, 0), (-20, 100), (50, 5)),
            {"type": "ForceEkleyici", "plc": f"{root}/Body"},
        ],
        "children": [
            # The drive-mode arm driver lives here, on an object without a drive joint, so that it never
            # pulls the shoulder back to rest against the lift and throw poses.
            {"name": f"{side}KolForcePoint", "position": [0, -0.28, 0],
             "components": [{"type": "piernasmov", "kol": True, "sag": side == "sag"}]},
            {"name": f"{side}KolTutucu", "position": [0, -0.32, 0],
             "components": [{"type": "SphereCollider", "radius": 0.08}],
             "children": [visual("gorunum", "sphere", (0.17, 0.17, 0.17), SKIN)]},
            capsule_visual(0.075, 0.3, colour, -0.14),
        ],
    }
    upper_arm = {
        "name": f"{side}OmuzEk", "position": [-0.019 * s, -0.0225, 0.027], "rotation": [-55.7, -35.3 * s, 0],
        "components": [
            body(2),
            {"type": "CapsuleCollider", "radius": 0.08, "height": 0.32, "center": [0, -0.14, 0]},
            hinge(shoulder, (-s, 0, 0), (-25, 25), (0, 0)),
            {"type": "piernasmov", "kol": True, "invertido": True, "sag": side == "sag"},
        ],
        "children": [forearm, capsule_visual(0.085, 0.32, colour, -0.14)],
    }
    return {
        "name": f"{side}Omuz", "position": [0.3 * s, 0.2, 0],
        "components": [
            body(1.5),
            {"type": "SphereCollider", "radius": 0.09},
            {"type": "ConfigurableJoint", "connectedBody": chest, "axis": drive_axis, "secondaryAxis": drive_secondary,
             "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
             "angularXMotion": "Free", "angularYMotion": "Free", "angularZMotion": "Free",
             "angularXDrive": {"positionSpring": 300, "positionDamper": 10},
             "angularYZDrive": {"positionSpring": 300, "positionDamper": 10},
             "targetRotation": rest},
        ],
        "children": [upper_arm, visual("gorunum", "sphere", (0.2, 0.2, 0.2), colour)],
    }


def leg(side, root, colour, dust):
    s = 1 if side == "sag" else -1
    thigh_name = "sagBacak" if side == "sag" else "solBacak"
    shin_name = "kaval1" if side == "sag" else "kaval2"
    thigh = f"{root}/Body/hips/{thigh_name}"
    # The left knee bends about the mirrored axis so the same swing folds both knees backwards.
    knee_axis, knee_limits = ((1, 0, 0), (0, 90)) if side == "sag" else ((-1, 0, 0), (-90, 0))
    shin = {
        "name": shin_name, "position": [0, -0.42, 0],
        "components": [
            body(3),
            {"type": "CapsuleCollider", "radius": 0.08, "height": 0.42, "center": [0, -0.2, 0]},
            hinge(thigh, knee_axis, knee_limits, (0, 20)),
            {"type": "piernasmov"},
        ],
        "children": [
            capsule_visual(0.08, 0.42, colour, -0.2),
            visual("ayak", "sphere", (0.18, 0.12, 0.26), "#303036FF", (0, -0.39, 0.05)),
            {"name": dust, "position": [0, -0.4, 0],
             "components": [{"type": "ParticleSystem", "rateOverTime": 8, "startLifetime": [0.4, 0.6],
                             "startSpeed": [0.2, 0.5], "startSize": [0.08, 0.16], "startColor": "#D8CCB8C0",
                             "shape": "sphere", "shapeRadius": 0.05, "gravityModifier": -0.05}]},
        ],
    }
    return {
        "name": thigh_name, "position": [0.13 * s, -0.08, 0],
        "components": [
            body(4),
            {"type": "CapsuleCollider", "radius": 0.09, "height": 0.42, "center": [0, -0.2, 0]},
            hinge(f"{root}/Body/hips", (1, 0, 0), (-60, 60), (0, 20)),
            {"type": "piernasmov", "invertido": side != "sag"},
        ],
        "children": [shin, capsule_visual(0.095, 0.42, colour, -0.2)],
    }


def head(root, colour):
    eyes = [visual(f"goz{i}", "sphere", (0.07, 0.09, 0.04), "#141418FF", (0.07 * s, 0.03, 0.19))
            for i, s in ((1, 1), (2, -1))]
    return {
        "name": "kafa", "position": [0, 0.45, 0],
        "components": [
            body(5),
            {"type": "SphereCollider", "radius": 0.2},
            hinge(f"{root}/Body/hips/gogus", (0, 0, 1), (-35, 35), (100, 0)),
            {"type": "ForceEkleyici", "plc": f"{root}/Body"},
        ],
        "children": [
            visual("gorunum", "sphere", (0.42, 0.42, 0.42), SKIN),
            *eyes,
            {"name": "Tac", "active": False, "position": [0, 0.26, 0],
             "children": [visual("gorunum", "cylinder", (0.22, 0.08, 0.22), "#F5C518FF")]},
            {"name": "uyku", "active": False, "position": [0, 0.35, 0],
             "components": [{"type": "ParticleSystem", "rateOverTime": 2, "startLifetime": [1.2, 1.5],
                             "startSpeed": [0.3, 0.4], "startSize": [0.12, 0.18], "startColor": "#FFFFFFFF",
                             "shape": "point", "simulationSpace": "Local"}]},
        ],
    }


# Punch poses per arm: 0 upper arm and 2 elbow in the wind-up, 3 upper arm and 5 elbow in the strike
# (1 and 4 are not used). The left arm's hinges turn the mirror way.
def punch_poses(sign):
    return [{"spring": 3000, "damper": 20, "tp": -20 * sign, "maxLimit": 40, "minLimit": -40},
            {},
            {"spring": 3000, "damper": 20, "tp": 90, "maxLimit": 100, "minLimit": -20},
            {"spring": 3000, "damper": 20, "tp": 10 * sign, "maxLimit": 40, "minLimit": -40},
            {},
            {"spring": 3000, "damper": 20, "tp": 0, "maxLimit": 100, "minLimit": -20}]


# Timing, rates and shoulder turns of the punches (wind-up, then strike: the shoulder drive pulls the
# arm back, then throws it out in front), the headbutt and the flying kick.
STRIKES = {
    "saggerilmespringhiz": 25, "saggerilmetargetposhiz": 25, "saggerilmesure": 0.15,
    "sagvuruspringhiz": 40, "sagvurustargetposhiz": 40, "sagvurussure": 0.12,
    "solgerilmespringhiz": 25, "solgerilmetargetposhiz": 25, "solgerilmesure": 0.15,
    "solvuruspringhiz": 40, "solvurustargetposhiz": 40, "solvurussure": 0.12,
    "sagyumruksure": 25, "solyumruksure": 25, "sagyumrukspring": 3000, "solyumrukspring": 3000,
    "targetposx": 0.3, "targetposy": 0.5, "targetposz": -0.2, "targetposw": 0.8,
    "targetposx2": -0.7, "targetposy2": -0.97, "targetposz2": 0.53, "targetposw2": 0.83,
    "yumruksure": 0.3, "forcee": 2,
    "kafagerilmespringhiz": 20, "kafagerilmetargetposhiz": 20, "kafagerilmesure": 0.15,
    "kafavuruspringhiz": 40, "kafavurustargetposhiz": 40, "kafavurussure": 0.1,
    "tekmeSpringHiz": 20, "tekmeTargetPosHiz": 20, "tekmeVurusSure": 0.2,
    "tekmeToplaSpringHiz": 10, "tekmeToplaTargetPosHiz": 10, "tekmeToplaSure": 0.3,
    # The thigh hinges turn about +x, so a positive angle swings a leg back: the kick's legs go out in
    # front at negative angles.
    "tekmeUylukYonu": -1,
}


def fighter(root, layer, is_ai, number, colour):
    hips = {
        "name": "hips", "rotation": [0, 0, 90],
        "components": [
            body(60),
            {"type": "CapsuleCollider", "radius": 0.16, "height": 0.5, "direction": 0},
            # Stiff so that bending over a grabbed fighter leans the body less and the lift starts from higher up.
            hinge(f"{root}/Body", (1, 0, 0), (-20, 20), (12000, 100)),
        ],
        "children": [
            {"name": "gogus", "position": [0, 0.28, 0],
             "components": [body(15), {"type": "BoxCollider", "size": [0.5, 0.42, 0.3], "center": [0, 0.1, 0]},
                            hinge(f"{root}/Body/hips", (1, 0, 0), (-30, 30), (400, 20))],
             "children": [head(root, colour), arm("sag", root, colour), arm("sol", root, colour),
                          visual("gorunum", "capsule", (0.52, 0.26, 0.36), colour, (0, 0.1, 0))]},
            leg("sag", root, colour, "toz1"),
            leg("sol", root, colour, "toz2"),
            visual("gorunum", "capsule", (0.46, 0.2, 0.32), colour, (0, 0, 0), (0, 0, 90)),
        ],
    }
    hp = f"{root}/Body/hips"
    record = {
        "type": "PlayerController_A", "isAI": is_ai, "number": number,
        "hips": hp, "gogus": f"{hp}/gogus", "kafa": f"{hp}/gogus/kafa",
        "sagOmuz": f"{hp}/gogus/sagOmuz", "solOmuz": f"{hp}/gogus/solOmuz",
        "sagOmuzEk": f"{hp}/gogus/sagOmuz/sagOmuzEk", "solOmuzEk": f"{hp}/gogus/solOmuz/solOmuzEk",
        "sagKol": f"{hp}/gogus/sagOmuz/sagOmuzEk/sagKol", "solKol": f"{hp}/gogus/solOmuz/solOmuzEk/solKol",
        "sagKolTutucu": f"{hp}/gogus/sagOmuz/sagOmuzEk/sagKol/sagKolTutucu",
        "solKolTutucu": f"{hp}/gogus/solOmuz/solOmuzEk/solKol/solKolTutucu",
        "sagKolForcePoint": f"{hp}/gogus/sagOmuz/sagOmuzEk/sagKol/sagKolForcePoint",
        "solKolForcePoint": f"{hp}/gogus/solOmuz/solOmuzEk/solKol/solKolForcePoint",
        "kaval1": f"{hp}/sagBacak/kaval1", "kaval2": f"{hp}/solBacak/kaval2",
        "p1": f"{hp}/sagBacak", "p2": f"{hp}/solBacak", "p3": f"{hp}/sagBacak/kaval1", "p4": f"{hp}/solBacak/kaval2",
        "k1": f"{hp}/gogus/sagOmuz/sagOmuzEk", "k2": f"{hp}/gogus/solOmuz/solOmuzEk",
        "k3": f"{hp}/gogus/sagOmuz/sagOmuzEk/sagKol/sagKolForcePoint",
        "k4": f"{hp}/gogus/solOmuz/solOmuzEk/solKol/solKolForcePoint",
        "sleepParticle": f"{hp}/gogus/kafa/uyku", "yurumeParticle1": f"{hp}/sagBacak/kaval1/toz1",
        "yurumeParticle2": f"{hp}/solBacak/kaval2/toz2", "Tac": f"{hp}/gogus/kafa/Tac",
        "takipEdecekObje": f"{root}/isim",
        "minAnimHiz": 2.2, "rotationAnimHiz": 2.6, "donusAngularVelocityTreshold": 3.0, "ziplama_deg": 14,
        "bayilmaHealth": 300, "kuvvet_duvar_for": 900,
        "sagKolJointler": [{}, {"spring": 300, "damper": 10}, {}],
        "solKolJointler": [{}, {"spring": 300, "damper": 10}, {}],
        "belJoint": {"spring": 400, "damper": 20, "tp": -20, "maxLimit": 90, "minLimit": -90},
        "sagKolJointlerYumruk": punch_poses(1),
        "solKolJointlerYumruk": punch_poses(-1),
        "belJointDegerlerYumruk": [{"spring": 2000, "damper": 10, "tp": 25, "maxLimit": 40, "minLimit": -40},
                                   {"spring": 2000, "damper": 10, "tp": -35, "maxLimit": 40, "minLimit": -40}],
        **STRIKES,
    }
    # Lifting pose (arms overhead) and winner pose (arms up and out), per arm joint: 0 upper arm, 1 shoulder,
    # 2 elbow.
    for key, sign in (("sagKolJointler", 1), ("solKolJointler", -1)):
        record[key][0].update({"spring": 1500, "damper": 10, "tp": -20, "maxLimit": 25, "minLimit": -25})
        record[key][1].update({"tp": 170 * sign, "maxLimit": 180, "minLimit": -180})
        record[key][2].update({"spring": 1500, "damper": 10, "tp": 10, "maxLimit": 100, "minLimit": -20})
    body_obj = {
        "name": "Body", "position": [0, 0.95, 0], "rotation": [0, 0, -90],
        "components": [
            record,
            {"type": "Rigidbody", "mass": 80, "angularDrag": 0.05,
             "constraints": "FreezeRotation"},
            {"type": "CapsuleCollider", "radius": 0.26, "height": 1.03, "direction": 0, "center": [0.43, 0, 0]},
            {"type": "BoxCollider", "isTrigger": True, "size": [1.0, 0.9, 0.8], "center": [0, 0, 0.6]},
            {"type": "TekmeKararVerici"},
        ],
        "children": [
            hips,
            {"name": "duvarSensor", "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.7},
                                                   {"type": "yakinlikveduvarkontrol"}]},
            # Scaled so that the marker's own place, 0.263 along the body's vertical axis, is the ground.
            {"name": "zemin", "scale": [3.6, 1, 1], "children": [
                {"name": "isaret", "components": [
                    {"type": "YerdeTut", "layermask": 1},
                    {"type": "ParticleSystem", "renderMode": "Mesh", "mesh": "disc", "rateOverTime": 6,
                     "startLifetime": [1.2, 1.2], "startSpeed": [0, 0], "startSize": [0.12, 0.12],
                     "startColor": "#20202060", "shape": "point", "simulationSpace": "World"}],
                 "children": [{"name": "isaret2", "components": [
                     {"type": "ParticleSystem", "renderMode": "Mesh", "mesh": "disc", "rateOverTime": 3,
                      "startLifetime": [1.2, 1.2], "startSpeed": [0, 0], "startSize": [0.2, 0.2],
                      "startColor": "#20202030", "shape": "point", "simulationSpace": "World"}]}]}]},
        ],
    }
    name_anchor = {
        "name": "isim", "position": [0, 2.95, 0],
        "children": [
            {"name": "bayrak", "position": [-0.5, 0, 0]},
            {"name": "yazi", "components": [{"type": "TextMesh3D", "text": "Player" if not is_ai else f"AI {number}",
                                             "characterSize": 0.35}]},
        ],
    }
    children = [body_obj, name_anchor]
    if is_ai:
        # The opponent's navigation agent walks ahead on the mesh; the driver on the body follows it.
        children.append({"name": "Agent", "components": [
            {"type": "NavMeshAgent", "speed": 0.6, "radius": 0.3, "height": 1.8, "updateRotation": False}]})
        body_obj["components"].append({"type": "AIController", "agent": f"{root}/Agent", "plc": f"{root}/Body",
                                       "dovusmeSpeed": 1.2})
    root_obj = {"name": root, "layer": layer, "children": children,
                "components": [{"type": "kiyafet_secim_ai"}]}
    if not is_ai:
        # The player's fighter, outfit included, is ringed in a colour no outfit has.
        root_obj["components"].append({"type": "Outline", "color": PLAYER_OUTLINE, "width": 4})
    set_layer(root_obj, layer)
    return {"comment": f"Fighter template '{root}', generated by generate.py: edit the script, not this file.",
            "objects": [root_obj]}


def set_layer(obj, layer):
    obj["layer"] = layer
    for child in obj.get("children", []):
        set_layer(child, layer)


if __name__ == "__main__":
    for file_name, root, layer, is_ai, number, colour in VARIANTS:
        with open(os.path.join(HERE, file_name + ".json"), "w") as out:
            json.dump(fighter(root, layer, is_ai, number, colour), out, indent=1)
            out.write("\n")
