#!/usr/bin/env python3
"""Writes the results scene ("settlementPage"), the unlock scene ("unlocked"), the templates of this folder
(a results row, the confetti) and the unlock celebration's resources ("Image", "confetti_show" and the
unlock stand's material). Both scenes are laid out for the 1080 x 1920 reference screen. The figures are
full fighter bodies from the fighter templates, dressed with the match scenes' outfit racks (tools/levelgen),
their records switched off so they stand and pose instead of walking. Run it after changing either scene;
the JSON files it writes are what the game reads, and they are committed.

    python3 assets/templates/results/generate.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, os.path.join(ROOT, "tools", "levelgen"))
import levelgen  # noqa: E402
import outfits  # noqa: E402

OUTFITS = levelgen.OUTFITS
# Figure n of a podium stand is fighter number n; its template as in the match scenes.
FIGURE_TEMPLATES = [template for _, template in levelgen.FIGHTERS]

PANEL = "#141A2EE6"
TEXT = "#FFFFFFFF"
MUTED = "#9FB3D9FF"
NUMBER = "#FFE28AFF"
GREEN = "#7DC51DFF"
GREY_BUTTON = "#3A4664FF"
SHADOW = "#00000080"
BACKGROUND = "#2B3A55FF"
STAGE = "#33456BFF"
MEDALS = ["#F5C518FF", "#C9D1DCFF", "#D98A4EFF"] + ["#56627EFF"] * 4
BLOCK_COLOURS = ["#F5C518FF", "#C9D1DCFF", "#D98A4EFF"]

obj = levelgen.obj


# ---- Interface pieces ----------------------------------------------------------------------------------

def rect(anchor, position, size, pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(position), "sizeDelta": list(size)}


FULL = rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def ui(name, transform, components=(), children=None, active=True):
    o = obj(name, components=[transform, *components], children=children, layer="UI")
    if not active:
        o["active"] = False
    return o


def text(content, size, colour=TEXT, alignment="MiddleCenter"):
    return {"type": "Text", "text": content, "fontSize": size, "color": colour, "alignment": alignment,
            "shadowColor": SHADOW}


def label(name, transform, content, size, colour=TEXT, alignment="MiddleCenter"):
    return ui(name, transform, [text(content, size, colour, alignment)])


def button(name, transform, caption, colour, target, method, size=80, active=True):
    return ui(name, transform, [{"type": "Image", "color": colour, "cornerRadius": transform["sizeDelta"][1] / 2},
                                {"type": "Button", "onClick": [{"target": target, "method": method}],
                                 "pressedScale": 0.94},
                                {"type": "ButtonClick"}],
              [label("Label", FULL, caption, size)], active)


def canvas(children):
    return ui("Canvas", FULL, [{"type": "Canvas"}], children)


# ---- Templates ------------------------------------------------------------------------------------------

ROW_WIDTH, ROW_HEIGHT, ROW_PITCH, ROWS_TOP = 980, 96, 108, 850


def row_template():
    """A results row: medal, place, name (the name label), a star, the total (child 4), the change (child 5)."""
    left, right = (0, 0.5), (1, 0.5)
    children = [
        ui("Madalya", rect(left, (62, 0), (72, 72)), [{"type": "Image", "color": MEDALS[0], "cornerRadius": 36,
                                                       "raycastTarget": False}]),
        label("SiraNo", rect(left, (62, 0), (72, 72)), "1", 44, "#141A2EFF"),
        label("isim", rect(left, (124, 0), (470, 80), pivot=(0, 0.5)), "", 46, TEXT, "MiddleLeft"),
        label("Yildiz", rect(right, (-318, 0), (56, 80)), "★", 40, "#FFC629FF"),
        label("Toplam", rect(right, (-150, 0), (140, 80), pivot=(1, 0.5)), "0", 48, NUMBER, "MiddleRight"),
        label("Degisim", rect(right, (-24, 0), (118, 80), pivot=(1, 0.5)), "", 42, MUTED, "MiddleRight"),
    ]
    row = ui("Sira", rect((0.5, 1), (0, -ROWS_TOP), (ROW_WIDTH, ROW_HEIGHT), pivot=(0.5, 1)),
             [{"type": "Panel", "color": PANEL, "cornerRadius": 48, "raycastTarget": False}], children)
    return {"comment": "A results row, written by generate.py: the name label, the total as child 4 and the "
                       "change as child 5.", "objects": [row]}


def confetti_template():
    """Paper squares in three pairs of colours, a burst and then a short drizzle, falling slowly."""
    pairs = [("#FF2294FF", "#FFC629FF"), ("#1F9BFFFF", "#7DC51DFF"), ("#FF8F18FF", "#B46BFFFF")]
    emitters = [obj(f"Parca{i}", (0.6 * (i - 1), 0, 0), [{
        "type": "ParticleSystem", "duration": 3.0, "loop": False, "startLifetime": [3.0, 4.5],
        "startSpeed": [0.3, 1.4], "startSize": [0.09, 0.15], "startColor": a, "startColor2": b,
        "startRotation": [0, 360], "angularVelocity": [-300, 300], "gravityModifier": 0.12, "drag": 0.6,
        "rateOverTime": 14, "bursts": [{"time": 0, "count": 45}], "maxParticles": 160, "shape": "box",
        "shapeBox": [4.0, 0.2, 1.6], "simulationSpace": "World"}]) for i, (a, b) in enumerate(pairs)]
    return {"comment": "Confetti, written by generate.py.", "objects": [obj("Konfeti", children=emitters)]}


# ---- Figures --------------------------------------------------------------------------------------------

def figure(name, path, template, number, components, colour=None, rack=None):
    """A fighter body that stands and poses: record switched off, no name label, no navigation."""
    body = {"PlayerController_A": {"enabled": False, "number": number}}
    # No walking dust and no ground marks: the figure stands still.
    overrides = {"Body": body, "isim": {"active": False}, "Body/zemin": {"active": False},
                 "Body/hips/sagBacak/kaval1/toz1": {"active": False}, "Body/hips/solBacak/kaval2/toz2": {"active": False}}
    if template != "fighter/player":
        body["AIController"] = {"enabled": False}
        overrides["Agent"] = {"active": False}
    if colour:
        for renderer in levelgen.BODY_RENDERERS:
            overrides[renderer] = {"MeshRenderer": {"color": colour}}
    head = f"{path}/Body/hips/gogus/kafa"
    if rack is None:
        overrides[""] = {"kiyafet_secim_ai": {"kiyafet": levelgen.outfit_paths(path),
                                              "govde": [f"{path}/{r}" for r in levelgen.BODY_RENDERERS]}}
        rack = levelgen.outfit_rack(path, head)
    return {"template": template, "name": name, "active": False, "rotation": [0, 180, 0],
            "components": components, "overrides": overrides, "children": [rack]}


# ---- The results scene ----------------------------------------------------------------------------------

# Place 1 in the middle, 2 on the left, 3 on the right; blocks start at a third of their height.
PODIUM_X = [0.0, -1.45, 1.45]
BLOCK_HEIGHTS = [1.0, 0.7, 0.4]  # metres, as the podium's growth aims for (local y 0.01, 0.007, 0.004 x 100)
BLOCK_START = 0.35
REACTIONS = ["sevinme", "uzulme2", "uzulme"]


def podium():
    blocks, stands = [], []
    for k, x in enumerate(PODIUM_X):
        start = BLOCK_HEIGHTS[k] * BLOCK_START
        # The block's pivot is its bottom, so growing its height lifts only its top.
        cube = obj("Kutu", (0, 0.5, 0), [{"type": "BoxCollider"},
                                          {"type": "MeshRenderer", "mesh": "box", "color": BLOCK_COLOURS[k]}])
        blocks.append(obj(f"Blok{k + 1}", (x / 100, 0, 0), children=[cube],
                          scale=[0.0125, round(start / 100, 5), 0.0125]))
        path = f"Podyum/Sira{k + 1}"
        figures = [figure(f"Figur{n}", f"{path}/Figur{n}", t, n, [{"type": REACTIONS[k]}])
                   for n, t in enumerate(FIGURE_TEMPLATES)]
        stands.append(obj(f"Sira{k + 1}", (x, round(start, 3), 0), children=figures))
    confetti = {"template": "results/confetti", "name": "Konfeti", "active": False, "position": [0, 3.9, 0]}
    return obj("Podyum", components=[{"type": "siralama", "zemin": [f"Podyum/Bloklar/Blok{k + 1}" for k in range(3)],
                                       "confettis": "Podyum/Konfeti"}],
               children=[obj("Bloklar", scale=100, children=blocks), *stands, confetti])


def world_pieces(camera_position, camera_pitch, fov):
    return [
        obj("Main Camera", camera_position, [{"type": "Camera", "fieldOfView": fov, "backgroundColor": BACKGROUND}],
            tag="MainCamera", rotation=[camera_pitch, 0, 0]),
        obj("Sun", rotation=[40, -25, 0], components=[{"type": "Light", "intensity": 1.05, "shadows": "Soft",
                                                         "shadowStrength": 0.5}]),
        obj("Render", components=[{"type": "RenderSettings", "ambientIntensity": 0.65, "shadowDistance": 20}]),
        # A floor out to the horizon, so the stands do not hang in the air.
        obj("Sahne", (0, -0.5, 8), [{"type": "BoxCollider"}, {"type": "MeshRenderer", "mesh": "box", "color": STAGE}],
            scale=[40, 1, 40]),
    ]


def results_scene():
    rows = []
    for i in range(7):
        rows.append({"template": "results/row", "name": f"Sira{i}", "overrides": {
            "": {"RectTransform": {"anchoredPosition": [0, -(ROWS_TOP + ROW_PITCH * i)]}},
            "SiraNo": {"Text": {"text": str(i + 1)}},
            "Madalya": {"Image": {"color": MEDALS[i]}}}})
    ui_root = canvas([
        label("Baslik", rect((0.5, 1), (0, -80), (1000, 110)), "本局排名", 80),
        ui("Siralar", FULL, children=rows),
        button("ContinueBtn", rect((0.5, 0), (0, 210), (640, 150)), "继续", GREEN, "SiralamaManager", "Load_Scene",
               active=False),
    ])
    manager = obj("SiralamaManager", components=[{
        "type": "siralama_manager", "continueBtn": "Canvas/ContinueBtn",
        "isim": [f"Canvas/Siralar/Sira{i}/isim" for i in range(7)],
        "sira": [f"Podyum/Sira{k + 1}" for k in range(3)]}])
    objects = world_pieces((0, 1.6, -12.5), 11.0, 40) + [podium(), ui_root, manager]
    return {"comment": "The results scene, written by assets/templates/results/generate.py: edit the script, "
                       "not this file.", "objects": objects}


# ---- The unlock scene -----------------------------------------------------------------------------------

def unlock_figure(k):
    path = f"Vitrin/Karakterler/Figur{k:02d}"
    name = outfits.outfit_name(k)
    extras = [p["name"] for p in outfits.MAKERS[k](outfits.PALETTE[k])[1]]
    outfit = {"template": f"outfits/{name}", "overrides": {e: {"active": False} for e in extras}}
    rack = obj("Kiyafetler", components=[{"type": "kiyafet_tasiyici", "hedef": f"{path}/Body/hips/gogus/kafa"}],
               children=[outfit])
    parts = {"type": "acilacak_kiyafetler", "kiyafet": [f"{path}/Kiyafetler/{name}/{e}" for e in extras]}
    return figure(f"Figur{k:02d}", path, "fighter/player", 0, [{"type": "sevinme"}, parts], outfits.PALETTE[k], rack)


def unlock_scene():
    stand = obj("Kaide", (0, 0.1, 0), [{"type": "BoxCollider", "size": [1, 2, 1]},
                                       {"type": "MeshRenderer", "mesh": "cylinder", "material": "Material/suelo4"}],
                scale=[1.4, 0.1, 1.4])
    figures = obj("Karakterler", (0, 0.2, 0), [{"type": "unlocked_character", "suelo4": "Material/suelo4"}],
                  children=[unlock_figure(k) for k in range(OUTFITS)])
    showcase = obj("Vitrin", children=[stand, figures])
    ui_root = canvas([
        label("Baslik", rect((0.5, 1), (0, -150), (1000, 130)), "新装扮", 96),
        label("Aciklama", rect((0.5, 1), (0, -270), (1000, 80)), "看视频免费解锁", 52, MUTED),
        button("VideoButton", rect((0.5, 0), (0, 430), (700, 170)), "▶ 解锁", GREEN, "SiralamaManager", "reklam_izle",
               size=84),
        button("SkipButton", rect((0.5, 0), (0, 220), (420, 110)), "跳过", GREY_BUTTON, "SiralamaManager",
               "Load_Game_Scene", size=56, active=False),
    ])
    # The skip appears after the same 3 s as the results screen's continue.
    manager = obj("SiralamaManager", components=[{"type": "siralama_manager", "continueBtn": "Canvas/SkipButton"},
                                                 {"type": "AllUnlockedNotice", "title": "Canvas/Baslik",
                                                  "description": "Canvas/Aciklama"}])
    objects = world_pieces((0, 2.2, -7.6), 12, 40) + [showcase, ui_root, manager]
    return {"comment": "The unlock scene, written by assets/templates/results/generate.py: edit the script, "
                       "not this file.", "objects": objects}


# ---- The unlock celebration's resources ----------------------------------------------------------------

def banner_resource():
    banner = ui("UnlockBanner", rect((0.5, 1), (0, -310), (820, 200)),
                [{"type": "Panel", "color": "#FFC629FF", "cornerRadius": 100, "raycastTarget": False},
                 {"type": "WinSFX", "delay": 0}],
                [label("Yazi", FULL, "解锁成功!", 88, "#141A2EFF")])
    return {"comment": "The unlock banner, written by assets/templates/results/generate.py.", "objects": [banner]}


def confetti_resource():
    return {"comment": "The unlock confetti, written by assets/templates/results/generate.py.",
            "objects": [{"template": "results/confetti", "name": "confetti_show"}]}


def main():
    write = levelgen.write
    write(os.path.join(HERE, "row.json"), row_template())
    write(os.path.join(HERE, "confetti.json"), confetti_template())
    write(os.path.join(ASSETS, "scenes", "settlementPage.json"), results_scene())
    write(os.path.join(ASSETS, "scenes", "unlocked.json"), unlock_scene())
    write(os.path.join(ASSETS, "resources", "Image.json"), banner_resource())
    write(os.path.join(ASSETS, "resources", "confetti_show.json"), confetti_resource())
    write(os.path.join(ASSETS, "resources", "Material", "suelo4.json"),
          {"color": outfits.PALETTE[0], "smoothness": 0.4})


if __name__ == "__main__":
    main()
