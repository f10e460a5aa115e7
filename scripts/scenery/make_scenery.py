#!/usr/bin/env python3
"""Writes the scenery templates of the level scenes and the menu to assets/templates/env/, and the
building textures to assets/textures/.

Each level scene's firing positions and targets are read from its level groups, and no drawn
object is kept where it would stand between a firing position and its target area (a fan of rays
over the targets' angles with a margin, plus the rays to every target). The scenery carries no
colliders, so it never takes part in a shot; keeping the fan clear is for the player's eye.
The output is repeatable (fixed seeds), but it follows the level scenes: once their targets move,
a rerun places the scenery anew (the city by night has changed so since it was written).
Usage: python3 scripts/scenery/make_scenery.py [--check]
  --check  writes nothing: checks that the shipped templates keep clear of the level scenes'
           current lines of fire (exit status 1 when something stands in one)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import city  # noqa: E402
import nature  # noqa: E402
from common import (ASSETS, check_clear, fire_rays, firing_positions, load_json,  # noqa: E402
                    with_scene_colliders, write_template)


def rays_of(scene_file):
    rays = []
    for (eye, yaw), targets in firing_positions(scene_file).items():
        r, fan = fire_rays(eye, yaw, targets)
        print(f"{scene_file}: firing position {eye} facing {yaw}: {len(targets)} targets, "
              "fan h {:.1f}..{:.1f} v {:.1f}..{:.1f} reach {:.0f}".format(*fan))
        rays += r
    return rays


# Each generated template and the level scene whose lines of fire it keeps clear.
SHIPPED = [("env/open-ground", "2-moving-targets.json"), ("env/city-day", "4-city-targets.json"),
           ("env/city-night", "5-city-night.json")]


def check_shipped():
    ok = True
    for template, scene in SHIPPED:
        tpl = load_json(os.path.join(ASSETS, "templates", template + ".json"))
        clear = check_clear([tpl], rays_of(scene), template)
        print(f"{template}: {'clear of' if clear else 'IN'} the lines of fire of {scene}")
        ok &= clear
    return 0 if ok else 1


def main():
    if sys.argv[1:] == ["--check"]:
        return check_shipped()
    if sys.argv[1:]:
        print(__doc__)
        return 2
    ok = True
    rays = rays_of("2-moving-targets.json")
    env = nature.open_ground(rays)
    ok &= check_clear([env], rays, "open-ground")
    # The bank just below the firing point gets no collider: the physics library reports the
    # long, steep strip about a metre above where it lies, across the line to some low targets.
    write_template("env/open-ground", with_scene_colliders(env, skip={"Bank"}), [
        "The open-ground range: a meadow on a ridge with the firing point, a slope into a valley",
        "where the targets hang, hills, pines and distant mountains, and the sun. Solid things carry",
        "colliders tagged \"scene\", where a missed bullet leaves its mark."])

    write_template("env/menu-backdrop", nature.menu_backdrop(), [
        "The main menu's backdrop: a sunny meadow with pines, a fence and a board on its stand."])

    city.write_textures()
    rays = rays_of("4-city-targets.json")
    env = city.city_day(rays)
    ok &= check_clear([env], rays, "city-day")
    write_template("env/city-day", with_scene_colliders(env), [
        "The city by day: the player on a rooftop above a grid of streets with lane marks, towers",
        "with windows, parks, cars and street lamps, and the sun. Solid things carry colliders",
        "tagged \"scene\", where a missed bullet leaves its mark."])

    rays = rays_of("5-city-night.json")
    env = city.city_night(rays)
    ok &= check_clear([env], rays, "city-night")
    write_template("env/city-night", with_scene_colliders(env), [
        "The city by night: the rooftops of the night firing positions, dark towers with lit",
        "windows, street lamps with their light pools, lamp lights near the firing positions and a",
        "dim moonlight (the light the dimmer colours). Solid things carry colliders tagged",
        "\"scene\", where a missed bullet leaves its mark."])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
