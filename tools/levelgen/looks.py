"""How a level looks: its floor's material, the trim along its edges, what lies beyond, its sky and its
light. Each level's floor material is written beside the others (resources/Material/Arena) so that a
pattern of its own, laid by the world, tells speed and distance at a glance."""
import math
from dataclasses import dataclass

from arenas import BoxArena, RoundArena

# Trim along the floor's edges: a band this wide on top and down the side, standing this little
# proud of the floor (drawn only: it has no collider, so nobody trips on it).
TRIM_WIDTH = 0.32
TRIM_LIP = 0.025
TRIM_DROP = 0.22


@dataclass(frozen=True)
class Look:
    floor: str      # picture in resources/Floor
    tint: str       # the floor's colour, multiplied with the picture
    tiling: float   # metres of floor per repeat of the picture
    trim: str       # "hazard" for striped trims, else a colour
    beyond: str     # "water", "mist" or "stadium"
    sky: tuple      # zenith, horizon, nadir
    sun: tuple      # (pitch, yaw) degrees, colour, intensity
    ambient: tuple  # sky colour, ground colour, intensity
    smoothness: float = 0.12


def floor_material(look):
    return {"color": look.tint, "texture": f"Floor/{look.floor}", "tiling": look.tiling,
            "smoothness": look.smoothness}


def _renderer(material=None, colour=None, shadows=True):
    r = {"type": "MeshRenderer"}
    if material:
        r["material"] = material
    if colour:
        r["color"] = colour
    if not shadows:
        r["castShadows"] = False
    return r


def _trim_renderer(look):
    if look.trim == "hazard":
        return _renderer("Material/HazardTrim", shadows=False)
    return _renderer(colour=look.trim, shadows=False)


def trims(arena, look, obj):
    """The band along every edge of the floor."""
    top = TRIM_LIP
    height = TRIM_LIP + TRIM_DROP
    y = top - height / 2
    parts = []
    if isinstance(arena, RoundArena):
        shape = {"type": "ShapeMesh", "shape": "ringSlab", "height": height, "slices": arena.sides}
        parts.append(obj("KenarCizgisi", (0, y, 0), [_trim_renderer(look),
                                                     dict(shape, radius=arena.radius + 0.02,
                                                          innerRadius=arena.radius - TRIM_WIDTH)]))
        if arena.inner > 0:
            parts.append(obj("DelikCizgisi", (0, y, 0), [_trim_renderer(look),
                                                         dict(shape, radius=arena.inner + TRIM_WIDTH,
                                                              innerRadius=max(0.05, arena.inner - 0.02))]))
        return parts
    for i, (a, b, n) in enumerate(arena.exposed_edges()):
        length = math.dist(a, b)
        mid = ((a[0] + b[0]) / 2 - n[0] * (TRIM_WIDTH / 2 - 0.02), (a[1] + b[1]) / 2 - n[1] * (TRIM_WIDTH / 2 - 0.02))
        # Each piece runs on past its ends by the band's width, so corners meet.
        size = (length + 2 * 0.02, height, TRIM_WIDTH) if n[0] == 0 else (TRIM_WIDTH, height, length + 2 * 0.02)
        parts.append(obj(f"KenarCizgisi{i}", (mid[0], y, mid[1]), [{"type": "MeshRenderer", "mesh": "box",
                                                                   **_trim_renderer(look)}],
                         scale=[round(v, 3) for v in size]))
    return parts


def round_floor(arena, material, obj):
    """A round or ring arena drawn as one slab of as many sides as its collision."""
    shape = {"type": "ShapeMesh", "shape": "ringSlab" if arena.inner > 0 else "roundSlab", "radius": arena.radius,
             "height": 1, "slices": arena.sides}
    if arena.inner > 0:
        shape["innerRadius"] = arena.inner
    return obj("ZeminGorunum", (0, -0.5, 0), [_renderer(material), shape])


def backdrop(look):
    return {"template": f"arena/{look.beyond}", "name": "Uzak"}


def sky(look):
    zenith, horizon, nadir = look.sky
    return {"template": "arena/sky", "name": "Sky",
            "overrides": {"": {"SkyGradient": {"zenith": zenith, "horizon": horizon, "nadir": nadir}}}}


def light(look, obj):
    (pitch, yaw), colour, intensity = look.sun
    sky_colour, ground, ambient = look.ambient
    return [obj("Sun", rotation=[pitch, yaw, 0], components=[{"type": "Light", "intensity": intensity, "color": colour,
                                                               "shadows": "Soft", "shadowStrength": 0.6}]),
            obj("Render", components=[{"type": "RenderSettings", "ambientIntensity": ambient,
                                       "ambientSkyColor": sky_colour, "ambientGroundColor": ground,
                                       "shadowDistance": 40}])]


def is_round(arena):
    return isinstance(arena, RoundArena)


def is_boxes(arena):
    return isinstance(arena, BoxArena)
