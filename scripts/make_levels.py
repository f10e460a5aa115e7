#!/usr/bin/env python3
"""Writes the 80 level groups (assets/templates/levels/ground-NN.json and city-NN.json).

The targets of each level (template, position, rotation, scale) are kept in levels/targets.json;
this script adds what makes the levels harder as they go on: sliding and rising boards, spinning
and swinging targets, path walkers, board, bottle and balloon spawners, and the nested shape that
levels 13, 31 and 36 need (see docs/level-design.md). Run it from anywhere:

    python3 scripts/make_levels.py

It is deterministic: the same input always gives the same files.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "templates", "levels")

# Levels whose hit targets are hidden after a scoring hit (the level table's destroy flag). In them
# a motion sits on the target itself (or, nested, on its stand), never on a wrapper around it: the
# continue after a failure shows the targets again, not what lies inside a wrapper.
DESTROY = {"ground": {9, 12, 13, 20, 21, 24, 25, 31, 36}, "city": {31, 40}}
# Levels whose continue shows child 1 of child 0 of each target again.
NESTED = {13, 31, 36}

PLAN = {
    9: "slide-half", 10: "slide", 11: "slide", 12: "rise", 13: "still", 14: "rise",
    15: "riseping", 16: "slide+rise", 17: "spin", 18: "spin", 19: "swing", 20: "slide",
    21: "rise", 22: "swing", 23: "swing", 24: "slide+rise", 25: "slide", 26: "walk",
    27: "walk", 28: "walk", 29: "balloons:flymanager", 30: "boards:boardspawn", 31: "slide",
    32: "loop", 33: "boards:flyingboards", 34: "boards:boardspawn", 35: "bottles", 36: "rise",
    37: "boards:flyingboards", 38: "bottles", 39: "balloons:LevelShift", 40: "slide+rise",
}

DESCRIPTION = {
    "still": "", "slide-half": "every other target slides", "slide": "the targets slide",
    "rise": "the targets rise and sink", "riseping": "the targets rise and sink",
    "slide+rise": "targets slide and rise", "spin": "targets spin", "swing": "targets swing",
    "walk": "targets walk their paths", "loop": "targets circle their paths",
    "balloons:flymanager": "balloons", "balloons:LevelShift": "balloons",
    "boards:boardspawn": "boards come up one at a time",
    "boards:flyingboards": "flying boards come up one at a time", "bottles": "bottles",
}

BALLOON_POINTS = [(-14, 3.0, 66), (-6, 6.0, 70), (3, 2.5, 64), (11, 5.0, 68), (18, 3.5, 65)]


def r2(v):
    return round(v, 2)


def amplitude(target, share):
    return max(2, round(target["position"][2] * share))


def glide_x(t, level):
    x0 = round(t["position"][0])
    a = amplitude(t, 0.03)
    return {"type": "glidemovment", "fields": {
        "startposition": x0 - a, "middleposition1": x0, "endposition": x0 + a,
        "middleposition2": x0, "timevalue": r2(max(1.2, 3.0 - level * 0.04))}}


def glide_y(t, level):
    y0 = round(t["position"][1])
    a = amplitude(t, 0.02)
    return {"type": "glideupanddown", "fields": {
        "startposition": y0, "middleposition1": y0 + a, "endposition": y0 + 2 * a,
        "middleposition2": y0 + a, "timevalue": r2(max(1.0, 2.5 - level * 0.03))}}


def rise_ping(t, level):
    return {"type": "glidemoveup", "fields": {
        "destpoint": r2(t["position"][1] + amplitude(t, 0.025)), "time": 2.0}}


def motions(kind, t, i, level):
    out = []
    # One move tween at a time: a second one on the object would stop the first.
    if kind == "slide" or (kind in ("slide-half", "slide+rise") and i % 2 == 0):
        out.append(glide_x(t, level))
    if kind == "rise" or (kind == "slide+rise" and i % 2 == 1):
        out.append(glide_y(t, level))
    if kind == "riseping":
        out.append(rise_ping(t, level))
    if kind == "spin":
        shape = t["template"].split("/")[1]
        if shape == "heart":
            out.append({"type": "rotate"})
        elif shape == "dummy":
            out.append({"type": "straightrotation", "fields": {"speed": 1.5}})
        else:
            out.append({"type": "glidemove"})
    return out


def target_node(t, kind, i, level, nested):
    comps = motions(kind, t, i, level)
    if not nested:
        node = dict(t)
        if comps:
            node["components"] = comps
        return [node]
    # The hidden part is child 1 of child 0: the target's stand holds a base and the face.
    stand = {"name": "Stand", "children": [
        {"name": "Base", "position": [0, -3.2, 0.3], "scale": [1.4, 0.4, 0.6],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "cube",
                                                          "color": [0.4, 0.3, 0.2]}}]},
        {"name": "Face", "template": t["template"]}]}
    if comps:
        # The stand glides in the target's frame: its stops are relative to the target.
        for c in comps:
            f = c["fields"]
            for k in ("startposition", "middleposition1", "endposition", "middleposition2"):
                if k in f:
                    f[k] -= round(t["position"][0 if c["type"] == "glidemovment" else 1])
        stand["components"] = comps
    return [{"name": t["name"], "position": t["position"], "rotation": t["rotation"],
             "scale": t["scale"], "children": [stand]}]


def swing_node(t, i):
    s = t["scale"][0]
    length = r2(9 * s)
    return [{"name": "Swing%d" % (i + 1),
             "position": [t["position"][0], r2(t["position"][1] + length), t["position"][2]],
             "rotation": t["rotation"],
             "components": [{"type": "MovePendulum", "fields": {"speed": 1.5 + 0.2 * (i % 3),
                                                                 "angle": 16}}],
             "children": [
                 {"name": "Rope", "position": [0, r2(-length / 2), 0.05],
                  "scale": [0.05, r2(length), 0.05],
                  "components": [{"type": "MeshRenderer", "fields": {"mesh": "cube",
                                                                   "color": [0.3, 0.25, 0.2]}}]},
                 dict(t, position=[0, -length, 0], rotation=[0, 0, 0])]}]


def path_nodes(t, i, level, loop):
    x, y, z = t["position"]
    dx = r2(max(3.0, z * 0.05))
    dy = r2(max(1.5, z * 0.015))
    if loop:
        offsets = [(-dx, 0), (0, dy), (dx, 0), (0, -dy)]
    else:
        offsets = [(-dx, 0), (0, dy / 2), (dx, 0)]
    names = ["Path%d%s" % (i + 1, "ABCD"[k]) for k in range(len(offsets))]
    points = [{"name": n, "position": [r2(x + ox), r2(y + oy), z]}
              for n, (ox, oy) in zip(names, offsets)]
    speed = r2(3 + level * 0.1)
    comp = ({"type": "pathmoveloop", "fields": {"path": ["./" + n for n in names], "speed": speed}}
            if loop else
            {"type": "pathmove", "fields": {"path": ["./" + n for n in names], "speed": speed}})
    walker = {"name": "Walker%d" % (i + 1), "position": points[0]["position"],
              "components": [comp], "children": [dict(t, position=[0, 0, 0])]}
    return points + [walker]


def spawner_nodes(kind, targets, level):
    # Bottles are smaller than boards: their crates stand at half the targets' range, in the same
    # directions, so they read in the window.
    near = 0.5 if kind == "bottles" else 1.0
    spots = [{"name": "Spot%d" % k, "position": [r2(v * near) for v in t["position"]],
              "rotation": t["rotation"]}
             for k, t in enumerate(targets)]
    refs = ["./" + s["name"] for s in spots]
    pool = list(range(1, len(spots)))
    if kind.startswith("boards:"):
        cls = kind.split(":")[1]
        board = "targets/flying-board" if cls == "flyingboards" else "targets/board"
        comp = {"type": cls, "fields": {"board": {"template": board}, "positions": refs,
                                        "boardindex": pool}}
    else:
        comp = {"type": "SpawnManager", "fields": {
            "spawns": refs, "bottles": [{"template": "targets/bottle"}, {"template": "targets/jar"}],
            "bottleIndex": pool, "timerspeed": 1}}
    return spots + [{"name": "Spawner", "components": [comp]}]


def balloon_nodes(kind):
    cls = kind.split(":")[1]
    spots = [{"name": "Spot%d" % k, "position": [x, y, z]}
             for k, (x, y, z) in enumerate(BALLOON_POINTS)]
    return spots + [{"name": "Spawner", "components": [{"type": cls, "fields": {
        "spawnpoints": ["./" + s["name"] for s in spots],
        "bottles": [{"template": "targets/balloon"}]}}]}]


def level_children(env, level, targets):
    kind = PLAN.get(level, "still")
    nested = level in NESTED
    destroy = level in DESTROY[env]
    assert not (destroy and kind.split(":")[0] in ("swing", "walk", "loop", "boards", "bottles",
                                                   "balloons")), (env, level, kind)
    if kind.startswith("boards:") or kind == "bottles":
        return kind, spawner_nodes(kind, targets, level)
    if kind.startswith("balloons:"):
        return kind, balloon_nodes(kind)
    out = []
    for i, t in enumerate(targets):
        if kind == "swing":
            out += swing_node(t, i)
        elif kind in ("walk", "loop"):
            out += path_nodes(t, i, level, kind == "loop")
        else:
            out += target_node(t, kind, i, level, nested)
    return kind, out


def write(env, key, entry):
    level = int(key.split("-")[1])
    kind, children = level_children(env, level, entry["targets"])
    comment = entry["comment"]
    extra = DESCRIPTION[kind]
    if extra:
        comment = comment.rstrip(".") + "; " + extra + "."
    lines = ["// " + comment,
             "// Positions are from the firing position, the level group's root; +z is the view "
             "at the start.",
             "// Written by scripts/make_levels.py from scripts/levels/targets.json.",
             '{"name": "%s", "children": [' % entry["name"]]
    lines.append(",\n".join("    " + json.dumps(c) for c in children))
    lines.append("]}")
    with open(os.path.join(OUT, key + ".json"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    with open(os.path.join(HERE, "levels", "targets.json")) as f:
        base = json.load(f)
    for key, entry in base.items():
        write(key.split("-")[0], key, entry)


if __name__ == "__main__":
    main()
