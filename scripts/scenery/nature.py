"""The open-ground range and the main menu's backdrop.

The range sits on a ridge: the firing point is on a flat meadow (y = 0, the player's eye at 1.6),
and in front the land falls over a bank and a long slope into a valley 42 m down, so targets hung
low in the valley stay in sight. Everything that stands up (trees, hills, fences, flags) is kept
out of the firing fan; the ground itself stays under it.
"""
import math
import random

from common import group, light, mesh, keep_clear

GRASS = (0.42, 0.62, 0.28)
GRASS_DARK = (0.36, 0.55, 0.24)
EARTH = (0.5, 0.45, 0.3)
WOOD = (0.55, 0.4, 0.26)
TRUNK = (0.34, 0.23, 0.14)
VALLEY = -42.0


def ground_height(z):
    """The meadow, the bank, the slope and the valley floor, as a height along the view."""
    if z <= 6:
        return 0.0
    if z <= 22:
        return -8.0 * (z - 6) / 16
    if z <= 280:
        return -8.0 - 34.0 * (z - 22) / 258
    return VALLEY


def tilted_plane(name, z0, y0, z1, y1, width, color, texture="grass"):
    length = math.hypot(z1 - z0, y1 - y0)
    pitch = math.degrees(math.atan2(y0 - y1, z1 - z0))
    return mesh(name, (0, (y0 + y1) / 2, (z0 + z1) / 2), (width / 10, 1, length / 10 + 0.05), color,
                "plane", rot=(pitch, 0, 0), texture=texture)


def tree(name, x, z, rng, y=None, kind=None):
    y = ground_height(z) if y is None else y
    kind = kind or ("pine" if rng.random() < 0.7 else "broad")
    if kind == "pine":
        h = rng.uniform(9, 15)
        green = (0.13 + rng.uniform(0, 0.05), 0.32 + rng.uniform(0, 0.08), 0.16)
        return group(name, [
            mesh("Trunk", (x, y + h * 0.2, z), (0.5, h * 0.2, 0.5), TRUNK, "cylinder"),
            mesh("Crown", (x, y + h * 0.58, z), (h * 0.32, h * 0.8, h * 0.32), green, "sphere"),
        ])
    h = rng.uniform(7, 10)
    green = (0.24 + rng.uniform(0, 0.06), 0.45 + rng.uniform(0, 0.08), 0.18)
    return group(name, [
        mesh("Trunk", (x, y + h * 0.25, z), (0.6, h * 0.25, 0.6), TRUNK, "cylinder"),
        mesh("Crown", (x, y + h * 0.68, z), (h * 0.7, h * 0.55, h * 0.7), green, "sphere"),
    ])


def fence(name, x0, x1, z, post_step, y=0.0):
    parts = []
    n = max(1, int(abs(x1 - x0) / post_step))
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        parts.append(mesh(f"Post{i}", (x, y + 0.65, z), (0.14, 1.3, 0.14), WOOD, texture="wood"))
    for k, h in enumerate((0.55, 1.05)):
        parts.append(mesh(f"Rail{k}", ((x0 + x1) / 2, y + h, z), (abs(x1 - x0), 0.1, 0.06), WOOD,
                          texture="wood"))
    return group(name, parts)


def firing_point():
    """The player's own corner: a deck, sandbags, a bench with an ammo box and a roofed stand."""
    parts = [
        mesh("Deck", (0, -0.08, -0.6), (3.6, 0.2, 4.2), (0.62, 0.48, 0.32), texture="wood"),
        mesh("Bench", (1.9, 0.4, -0.2), (1.2, 0.8, 0.8), WOOD, texture="wood"),
        mesh("AmmoBox", (1.8, 0.93, -0.3), (0.45, 0.26, 0.3), (0.3, 0.36, 0.2)),
        mesh("Roof", (0, 3.05, -2.6), (5.4, 0.16, 3.2), (0.45, 0.2, 0.16)),
    ]
    for i, x in enumerate((-0.8, 0.0, 0.8)):
        parts.append(mesh(f"Sandbag{i}", (x, 0.22, 1.25), (0.42, 0.42, 0.42), (0.66, 0.6, 0.44),
                          "capsule", rot=(0, 0, 90)))
    for i, (x, z) in enumerate(((-2.5, -1.2), (2.5, -1.2), (-2.5, -4), (2.5, -4))):
        parts.append(mesh(f"Pillar{i}", (x, 1.5, z), (0.18, 3, 0.18), WOOD, texture="wood"))
    return group("FiringPoint", parts)


def hut(name, x, z, yaw):
    return group(name, [
        mesh("Walls", (x, 1.6, z), (6, 3.2, 5), (0.6, 0.47, 0.33), rot=(0, yaw, 0), texture="wood"),
        mesh("Roof", (x, 3.35, z), (6.8, 0.35, 5.8), (0.42, 0.16, 0.13), rot=(0, yaw, 0)),
        mesh("Door", (x + 3.03 * math.sin(math.radians(yaw + 90)), 1.05,
                      z + 3.03 * math.cos(math.radians(yaw + 90))),
             (1.1, 2.1, 0.06), (0.25, 0.17, 0.1), rot=(0, yaw + 90, 0)),
    ])


def marker(name, x, z):
    """A distance post along the slope, white with a red head."""
    y = ground_height(z)
    return group(name, [
        mesh("Pole", (x, y + 1.5, z), (0.35, 1.5, 0.35), (0.92, 0.92, 0.9), "cylinder"),
        mesh("Head", (x, y + 3.3, z), (0.9, 0.6, 0.9), (0.85, 0.15, 0.12), "cube"),
    ])


def flag(name, x, z):
    return group(name, [
        mesh("Pole", (x, 2.6, z), (0.12, 2.6, 0.12), (0.85, 0.85, 0.85), "cylinder"),
        mesh("Cloth", (x + 0.65, 4.7, z), (1.2, 0.75, 0.04), (0.85, 0.12, 0.1), rot=(0, 0, -4)),
    ])


def open_ground(rays):
    rng = random.Random(11)
    groundparts = [
        mesh("Meadow", (0, 0, -244), (140, 1, 50), GRASS, "plane", texture="grass"),
        mesh("Yard", (0, 0.005, -20), (8, 1, 5.2), (0.46, 0.64, 0.3), "plane", texture="grass"),
        tilted_plane("Bank", 6, 0, 22, -8, 1400, EARTH),
        tilted_plane("Slope", 22, -8, 280, -42, 1400, GRASS_DARK),
        mesh("Valley", (0, VALLEY, 1640), (300, 1, 272), (0.37, 0.54, 0.25), "plane",
             texture="grass"),
    ]
    hills = []
    for i, (x, z, sx, sy, sz) in enumerate((
            (-420, 220, 260, 90, 320), (440, 260, 280, 110, 300), (-520, -120, 360, 70, 300),
            (560, -60, 320, 80, 320), (-300, 560, 300, 60, 200), (330, 600, 280, 70, 220))):
        hills.append(mesh(f"Hill{i}", (x, ground_height(z), z), (sx, sy, sz), GRASS_DARK, "sphere",
                          texture="grass"))
    for i, (x, z, sx, sy, sz) in enumerate((
            (-1400, 1900, 1100, 420, 600), (-500, 2300, 1000, 520, 600), (400, 2100, 900, 380, 600),
            (1300, 1800, 1100, 460, 600), (0, 2700, 1600, 600, 500))):
        hills.append(mesh(f"Mountain{i}", (x, VALLEY, z), (sx, sy, sz), (0.42, 0.52, 0.58),
                          "sphere"))
    trees = []

    def add_trees(prefix, count, pick):
        made = 0
        for _ in range(count * 6):
            if made == count:
                break
            x, z = pick()
            cand = tree(f"{prefix}{made}", x, z, rng)
            if keep_clear([cand], rays):
                trees.append(cand)
                made += 1

    add_trees("Meadow", 20, lambda: (rng.choice((-1, 1)) * rng.uniform(14, 260),
                                      rng.uniform(-260, -2)))
    add_trees("Edge", 10, lambda: (rng.choice((-1, 1)) * rng.uniform(40, 200), rng.uniform(0, 5)))
    add_trees("Forest", 30, lambda: (rng.uniform(-520, 520), rng.uniform(430, 640)))
    add_trees("Side", 20, lambda: (rng.choice((-1, 1)) * rng.uniform(90, 450),
                                    rng.uniform(30, 420)))
    extras = [firing_point(), hut("Hut", -12, -13, 20),
              fence("FenceLeft", -7, -150, 4.5, 15), fence("FenceRight", 7, 150, 4.5, 15),
              fence("FenceBack", -150, 150, -45, 20), flag("FlagLeft", -18, 5), flag("FlagRight", 18, 5)]
    for i, z in enumerate((100, 200, 300)):
        off = math.tan(math.radians(52)) * z
        extras += [marker(f"MarkerL{z}", -off, z), marker(f"MarkerR{z}", off, z)]
    extras = keep_clear(extras, rays)
    sun = light("Sun", (0, 50, 0), "Directional", 1.0, (1.0, 0.96, 0.88), rot=(50, -30, 0))
    return {"name": "open-ground", "children": [
        sun, group("Ground", groundparts), group("Hills", keep_clear(hills, rays)),
        group("Trees", trees), group("Range", extras)]}


def menu_backdrop():
    """A sunny meadow with pines and a board on its stand, behind the menu's panels."""
    rng = random.Random(5)
    parts = [
        light("Sun", (0, 50, 0), "Directional", 1.0, (1.0, 0.96, 0.88), rot=(40, -40, 0)),
        mesh("Meadow", (0, 0, 200), (100, 1, 60), GRASS, "plane", texture="grass"),
    ]
    for i, (x, z, sx, sy, sz) in enumerate(((-260, 420, 380, 90, 200), (240, 470, 420, 120, 220),
                                            (0, 700, 700, 200, 260))):
        parts.append(mesh(f"Hill{i}", (x, 0, z), (sx, sy, sz), GRASS_DARK, "sphere",
                          texture="grass"))
    trees = []
    for i, (x, z) in enumerate(((-16, 18), (-24, 34), (-11, 46), (19, 22), (27, 40), (13, 55),
                                (-40, 70), (42, 76), (-60, 110), (66, 120), (-5, 130), (30, 150))):
        trees.append(tree(f"Tree{i}", x + rng.uniform(-2, 2), z, rng, y=0.0,
                          kind="pine" if i % 3 else "broad"))
    board = group("Board", [
        mesh("Post", (0, 1.2, 30), (0.18, 2.4, 0.18), WOOD, texture="wood"),
        mesh("Ring3", (0, 2.8, 29.9), (2.0, 0.02, 2.0), (0.92, 0.92, 0.88), "cylinder",
             rot=(90, 0, 0)),
        mesh("Ring4", (0, 2.8, 29.87), (1.5, 0.02, 1.5), (0.12, 0.12, 0.14), "cylinder",
             rot=(90, 0, 0)),
        mesh("Ring9", (0, 2.8, 29.84), (1.0, 0.02, 1.0), (0.15, 0.35, 0.85), "cylinder",
             rot=(90, 0, 0)),
        mesh("Bull", (0, 2.8, 29.81), (0.45, 0.02, 0.45), (0.85, 0.12, 0.1), "cylinder",
             rot=(90, 0, 0)),
    ])
    parts += [group("Trees", trees), board, fence("Fence", -30, 30, 12, 6)]
    return {"name": "menu-backdrop", "children": parts}
