"""The 26 outfits: hats, hair, masks and capes built of primitives, each with its extra pieces.

Every outfit is one template under assets/templates/outfits/, laid out around the centre of a head of
radius 0.21 whose +Y is up and +Z is the face. The main piece carries the outfit's palette colour; the
extra pieces (brims, bands, clasps, visors) are listed in the outfit's acilacak_kiyafetler so they are
shown and hidden together with it."""

PALETTE = ["#87A323FF", "#FF2294FF", "#D23D11FF", "#1F4AC9FF", "#191920FF", "#7F12F0FF", "#A3845EFF",
           "#86859EFF", "#D40F0BFF", "#206EC9FF", "#4113D2FF", "#E8B3D5FF", "#2DB8A1FF", "#FB00C0FF",
           "#FF8F18FF", "#7DC51DFF", "#FB00C0FF", "#FF8F18FF", "#7DC51DFF", "#FB00C0FF", "#FF8F18FF",
           "#7DC51DFF", "#FB00C0FF", "#FF8F18FF", "#7DC51DFF", "#6BFFF3FF"]

TRIM = "#F4F1E8FF"
DARK = "#25232AFF"
GOLD = "#F5C518FF"


def piece(name, mesh, scale, colour, position, rotation=None):
    obj = {"name": name, "position": list(position), "scale": list(scale),
           "components": [{"type": "MeshRenderer", "mesh": mesh, "color": colour, "castShadows": False}]}
    if rotation:
        obj["rotation"] = list(rotation)
    return obj


def top_hat(c):
    return [piece("tepe", "cylinder", (0.3, 0.14, 0.3), c, (0, 0.3, 0))], [
        piece("siperlik", "cylinder", (0.46, 0.015, 0.46), c, (0, 0.18, 0)),
        piece("bant", "cylinder", (0.31, 0.03, 0.31), TRIM, (0, 0.21, 0))]


def cap(c):
    return [piece("kubbe", "sphere", (0.44, 0.26, 0.44), c, (0, 0.12, 0))], [
        piece("siperlik", "box", (0.26, 0.03, 0.2), c, (0, 0.13, 0.24)),
        piece("dugme", "sphere", (0.06, 0.06, 0.06), TRIM, (0, 0.25, 0))]


def beanie(c):
    return [piece("kubbe", "sphere", (0.45, 0.34, 0.45), c, (0, 0.1, -0.01))], [
        piece("kenar", "cylinder", (0.45, 0.04, 0.45), TRIM, (0, 0.05, 0)),
        piece("ponpon", "sphere", (0.12, 0.12, 0.12), TRIM, (0, 0.3, 0))]


def cone_hat(c):
    stack = [piece(f"kat{i}", "cylinder", (0.36 - 0.1 * i, 0.05, 0.36 - 0.1 * i), c, (0, 0.2 + 0.1 * i, 0))
             for i in range(3)]
    return stack[:1], stack[1:] + [piece("uc", "sphere", (0.08, 0.08, 0.08), GOLD, (0, 0.47, 0))]


def crown_hat(c):
    spikes = [piece(f"dis{i}", "box", (0.06, 0.1, 0.06), GOLD, (0.14 * x, 0.3, 0.14 * z))
              for i, (x, z) in enumerate(((1, 0), (-1, 0), (0, 1), (0, -1)))]
    return [piece("halka", "cylinder", (0.34, 0.05, 0.34), c, (0, 0.22, 0))], spikes


def helmet(c):
    return [piece("kask", "sphere", (0.5, 0.44, 0.5), c, (0, 0.06, -0.02))], [
        piece("vizor", "box", (0.34, 0.1, 0.05), DARK, (0, 0.03, 0.22)),
        piece("ibik", "box", (0.05, 0.12, 0.3), TRIM, (0, 0.27, -0.02))]


def hair_spiky(c):
    spikes = [piece(f"diken{i}", "box", (0.07, 0.16, 0.07), c, (0.12 * (i - 2), 0.26, -0.03),
                    (0, 0, -12 * (i - 2))) for i in range(5)]
    return [piece("sac", "sphere", (0.45, 0.24, 0.45), c, (0, 0.13, -0.03))], spikes


def hair_bun(c):
    return [piece("sac", "sphere", (0.45, 0.3, 0.46), c, (0, 0.1, -0.03))], [
        piece("topuz", "sphere", (0.16, 0.16, 0.16), c, (0, 0.28, -0.1)),
        piece("toka", "cylinder", (0.1, 0.02, 0.1), GOLD, (0, 0.22, -0.08))]


def hair_long(c):
    return [piece("sac", "sphere", (0.46, 0.3, 0.47), c, (0, 0.1, -0.03))], [
        piece("arka", "box", (0.36, 0.34, 0.08), c, (0, -0.1, -0.19)),
        piece("kakul", "box", (0.3, 0.06, 0.06), c, (0, 0.17, 0.17))]


def mohawk(c):
    fins = [piece(f"tuy{i}", "box", (0.05, 0.14, 0.09), c, (0, 0.25, 0.14 - 0.09 * i)) for i in range(4)]
    return fins[:1], fins[1:]


def mask_eyes(c):
    return [piece("bant", "box", (0.44, 0.1, 0.1), c, (0, 0.04, 0.17))], [
        piece("dugum", "sphere", (0.08, 0.08, 0.08), c, (0, 0.04, -0.21)),
        piece("kuyruk", "box", (0.04, 0.14, 0.03), c, (0.03, -0.06, -0.22))]


def mask_ninja(c):
    return [piece("sargi", "cylinder", (0.45, 0.1, 0.45), c, (0, -0.06, 0))], [
        piece("alin", "cylinder", (0.45, 0.05, 0.45), c, (0, 0.16, 0)),
        piece("plaka", "box", (0.12, 0.05, 0.02), "#B8B8C0FF", (0, 0.16, 0.22))]


def mask_wrestler(c):
    return [piece("maske", "sphere", (0.45, 0.45, 0.45), c, (0, 0, 0))], [
        piece("goz1", "sphere", (0.1, 0.07, 0.04), TRIM, (0.08, 0.04, 0.2)),
        piece("goz2", "sphere", (0.1, 0.07, 0.04), TRIM, (-0.08, 0.04, 0.2)),
        piece("agiz", "box", (0.1, 0.03, 0.03), TRIM, (0, -0.09, 0.2))]


def goggles(c):
    return [piece("kayis", "cylinder", (0.44, 0.04, 0.44), DARK, (0, 0.1, 0))], [
        piece("cam1", "cylinder", (0.1, 0.03, 0.1), c, (0.07, 0.1, 0.21), (90, 0, 0)),
        piece("cam2", "cylinder", (0.1, 0.03, 0.1), c, (-0.07, 0.1, 0.21), (90, 0, 0))]


def horns(c):
    return [piece("bant", "cylinder", (0.44, 0.03, 0.44), DARK, (0, 0.12, 0))], [
        piece("boynuz1", "capsule", (0.06, 0.09, 0.06), c, (0.15, 0.26, 0), (0, 0, -30)),
        piece("boynuz2", "capsule", (0.06, 0.09, 0.06), c, (-0.15, 0.26, 0), (0, 0, 30))]


def ears(c):
    return [piece("bant", "cylinder", (0.44, 0.03, 0.44), c, (0, 0.14, 0))], [
        piece("kulak1", "sphere", (0.12, 0.16, 0.05), c, (0.12, 0.27, 0)),
        piece("kulak2", "sphere", (0.12, 0.16, 0.05), c, (-0.12, 0.27, 0))]


def cape(c):
    return [piece("pelerin", "box", (0.5, 0.7, 0.04), c, (0, -0.62, -0.2), (8, 0, 0))], [
        piece("toka", "sphere", (0.09, 0.09, 0.09), GOLD, (0, -0.3, 0.0)),
        piece("yaka", "box", (0.46, 0.06, 0.3), c, (0, -0.3, -0.08))]


def scarf(c):
    return [piece("atki", "cylinder", (0.36, 0.06, 0.36), c, (0, -0.26, 0))], [
        piece("uc1", "box", (0.08, 0.24, 0.03), c, (0.08, -0.4, -0.17), (10, 0, 0)),
        piece("uc2", "box", (0.08, 0.2, 0.03), c, (-0.02, -0.38, -0.17), (14, 0, 0))]


def halo(c):
    return [piece("hale", "cylinder", (0.34, 0.015, 0.34), c, (0, 0.38, 0))], [
        piece("ic", "cylinder", (0.26, 0.02, 0.26), DARK, (0, 0.38, 0))]


def propeller(c):
    return [piece("kubbe", "sphere", (0.44, 0.26, 0.44), c, (0, 0.12, 0))], [
        piece("mil", "cylinder", (0.03, 0.05, 0.03), DARK, (0, 0.28, 0)),
        piece("pervane1", "box", (0.34, 0.01, 0.05), "#D40F0BFF", (0, 0.33, 0)),
        piece("pervane2", "box", (0.05, 0.01, 0.34), "#1F4AC9FF", (0, 0.33, 0))]


def chef(c):
    return [piece("tepe", "sphere", (0.4, 0.3, 0.4), c, (0, 0.36, 0))], [
        piece("bant", "cylinder", (0.38, 0.08, 0.38), TRIM, (0, 0.2, 0))]


def bandana(c):
    return [piece("bez", "sphere", (0.45, 0.26, 0.46), c, (0, 0.11, -0.01))], [
        piece("dugum", "sphere", (0.08, 0.08, 0.08), c, (0, 0.08, -0.22)),
        piece("nokta", "sphere", (0.05, 0.05, 0.02), TRIM, (0.06, 0.2, 0.16))]


def antenna(c):
    return [piece("bant", "cylinder", (0.44, 0.03, 0.44), DARK, (0, 0.13, 0))], [
        piece("cubuk1", "cylinder", (0.02, 0.12, 0.02), DARK, (0.08, 0.3, 0), (0, 0, -15)),
        piece("top1", "sphere", (0.07, 0.07, 0.07), c, (0.14, 0.43, 0)),
        piece("cubuk2", "cylinder", (0.02, 0.12, 0.02), DARK, (-0.08, 0.3, 0), (0, 0, 15)),
        piece("top2", "sphere", (0.07, 0.07, 0.07), c, (-0.14, 0.43, 0))]


def visor(c):
    return [piece("bant", "cylinder", (0.44, 0.05, 0.44), c, (0, 0.12, 0))], [
        piece("siperlik", "box", (0.3, 0.02, 0.18), c, (0, 0.12, 0.26), (-10, 0, 0))]


def afro(c):
    return [piece("sac", "sphere", (0.62, 0.52, 0.62), c, (0, 0.14, -0.03))], [
        piece("tarak", "box", (0.03, 0.12, 0.08), GOLD, (0.16, 0.3, 0.05), (0, 0, -20))]


def pirate(c):
    return [piece("sapka", "box", (0.5, 0.12, 0.24), c, (0, 0.24, 0))], [
        piece("tepe", "sphere", (0.36, 0.2, 0.3), c, (0, 0.26, 0)),
        piece("kuru", "sphere", (0.07, 0.07, 0.02), TRIM, (0, 0.27, 0.12)),
        piece("goz_bandi", "cylinder", (0.08, 0.01, 0.08), DARK, (0.08, 0.04, 0.2), (90, 0, 0))]


# Outfit index -> maker. Index 0 is the one every new player owns.
MAKERS = [cap, top_hat, beanie, hair_spiky, mask_eyes, cape, helmet, crown_hat, hair_bun, mask_ninja, cone_hat,
          ears, goggles, horns, scarf, mohawk, mask_wrestler, halo, propeller, chef, hair_long, bandana, antenna,
          visor, afro, pirate]
assert len(MAKERS) == 26


def outfit_name(k):
    return f"kiyafet{k:02d}"


def outfit_template(k):
    name = outfit_name(k)
    main, extras = MAKERS[k](PALETTE[k])
    return {
        "comment": f"Outfit {k} ({MAKERS[k].__name__}), written by tools/levelgen: edit the script, not this file.",
        "objects": [{
            "name": name,
            "components": [{"type": "acilacak_kiyafetler", "kiyafet": [f"{name}/{p['name']}" for p in extras]}],
            "children": main + extras,
        }],
    }
