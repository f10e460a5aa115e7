"""Shared pieces of the scenery generator: scene objects as plain dicts, rotations in the game's
convention, the firing positions and target area read from the level scenes, the line-of-fire
test, and a small PNG writer (no imaging library is needed).
"""
import glob
import json
import math
import os
import re
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def r3(v):
    return [round(float(x), 3) for x in v]


def mesh(name, pos, scale, color, mesh_name="cube", rot=(0, 0, 0), texture="", emission=None,
         alpha=1.0):
    """One drawn object; `blocks` marks what the line-of-fire test must see."""
    fields = {"mesh": mesh_name, "color": r3(color) + ([round(alpha, 3)] if alpha < 1 else [])}
    if texture:
        fields["texture"] = texture
    if emission:
        fields["emission"] = r3(emission)
    obj = {"name": name, "position": r3(pos)}
    if any(abs(a) > 1e-6 for a in rot):
        obj["rotation"] = r3(rot)
    obj["scale"] = r3(scale)
    obj["components"] = [{"type": "MeshRenderer", "fields": fields}]
    return obj


def light(name, pos, kind, intensity, color, rng=10.0, rot=(0, 0, 0)):
    obj = {"name": name, "position": r3(pos)}
    if any(abs(a) > 1e-6 for a in rot):
        obj["rotation"] = r3(rot)
    fields = {"type": kind, "intensity": intensity, "color": r3(color)}
    if kind != "Directional":
        fields["range"] = rng
    obj["components"] = [{"type": "Light", "fields": fields}]
    return obj


def group(name, children):
    return {"name": name, "children": children}


# --- rotations: Euler (x, y, z) in degrees, z applied first, then x, then y -----------------------

def rotate(v, rot):
    x, y, z = v
    ax, ay, az = (math.radians(a) for a in rot)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return (x, y, z)


# Half extents of each mesh at scale 1 (the plane is 10 x 10, flat; the quad 1 x 1, flat).
HALF = {"cube": (0.5, 0.5, 0.5), "sphere": (0.5, 0.5, 0.5), "cylinder": (0.5, 1.0, 0.5),
        "capsule": (0.5, 1.0, 0.5), "plane": (5.0, 0.01, 5.0), "quad": (0.5, 0.5, 0.01)}


def boxes_of(objects, out=None):
    """(centre, axes, half extents, path) of every drawn object in a flat tree at the origin."""
    out = [] if out is None else out
    for o in objects:
        comps = o.get("components", [])
        for c in comps:
            if c["type"] != "MeshRenderer":
                continue
            h = HALF[c["fields"]["mesh"]]
            s = o.get("scale", [1, 1, 1])
            rot = o.get("rotation", [0, 0, 0])
            axes = [rotate(a, rot) for a in ((1, 0, 0), (0, 1, 0), (0, 0, 1))]
            out.append((tuple(o["position"]), axes, [abs(h[i] * s[i]) for i in range(3)],
                        o["name"]))
        boxes_of(o.get("children", []), out)
    return out


def segment_hits_box(p, d, length, box):
    """Slab test of the segment p + t d (t in 0..length, d unit) against an oriented box."""
    centre, axes, half, _ = box
    rel = [centre[i] - p[i] for i in range(3)]
    lo, hi = 0.0, length
    for a, h in zip(axes, half):
        e = sum(rel[i] * a[i] for i in range(3))
        f = sum(d[i] * a[i] for i in range(3))
        if abs(f) > 1e-9:
            t1, t2 = (e + h) / f, (e - h) / f
            if t1 > t2:
                t1, t2 = t2, t1
            lo, hi = max(lo, t1), min(hi, t2)
            if lo > hi:
                return False
        elif abs(e) > h:
            return False
    return True


# --- firing positions and target area --------------------------------------------------------------

def load_json(path):
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r"(?m)^\s*//.*$", "", text)
    return json.loads(text)


def firing_positions(scene_file):
    """{(position, yaw): [target points in the world]} from a level scene's level groups."""
    scene = load_json(os.path.join(ASSETS, "scenes", scene_file))
    levels = next(o for o in scene["objects"] if o["name"] == "Levels")
    out = {}
    for lv in levels["children"]:
        pos = tuple(lv.get("position", [0, 0, 0]))
        rot = tuple(lv.get("rotation", [0, 0, 0]))
        tpl = load_json(os.path.join(ASSETS, "templates", lv["template"] + ".json"))
        pts = out.setdefault((pos, rot[1]), [])
        for t in tpl.get("children", []):
            if "position" not in t:  # a spawner: what it spawns appears at its spots, listed too
                continue
            local = rotate(t["position"], rot)
            pts.append(tuple(pos[i] + local[i] for i in range(3)))
    return out


def fire_rays(eye, yaw, targets, margin_deg=3.0, step_deg=1.5):
    """Rays that cover the target area seen from `eye`: a fan over the targets' angles with a margin,
    each as long as the farthest target plus 30 m, and the rays to each target and around it."""
    def angles(t):
        d = [t[i] - eye[i] for i in range(3)]
        fwd = rotate(d, (0, -yaw, 0))
        hd = math.hypot(fwd[0], fwd[2])
        return math.degrees(math.atan2(fwd[0], fwd[2])), math.degrees(math.atan2(fwd[1], hd)), hd
    a = [angles(t) for t in targets]
    h0, h1 = min(x[0] for x in a) - margin_deg, max(x[0] for x in a) + margin_deg
    v0, v1 = min(x[1] for x in a) - margin_deg, max(x[1] for x in a) + margin_deg
    floor = min(t[1] for t in targets) - 4
    rays = []
    h = h0
    while h <= h1 + 1e-6:
        # Each direction reaches a little past the farthest target near it, so a building right
        # behind the last targets does not count as standing in front of them.
        reach = max(x[2] for x in a if abs(x[0] - h) <= 8 + margin_deg) + 10 if any(
            abs(x[0] - h) <= 8 + margin_deg for x in a) else max(x[2] for x in a)
        v = v0
        while v <= v1 + 1e-6:
            hr, vr = math.radians(h + yaw), math.radians(v)
            d = (math.sin(hr) * math.cos(vr), math.sin(vr), math.cos(hr) * math.cos(vr))
            n = reach / max(math.cos(vr), 0.5)
            if d[1] < 0:  # the area ends a little under its lowest target
                n = min(n, (eye[1] - floor) / -d[1])
            rays.append((eye, d, n, True))
            v += step_deg
        h += step_deg
    for t in targets:
        for off in ((0, 0, 0), (2, 0, 0), (-2, 0, 0), (0, 2, 0), (0, -2, 0)):
            q = [t[i] + off[i] for i in range(3)]
            d = [q[i] - eye[i] for i in range(3)]
            n = math.sqrt(sum(x * x for x in d))
            rays.append((eye, [x / n for x in d], n, False))
    return rays, (h0, h1, v0, v1, max(x[2] for x in a) + 10)


def lies_flat(box):
    """Ground, streets, lawns and light pools: they lie under the targets, so only the rays to the
    targets themselves can meet them, not the fan's edges."""
    _, axes, half, _ = box
    i = min(range(3), key=lambda k: half[k])
    return half[i] < 0.05 and abs(axes[i][1]) > 0.9


def blocked(box, rays):
    centre, _, half, _ = box
    radius = math.sqrt(sum(h * h for h in half))
    flat = lies_flat(box)
    for p, d, n, fan in rays:
        if fan and flat:
            continue
        rel = [centre[i] - p[i] for i in range(3)]
        t = sum(rel[i] * d[i] for i in range(3))
        if t < -radius or t > n + radius:
            continue
        closest = sum((rel[i] - t * d[i]) ** 2 for i in range(3))
        if closest > radius * radius:
            continue
        if segment_hits_box(p, d, n, box):
            return True
    return False


def keep_clear(objects, rays):
    """The objects (each a drawn object or a group of them) that no ray of the line of fire meets."""
    kept = []
    for o in objects:
        if not any(blocked(b, rays) for b in boxes_of([o])):
            kept.append(o)
    return kept


def check_clear(objects, rays, label):
    bad = [f"{b[3]} at {tuple(round(v) for v in b[0])}" for b in boxes_of(objects)
           if blocked(b, rays)]
    if bad:
        print(f"{label}: in the line of fire: {', '.join(bad[:12])}")
    return not bad


# --- output ----------------------------------------------------------------------------------------

def count_drawn(objects):
    return len(boxes_of(objects))


# Colliders in the shape of each solid mesh (the generated meshes' own sizes: cube 1, sphere 1
# across, cylinder and capsule 1 across and 2 tall, plane 10 x 10), so a bullet that misses meets
# the scenery and leaves its mark there. Tagged "scene" on layer 0, which the bullet sweeps.
# Window quads and see-through glows are decoration on solid objects and get none. A plane's box
# hangs 0.2 below its surface: a thinner box is smaller than the physics library's collision
# margin and its ray tests go wrong.
SCENE_COLLIDERS = {
    "cube": {"type": "BoxCollider"},
    "sphere": {"type": "SphereCollider"},
    "cylinder": {"type": "BoxCollider", "fields": {"size": [1, 2, 1]}},
    "capsule": {"type": "CapsuleCollider"},
    "plane": {"type": "BoxCollider", "fields": {"size": [10, 0.2, 10], "center": [0, -0.1, 0]}},
}


def with_scene_colliders(obj, skip=()):
    """`skip`: names of objects left without one (see the open ground's bank)."""
    if obj.get("name") in skip:
        return obj
    for comp in list(obj.get("components", [])):
        if comp["type"] != "MeshRenderer":
            continue
        fields = comp["fields"]
        collider = SCENE_COLLIDERS.get(fields.get("mesh"))
        if collider and len(fields.get("color", [])) < 4:
            obj["tag"] = "scene"
            obj["components"] = obj["components"] + [json.loads(json.dumps(collider))]
    for child in obj.get("children", []):
        with_scene_colliders(child, skip)
    return obj


def write_template(name, root, header):
    path = os.path.join(ASSETS, "templates", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join("// " + line + "\n" for line in header))
        f.write("// Made by scripts/scenery/make_scenery.py; edit the script, not this file.\n")
        f.write(dump(root, 0) + "\n")
    parts = ", ".join(f"{c['name']} {count_drawn([c])}" for c in root["children"])
    print(f"{path}: {count_drawn([root])} drawn objects ({parts})")


def dump(obj, depth):
    """Objects one per line, groups spread out, so diffs of the generated files stay readable."""
    pad = "  " * depth
    if "children" not in obj:
        return pad + json.dumps(obj, separators=(", ", ": "))
    head = {k: v for k, v in obj.items() if k != "children"}
    inner = json.dumps(head, separators=(", ", ": "))[1:-1]
    kids = ",\n".join(dump(c, depth + 1) for c in obj["children"])
    return f"{pad}{{{inner}, \"children\": [\n{kids}\n{pad}]}}"


def write_png(name, width, height, pixel):
    """assets/textures/<name>.png from pixel(x, y) -> (r, g, b, a) in 0..1, rows top to bottom."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(max(0, min(255, int(c * 255 + 0.5))) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    path = os.path.join(ASSETS, "textures", name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)
