#!/usr/bin/env python3
"""Writes the scenery templates of the level scenes and the menu to assets/templates/env/, and the
building textures to assets/textures/.

Each level scene's firing positions and targets are read from its level groups, and no drawn
object is kept where it would stand between a firing position and its target area (a fan of rays
over the targets' angles with a margin, plus the rays to every target). The scenery carries no
colliders, so it never takes part in a shot; keeping the fan clear is for the player's eye.
The output is repeatable (fixed seeds).
Usage: python3 scripts/scenery/make_scenery.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import city  # noqa: E402
import nature  # noqa: E402
from common import (check_clear, fire_rays, firing_positions, with_scene_colliders,  # noqa: E402
                    write_template)


def rays_of(scene_file):
    rays = []
    for (eye, yaw), targets in firing_positions(scene_file).items():
        r, fan = fire_rays(eye, yaw, targets)
        print(f"{scene_file}: firing position {eye} facing {yaw}: {len(targets)} targets, "
              "fan h {:.1f}..{:.1f} v {:.1f}..{:.1f} reach {:.0f}".format(*fan))
        rays += r
    return rays


def main():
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
