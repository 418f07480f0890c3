#!/usr/bin/env python3
"""Writes data/ambient/areas.json: an area over each block round the plaza, whose street life (benches and
people on its pavements) comes out the first time the player walks up to the block.

    python3 tools/ambientgen.py

The blocks are read from data/city/buildings.json, so the areas follow the city when it is made again.
The output is generated: edit this tool, not the file.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
STREETS = [-525, -425, -325, -225, -125, 125, 225, 325, 425, 525]
HALF = 10          # half a street's width: the block's land starts this far from the street's centre line
REACH = 8          # the area reaches this far over the pavements and into the street
RING = (-225, -125, 125)  # the blocks next to the plaza, by the streets at their south-west corner


def r(v):
    return round(v, 2)


def block_names():
    with open(os.path.join(ROOT, "city", "buildings.json")) as f:
        blocks = json.load(f)["objects"][0]["children"]
    return [b["name"] for b in blocks]


def area(x0, z0):
    x1 = STREETS[STREETS.index(x0) + 1]
    z1 = STREETS[STREETS.index(z0) + 1]
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, d = x1 - x0 - 2 * HALF + 2 * REACH, z1 - z0 - 2 * HALF + 2 * REACH
    key = "area%s%d%s%d" % ("W" if x0 < 0 else "E", abs(x0), "S" if z0 < 0 else "N", abs(z0))
    # On the pavement along each side, 1.5 m in from the kerb: a bench and someone standing by it.
    kerb_x, kerb_z = (x1 - x0) / 2 - HALF + 1.5, (z1 - z0) / 2 - HALF + 1.5
    sides = [(0, -kerb_z, 0), (0, kerb_z, 0), (-kerb_x, 0, 90), (kerb_x, 0, 90)]
    life, humans = [], []
    for i, (sx, sz, yaw) in enumerate(sides):
        life.append({"name": "Bench", "position": [r(sx), 0.4, r(sz)], "rotation": [0, yaw, 0],
                     "scale": [2, 0.8, 0.6], "components": [{"type": "Renderer", "material": {"name": "bench"}}]})
        person = key + "Person%d" % (i + 1)
        humans.append({"ref": person})
        life.append({"id": person, "name": "Passer-by", "position": [r(sx + (1.6 if yaw == 0 else 0)), 0,
                                                                    r(sz + (1.6 if yaw else 0))],
                     "components": [{"type": "Renderer", "material": {"name": "person"}}]})
    return {"id": key, "name": "Area", "tag": "AreaTrigger", "position": [r(cx), 0, r(cz)],
            "components": [
                {"type": "BoxCollider", "size": [r(w), 6, r(d)], "center": [0, 3, 0], "isTrigger": True},
                {"type": "AreaTrigger", "areaContent": {"ref": key + "Life"}, "humans": humans}],
            "children": [{"id": key + "Life", "name": "StreetLife", "active": False, "children": life}]}


def main():
    names = set(block_names())
    areas = [area(x0, z0) for x0 in RING for z0 in RING if "Block %d %d" % (x0, z0) in names]
    doc = {"objects": [{"id": "blockAreas", "name": "BlockAreas", "children": areas}]}
    with open(os.path.join(ROOT, "ambient", "areas.json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("data/ambient/areas.json: %d areas" % len(areas))


if __name__ == "__main__":
    main()
