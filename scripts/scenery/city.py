"""The modern city, by day and by night.

Street level is 42 m under the day firing position (and under most night ones), so the targets,
which hang from well above to well below the eye, float over streets and squares. The player
stands on a rooftop. Blocks sit on a street grid; a block whose building would stand in the firing
fan becomes a lower building or a small park, so the fan opens onto squares and avenues.

Buildings are a plain box with a window texture on a quad in front of each face someone can see:
by day an opaque facade, by night only the lit panes (the texture's alpha), glowing by emission.
"""
import math
import random

from common import group, keep_clear, light, mesh, rotate, write_png
from nature import tree

STREET = -42.0
ROWS = (6, 12, 20, 30)  # floors of the facade textures, 4 m each
COLS = 8


def write_textures():
    rng = random.Random(3)
    for rows in ROWS:
        for style in "ab":
            tints = [rng.uniform(-0.05, 0.05) for _ in range(COLS * rows)]

            def day(x, y, rows=rows, style=style, tints=tints):
                cx, cy = x % 8, y % 8
                floor, col = y // 8, x // 8
                if style == "a":  # punched windows in a light wall
                    glass = 1 <= cx <= 6 and 2 <= cy <= 6
                else:  # ribbon glazing between slim spandrels
                    glass = cy >= 2 or floor == 0
                if not glass:
                    return (0.93, 0.92, 0.9, 1)
                t = tints[floor * COLS + col] + (0.06 if cy >= 5 else 0)
                return (0.34 + t, 0.46 + t, 0.58 + t, 1)
            write_png(f"facade-{style}-{rows}", COLS * 8, rows * 8, day)
        for k in range(2):
            # Whole floors tend to be lit or dark together, with single panes in between.
            floor_lit = [rng.random() for _ in range(rows)]
            lit = [[rng.random() < 0.15 + 0.6 * floor_lit[f] * (f > 0) for _ in range(COLS)]
                   for f in range(rows)]
            warm = [[rng.uniform(0.0, 1.0) for _ in range(COLS)] for _ in range(rows)]

            def night(x, y, lit=lit, warm=warm):
                cx, cy = x % 8, y % 8
                f, c = y // 8, x // 8
                if not (1 <= cx <= 6 and 2 <= cy <= 6 and lit[f][c]):
                    return (0, 0, 0, 0)
                w = warm[f][c]
                return (1.0, 0.8 + 0.15 * w, 0.55 + 0.4 * w, 1)
            write_png(f"windows-{rows}-{k}", COLS * 8, rows * 8, night)


PALETTE_DAY = [(0.95, 0.92, 0.85), (0.85, 0.88, 0.95), (0.9, 0.85, 0.8), (0.8, 0.84, 0.86),
               (0.98, 0.95, 0.9), (0.78, 0.8, 0.85)]
BODY_DAY = [(0.72, 0.7, 0.66), (0.6, 0.64, 0.7), (0.7, 0.66, 0.6)]
BODY_NIGHT = [(0.1, 0.11, 0.14), (0.13, 0.13, 0.15), (0.09, 0.1, 0.13)]


def building(name, cx, cz, w, d, rows, base, eyes, rng, night, yaw=0.0, top=None):
    """A box from `base` up `rows` floors (or to `top`), with a window quad on every face that a
    firing position looks at."""
    h = (top - base) if top is not None else rows * 4.0
    parts = [mesh("Body", (cx, base + h / 2, cz), (w, h, d),
                  rng.choice(BODY_NIGHT if night else BODY_DAY), rot=(0, yaw, 0))]
    tex_rows = min(ROWS, key=lambda r: abs(r * 4 - h))
    style = rng.choice("ab")
    tint = rng.choice(PALETTE_DAY)
    k = rng.randrange(2)
    for i, (nx, nz, face_w, off, turn) in enumerate((
            (0, -1, w, d / 2, 0), (0, 1, w, d / 2, 180), (-1, 0, d, w / 2, 90), (1, 0, d, w / 2, -90))):
        n = rotate((nx, 0, nz), (0, yaw, 0))
        fc = (cx + n[0] * (off + 0.06), base + h / 2, cz + n[2] * (off + 0.06))
        seen = any((e[0] - fc[0]) * n[0] + (e[2] - fc[2]) * n[2] > 0 and
                   math.hypot(e[0] - fc[0], e[2] - fc[2]) < 800 for e in eyes)
        if not seen:
            continue
        scale = (face_w * 0.98, h * 0.985, 1)
        if night:
            parts.append(mesh(f"Windows{i}", fc, scale, (1, 1, 1), "quad", rot=(0, yaw + turn, 0),
                              texture=f"windows-{tex_rows}-{k}", emission=(0.62, 0.5, 0.32),
                              alpha=0.99))
        else:
            parts.append(mesh(f"Facade{i}", fc, scale, tint, "quad", rot=(0, yaw + turn, 0),
                              texture=f"facade-{style}-{tex_rows}"))
    return group(name, parts)


def street(name, x0, z0, x1, z1, width, night):
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    color = (0.13, 0.13, 0.15) if night else (0.34, 0.35, 0.37)
    return mesh(name, ((x0 + x1) / 2, STREET + (0.03 if abs(yaw) > 45 else 0.02), (z0 + z1) / 2),
                (width / 10, 1, length / 10), color, "plane", rot=(0, yaw, 0), texture="asphalt")


def lamp(name, x, z, facing, night, lit):
    """A street lamp at a kerb; its arm reaches over the street in direction `facing` (degrees)."""
    dx, dz = math.sin(math.radians(facing)), math.cos(math.radians(facing))
    head = (x + dx * 1.8, STREET + 8.1, z + dz * 1.8)
    parts = [
        mesh("Pole", (x, STREET + 4.1, z), (0.28, 4.1, 0.28), (0.2, 0.21, 0.23), "cylinder"),
        mesh("Arm", (x + dx * 0.9, STREET + 8.25, z + dz * 0.9), (0.12, 0.12, 2.0),
             (0.2, 0.21, 0.23), rot=(0, facing, 0)),
        mesh("Head", head, (0.55, 0.22, 1.0), (1, 0.92, 0.75) if night else (0.75, 0.76, 0.78),
             rot=(0, facing, 0), emission=(0.9, 0.75, 0.45) if night else None),
    ]
    if night:
        parts.append(mesh("Pool", (head[0], STREET + 0.06, head[2]), (16, 16, 1), (1, 0.78, 0.45),
                          "quad", rot=(90, 0, 0), texture="circle", emission=(0.3, 0.22, 0.1),
                          alpha=0.45))
        if lit:
            parts.append(light("Light", (head[0], STREET + 7.2, head[2]), "Point", 2.2,
                               (1, 0.82, 0.55), rng=28))
    return group(name, parts)


def car(name, x, z, yaw, rng):
    color = rng.choice([(0.75, 0.1, 0.1), (0.1, 0.25, 0.6), (0.9, 0.9, 0.88), (0.15, 0.15, 0.16),
                        (0.85, 0.65, 0.1), (0.5, 0.52, 0.55)])
    return group(name, [
        mesh("Body", (x, STREET + 0.55, z), (1.9, 0.8, 4.4), color, rot=(0, yaw, 0)),
        mesh("Cabin", (x, STREET + 1.2, z), (1.7, 0.6, 2.3), (0.2, 0.25, 0.3), rot=(0, yaw, 0)),
    ])


def rooftop(name, eye, yaw, night, rng, width=30.0, depth=40.0, extra_back=0.0):
    """The building the player stands on: its roof is 1.6 m under the eye, its front edge 5 m
    ahead; a parapet on the sides and back, and the clutter of a roof behind the player."""
    floor = eye[1] - 1.6

    def at(lx, lz):
        p = rotate((lx, 0, lz), (0, yaw, 0))
        return (eye[0] + p[0], eye[2] + p[2])
    cx, cz = at(0, 5 - depth / 2 - extra_back / 2)
    d = depth + extra_back
    body = building("Tower", cx, cz, width, d, 0, STREET, [eye], rng, night, yaw=yaw, top=floor)
    px, pz = at(0, 5 - d / 2)
    parts = [body, mesh("Deck", (px, floor - 0.05, pz), (width - 0.4, 0.12, d - 0.4),
                        (0.2, 0.2, 0.22) if night else (0.52, 0.5, 0.47), rot=(0, yaw, 0))]
    dark = (0.22, 0.23, 0.25) if night else (0.55, 0.55, 0.56)
    for i, (lx, lz, sx, sz) in enumerate(((-width / 2, 5 - d / 2, 0.3, d), (width / 2, 5 - d / 2, 0.3, d),
                                          (0, 5 - d, width, 0.3))):
        px, pz = at(lx, lz)
        parts.append(mesh(f"Parapet{i}", (px, floor + 0.5, pz), (sx, 1.0, sz), dark, rot=(0, yaw, 0)))
    for i, (lx, lz) in enumerate(((-6, -9), (-2.5, -9), (7, -14))):
        px, pz = at(lx, lz)
        parts.append(mesh(f"Vent{i}", (px, floor + 0.7, pz), (2.6, 1.4, 2.0), (0.6, 0.62, 0.64),
                          rot=(0, yaw, 0)))
    px, pz = at(-9, -22)
    parts.append(mesh("Tank", (px, floor + 3.2, pz), (4, 1.8, 4), (0.45, 0.36, 0.28), "cylinder"))
    px, pz = at(9, -26)
    parts.append(mesh("Mast", (px, floor + 6, pz), (0.2, 6, 0.2), (0.7, 0.7, 0.72), "cylinder"))
    parts.append(mesh("MastLight", (px, floor + 12.1, pz), (0.5, 0.5, 0.5), (1, 0.2, 0.15),
                      "sphere", emission=(0.9, 0.1, 0.05) if night else None))
    if night:
        px, pz = at(-4, -6)
        parts.append(mesh("RoofLamp", (px, floor + 2.6, pz), (0.4, 0.4, 0.4), (1, 0.9, 0.7),
                          "sphere", emission=(1, 0.85, 0.6)))
        parts.append(light("RoofLight", (px, floor + 2.4, pz), "Point", 1.4, (1, 0.85, 0.6),
                           rng=18))
    return group(name, parts)


def city_grid(prefix, cells, pitch, street_w, eyes, rays, rng, night, downtown, twins=0.5):
    """Blocks, parks, streets and cars over the grid cells (lower-left corners)."""
    blocks, parks = [], []
    inner = pitch - street_w
    for (gx, gz) in cells:
        cx, cz = gx + street_w / 2 + inner / 2, gz + street_w / 2 + inner / 2
        dist = math.hypot(cx - downtown[0], cz - downtown[1])
        tall = max(0.0, 1 - dist / 900)
        placed = []
        if rng.random() >= twins:  # one big building
            spots = [(cx, cz, inner - 14, inner - 14)]
        else:  # two slimmer ones
            spots = [(cx - inner / 4, cz, inner / 2 - 8, inner - 14),
                     (cx + inner / 4, cz, inner / 2 - 8, inner - 14)]
        for j, (x, z, w, d) in enumerate(spots):
            w, d = w * rng.uniform(0.75, 1), d * rng.uniform(0.75, 1)
            want = 3 if tall > 0.5 and rng.random() < tall else rng.choice((0, 1, 1, 2, 2, 3))
            for rows in sorted({r for r in ROWS[:want + 1]}, reverse=True):
                cand = building(f"{prefix}{len(blocks)}", x, z, w, d, rows, STREET, eyes, rng, night)
                if keep_clear([cand], rays):
                    blocks.append(cand)
                    placed.append(j)
                    break
        if not placed:
            park = [mesh("Lawn", (cx, STREET + 0.04, cz), (inner / 10, 1, inner / 10),
                         (0.16, 0.24, 0.13) if night else (0.4, 0.58, 0.27), "plane", texture="grass")]
            for t in range(1 if night else 2):
                cand = tree(f"Tree{t}", cx + rng.uniform(-inner / 3, inner / 3),
                            cz + rng.uniform(-inner / 3, inner / 3), rng, y=STREET, kind="broad")
                if keep_clear([cand], rays):
                    park.append(cand)
            parks.append(group(f"Park{len(parks)}", park))
    return blocks, parks


def streets_of(cells, pitch, street_w, night, max_len=480):
    """One strip per grid line and run of cells, cut into pieces short enough for clear dashes."""
    out = []
    xs = sorted({c[0] for c in cells} | {c[0] + pitch for c in cells})
    zs = sorted({c[1] for c in cells} | {c[1] + pitch for c in cells})
    for axis, lines in (("x", xs), ("z", zs)):
        for line in lines:
            cover = sorted({(c[1] if axis == "x" else c[0]) for c in cells
                            if (c[0] if axis == "x" else c[1]) in (line, line - pitch)})
            if not cover:
                continue
            lo, hi = cover[0], cover[-1] + pitch
            n = max(1, math.ceil((hi - lo) / max_len))
            for i in range(n):
                a, b = lo + (hi - lo) * i / n, lo + (hi - lo) * (i + 1) / n
                c = line + street_w / 2
                if axis == "x":
                    out.append(street(f"Avenue{len(out)}", c, a, c, b, street_w, night))
                else:
                    out.append(street(f"Street{len(out)}", a, c, b, c, street_w, night))
    return out


def lamps_and_cars(cells, pitch, street_w, eyes, rays, rng, night, lamp_count, car_count, lit_per_eye):
    lamps, cars = [], []
    spots = []
    for (gx, gz) in cells:
        for t in (0.25, 0.75):
            spots.append((gx + street_w - 1, gz + street_w + t * (pitch - street_w), -90))
            spots.append((gx + street_w + t * (pitch - street_w), gz + street_w - 1, 180))
    # Nearest to a firing position first: those are the lamps a player looks at.
    spots.sort(key=lambda s: min(math.hypot(s[0] - e[0], s[1] - e[2]) for e in eyes))
    lit_left = {i: lit_per_eye for i in range(len(eyes))}
    for x, z, facing in spots:
        if len(lamps) == lamp_count:
            break
        near = min(range(len(eyes)), key=lambda i: math.hypot(x - eyes[i][0], z - eyes[i][2]))
        lit = night and lit_left[near] > 0
        cand = lamp(f"Lamp{len(lamps)}", x, z, facing, night, lit)
        if keep_clear([cand], rays):
            lamps.append(cand)
            if lit:
                lit_left[near] -= 1
    for _ in range(car_count * 5):
        if len(cars) == car_count:
            break
        gx, gz = rng.choice(cells)
        lane = rng.choice((-6, -2, 2, 6))
        if rng.random() < 0.5:
            x, z, yaw = gx + street_w / 2 + lane, gz + rng.uniform(0, pitch), 0 if lane > 0 else 180
        else:
            x, z, yaw = gx + rng.uniform(0, pitch), gz + street_w / 2 + lane, 90 if lane > 0 else -90
        if min(math.hypot(x - e[0], z - e[2]) for e in eyes) > 500:
            continue
        cand = car(f"Car{len(cars)}", x, z, yaw, rng)
        if keep_clear([cand], rays):
            cars.append(cand)
    return lamps, cars


def city_day(rays):
    rng = random.Random(21)
    eye = (0.0, 1.6, 0.0)
    pitch, street_w = 120, 20
    cells = [(x, z) for x in range(-610, 600, pitch) for z in range(-310, 850, pitch)
             if not (-40 < x + pitch and x < 40 and -60 < z + pitch and z < 10)]
    cells = [c for c in cells if math.hypot(c[0] + pitch / 2, c[1] + pitch / 2) < 640]
    blocks, parks = city_grid("Block", cells, pitch, street_w, [eye], rays, rng, False, (0, 560))
    lamps, cars = lamps_and_cars(cells, pitch, street_w, [eye], rays, rng, False, 16, 18, 0)
    sun = light("Sun", (0, 80, 0), "Directional", 1.0, (1.0, 0.97, 0.9), rot=(45, -35, 0))
    ground = [mesh("Pavement", (0, STREET - 0.02, 250), (200, 1, 200), (0.58, 0.58, 0.56),
                   "plane")] + streets_of(cells, pitch, street_w, False)
    return {"name": "city-day", "children": [
        sun, rooftop("Rooftop", eye, 0, False, rng), group("Ground", ground),
        group("Blocks", blocks), group("Parks", parks), group("Lamps", lamps),
        group("Cars", cars)]}


# The night firing positions (the eye) and the way each faces.
NIGHT_EYES = [((-1011, 4.1, 388), 0), ((-1353.2, 4.1, 1655.8), 90), ((-840, 89, 1263), -90),
              ((-1015, 12, 1231), -90), ((-1044, 10, 1837.3), -90)]


def city_night(rays):
    rng = random.Random(33)
    eyes = [e for e, _ in NIGHT_EYES]
    pitch, street_w = 120, 20
    cells = []
    for x in range(-1690, -560, pitch):
        for z in range(130, 2220, pitch):
            c = (x + pitch / 2, z + pitch / 2)
            if min(math.hypot(c[0] - e[0], c[1] - e[2]) for e in eyes) < 330:
                cells.append((x, z))
    roofs = []
    for i, (eye, yaw) in enumerate(NIGHT_EYES):
        # The last rooftop carries both of its firing positions, 25 m apart across the view.
        roofs.append(rooftop(f"Rooftop{i}", eye, yaw, True, rng, width=62 if i == 4 else 30))
    taken = []
    for eye, yaw in NIGHT_EYES:
        taken += [c for c in cells if abs(c[0] + pitch / 2 - eye[0]) < pitch * 0.75 and
                  abs(c[1] + pitch / 2 - eye[2]) < pitch * 0.75]
    free = [c for c in cells if c not in taken]
    blocks, parks = city_grid("Block", free, pitch, street_w, eyes, rays, rng, True, (-1250, 1400),
                              twins=0.1)
    lamps, _ = lamps_and_cars(cells, pitch, street_w, eyes, rays, rng, True, 26, 0, 2)
    moon = light("Moonlight", (0, 200, 0), "Directional", 0.3, (0.62, 0.68, 0.9),
                 rot=(35, 150, 0))
    ground = [mesh("Pavement", (-1120, STREET - 0.02, 1180), (140, 1, 230), (0.09, 0.09, 0.1),
                   "plane")] + streets_of(cells, pitch, street_w, True)
    return {"name": "city-night", "children": [
        moon, group("Rooftops", roofs), group("Ground", ground), group("Blocks", blocks),
        group("Parks", parks), group("Lamps", lamps)]}
