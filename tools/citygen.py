#!/usr/bin/env python3
"""Generates the city of the play scene: data/city/*.json.

    python3 tools/citygen.py            # writes data/city/ with the default seed
    python3 tools/citygen.py --seed 7   # another city on the same street plan

The same seed always gives the same files (the random source is Python's own seeded generator, the output is
written in a fixed order with rounded numbers). The files are committed; hand edits go into
data/city/overrides.json or the play scene, never into these files. docs/city.md describes the plan.
"""

import argparse
import json
import os
import random

# The street plan: centre lines of the streets running north-south (x) and east-west (z). There is no street
# through the middle, so the plaza around the origin stays open.
STREETS = [-525, -425, -325, -225, -125, 125, 225, 325, 425, 525]
CARRIAGEWAY = 14.0  # two lanes each way
LANE_WIDTH = 3.5
PAVEMENT = 3.0
CORRIDOR = CARRIAGEWAY + 2 * PAVEMENT  # street and both pavements
HALF = CORRIDOR / 2
EDGE = STREETS[-1] + HALF + 10  # the city's outer edge

# Sites kept free of buildings: (x0, z0, x1, z1). docs/city.md lists the same rectangles.
PLAZA = (-125 + HALF, -125 + HALF, 125 - HALF, 125 - HALF)
SITES = {
    "Showroom": (85, 85, 115, 115),
    "ClothingShop": (-115, 85, -85, 115),
    "PoliceStation": (85, -115, 115, -85),
    "Helipad": (-20, -175, 20, -135),
    "Park": (-215, -215, -135, -135),
}
# Blocks kept for car parks (x0, z0 of the block's south-west street crossing).
CAR_PARKS = [(225, 125), (-325, 125), (125, -325), (-225, -325), (325, -225), (-425, 325)]
# Landmarks readable from above: (name, block south-west crossing).
LANDMARKS = [("Landmark Tower North", (-125, 325)), ("Landmark Tower East", (325, -125)),
             ("Landmark Stadium", (325, 325)), ("Landmark Mast", (-425, -425))]

CAR_SIZE = [1.8, 1.4, 4.2]
BIKE_SIZE = [0.7, 1.2, 2.0]


def r(value):
    """Rounded for stable, readable files."""
    return round(float(value), 2)


def vec(*values):
    return [r(v) for v in values]


def block_cells():
    """Every block between streets: (x0, z0, x1, z1) of the land inside the pavements."""
    lines = STREETS
    for ix in range(len(lines) - 1):
        for iz in range(len(lines) - 1):
            x0, x1 = lines[ix], lines[ix + 1]
            z0, z1 = lines[iz], lines[iz + 1]
            yield (x0, z0), (x0 + HALF, z0 + HALF, x1 - HALF, z1 - HALF)


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def surface(name, x0, z0, x1, z1, y=0.01):
    """A flat painted surface: drawn, no collider."""
    return {"name": name, "position": vec((x0 + x1) / 2, y, (z0 + z1) / 2), "scale": vec(x1 - x0, 0.02, z1 - z0),
            "components": [{"type": "Renderer", "material": {"name": name.lower()}}]}


def junction_id(x, z):
    """junctionE125N125: the junction of the streets at x = 125 and z = 125 (W and S for negative values)."""
    return "junction%s%d%s%d" % ("E" if x > 0 else "W", abs(x), "N" if z > 0 else "S", abs(z))


def streets():
    roads, pavements, crossings, markings = [], [], [], []
    lo, hi = STREETS[0] - HALF, STREETS[-1] + HALF
    for s in STREETS:
        # Each street is drawn in pieces between the crossings so crossings read as junctions.
        for i in range(len(STREETS) - 1):
            a, b = STREETS[i] + HALF, STREETS[i + 1] - HALF
            roads.append(surface("Road", s - CARRIAGEWAY / 2, a, s + CARRIAGEWAY / 2, b))
            roads.append(surface("Road", a, s - CARRIAGEWAY / 2, b, s + CARRIAGEWAY / 2))
            # The centre line between the two directions and the line between each direction's lanes.
            for offset, name, width in ((0, "Centre Line", 0.3), (-LANE_WIDTH, "Lane Line", 0.15),
                                        (LANE_WIDTH, "Lane Line", 0.15)):
                markings.append(surface(name, s + offset - width / 2, a, s + offset + width / 2, b, 0.03))
                markings.append(surface(name, a, s + offset - width / 2, b, s + offset + width / 2, 0.03))
            for side in (-1, 1):
                px = s + side * (CARRIAGEWAY / 2 + PAVEMENT / 2)
                pavements.append(surface("Pavement", px - PAVEMENT / 2, a, px + PAVEMENT / 2, b, 0.02))
                pavements.append(surface("Pavement", a, px - PAVEMENT / 2, b, px + PAVEMENT / 2, 0.02))
        for t in STREETS:
            crossing = surface("Road Junction", s - HALF, t - HALF, s + HALF, t + HALF)
            crossing["id"] = junction_id(s, t)
            crossings.append(crossing)
    plaza = surface("Plaza", *PLAZA, y=0.005)
    return {"objects": [{"id": "cityStreets", "name": "Streets", "children": [plaza] + roads + crossings + markings + pavements},
                        {"name": "CityEdge", "position": [0, 0, 0], "children": [
                            surface("Pavement", lo - 10, lo - 10, hi + 10, lo, 0.02),
                            surface("Pavement", lo - 10, hi, hi + 10, hi + 10, 0.02),
                            surface("Pavement", lo - 10, lo, lo, hi, 0.02),
                            surface("Pavement", hi, lo, hi + 10, hi, 0.02)]}]}


def building(name, cx, cz, w, d, h):
    return {"name": name, "tag": "Collider", "position": vec(cx, 0, cz), "components": [
        {"type": "BoxCollider", "size": vec(w, h, d), "center": vec(0, h / 2, 0)}]}


def buildings(rng):
    blocks = []
    reserved = list(SITES.values()) + [PLAZA]
    parks = {sw for sw in CAR_PARKS}
    landmarks = {sw: name for name, sw in LANDMARKS}
    for sw, cell in block_cells():
        x0, z0, x1, z1 = cell
        if overlaps(cell, PLAZA) or sw in parks:
            continue
        children = []
        if sw in landmarks:
            name = landmarks[sw]
            cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
            if "Stadium" in name:
                children.append(building(name, cx, cz, 64, 64, 18))
            elif "Mast" in name:
                children.append(building(name, cx, cz, 8, 8, 120))
            else:
                children.append(building(name, cx, cz, 30, 30, 160))
            blocks.append({"name": "Block %d %d" % sw, "children": children})
            continue
        # Lots of about 40 m along each side of the block, a building on each, set back from the pavement.
        nx = max(1, round((x1 - x0) / 40))
        nz = max(1, round((z1 - z0) / 40))
        lw, ld = (x1 - x0) / nx, (z1 - z0) / nz
        # Taller towards the middle of the city.
        centre = max(0.0, 1 - (abs((x0 + x1) / 2) + abs((z0 + z1) / 2)) / (2 * EDGE))
        for i in range(nx):
            for j in range(nz):
                lot = (x0 + i * lw, z0 + j * ld, x0 + (i + 1) * lw, z0 + (j + 1) * ld)
                if any(overlaps(lot, site) for site in reserved):
                    continue
                w = rng.uniform(0.6, 0.85) * lw
                d = rng.uniform(0.6, 0.85) * ld
                h = rng.uniform(8, 20) + centre * centre * rng.uniform(10, 70)
                cx = (lot[0] + lot[2]) / 2 + rng.uniform(-1, 1) * (lw - w) / 4
                cz = (lot[1] + lot[3]) / 2 + rng.uniform(-1, 1) * (ld - d) / 4
                children.append(building("Tower" if h > 50 else "Tall Building" if h > 25 else "Building",
                                         cx, cz, w, d, h))
        if children:
            blocks.append({"name": "Block %d %d" % sw, "children": children})
    return {"objects": [{"id": "cityBuildings", "name": "Buildings", "children": blocks}]}


def parked_car(prefix, x, z, yaw, police=False):
    """A drivable car standing parked: boarded through its door handle like the player's car."""
    name = prefix
    return {"id": prefix, "name": "PoliceCar" if police else "ParkedCar", "tag": "otherVehicle",
            "position": vec(x, 0.7, z), "rotation": vec(0, yaw, 0), "components": [
                {"type": "Rigidbody", "mass": 1400 if police else 1200},
                {"type": "BoxCollider", "size": CAR_SIZE},
                {"type": "TrafficDriver", "status": "EmptyOff", "carType": "Police" if police else "Plain"},
                {"type": "CarDrive"},
                {"type": "CarComponents", "handleTrigger": {"ref": name + "Handle"},
                 "door": {"ref": name + "Door"}, "sitPoint": {"ref": name + "Seat"}}],
            "children": [
                {"id": name + "Handle", "name": "Handle", "tag": "HandleTrigger", "position": [-1.3, -0.7, 0.4],
                 "components": [{"type": "BoxCollider", "size": [1.6, 2, 1.6], "center": [0, 1, 0],
                                 "isTrigger": True}]},
                {"id": name + "Door", "name": "Door", "position": [-0.9, 0, 0.8]},
                {"id": name + "Seat", "name": "Seat", "position": [-0.4, 0.2, 0.2]}]}


def parked_bike(prefix, x, z, yaw):
    """A drivable bike standing parked. Its frame (with the seat on it) leans about the ground line as it rides."""
    return {"id": prefix, "name": "ParkedBike", "tag": "otherVehicle", "position": vec(x, 0.6, z),
            "rotation": vec(0, yaw, 0), "components": [
                {"type": "Rigidbody", "mass": 200},
                {"type": "BoxCollider", "size": BIKE_SIZE},
                {"type": "TrafficDriver", "status": "EmptyOff"},
                {"type": "BikeDrive", "frame": {"ref": prefix + "Frame"}},
                {"type": "BikeComponents", "handleTrigger": {"ref": prefix + "Handle"},
                 "sitPoint": {"ref": prefix + "Seat"}, "cameraViewSetting": {"distance": 4.5, "height": 1.8}}],
            "children": [
                {"id": prefix + "Handle", "name": "Handle", "tag": "HandleTrigger", "position": [-0.9, -0.6, 0],
                 "components": [{"type": "BoxCollider", "size": [1.4, 2, 1.6], "center": [0, 1, 0],
                                 "isTrigger": True}]},
                {"id": prefix + "Frame", "name": "Frame", "position": [0, -0.6, 0], "children": [
                    {"id": prefix + "Seat", "name": "Seat", "position": [0, 1.0, -0.2]}]}]}


def places(rng):
    """The car parks, the park, the helicopter pad, the police station and the landmarks' labels."""
    objects = []
    lots = []
    # Cars and bikes stand as root objects of the scene: boarding finds a vehicle at the root of its handle.
    vehicles = []
    n = 0
    for k, sw in enumerate(CAR_PARKS):
        x0, z0 = sw[0] + HALF, sw[1] + HALF
        cars = [surface("Car Park", x0 + 4, z0 + 4, x0 + 76, z0 + 40, 0.015)]
        # One row of cars facing the street, a bike at the end of the row.
        for i in range(8):
            if rng.random() < 0.25:
                continue
            n += 1
            vehicles.append(parked_car("parkedCar%d" % n, x0 + 10 + i * 8, z0 + 12, 180))
        vehicles.append(parked_bike("parkedBike%d" % (k + 1), x0 + 10 + 8 * 8, z0 + 12, 180))
        lots.append({"name": "Car Park %d %d" % sw, "children": cars})
    objects.append({"id": "cityCarParks", "name": "CarParks", "children": lots})

    px0, pz0, px1, pz1 = SITES["Park"]
    trees = []
    for i in range(40):
        x, z = rng.uniform(px0 + 4, px1 - 4), rng.uniform(pz0 + 4, pz1 - 4)
        if abs(x - (px0 + px1) / 2) < 14 and abs(z - (pz0 + pz1) / 2) < 10:
            continue  # the pond
        trees.append({"name": "Tree", "tag": "Collider", "position": vec(x, 0, z), "components": [
            {"type": "CapsuleCollider", "radius": r(rng.uniform(0.8, 1.6)), "height": 6, "center": [0, 3, 0]}]})
    cx, cz = (px0 + px1) / 2, (pz0 + pz1) / 2
    objects.append({"id": "cityPark", "name": "Park", "children": [
        surface("Park Lawn", px0, pz0, px1, pz1, 0.015),
        surface("Park Water", cx - 12, cz - 8, cx + 12, cz + 8, 0.02),
        surface("Park Path", px0, cz - 1.5, px1, cz + 1.5, 0.025),
        surface("Park Path", cx - 1.5, pz0, cx + 1.5, pz1, 0.025)] + trees})

    hx0, hz0, hx1, hz1 = SITES["Helipad"]
    objects.append({"id": "cityHelipad", "name": "Helipad", "position": vec((hx0 + hx1) / 2, 0, (hz0 + hz1) / 2),
                    "children": [
                        {"name": "Helipad Deck", "position": [0, 0.03, 0], "scale": [24, 0.02, 24],
                         "components": [{"type": "Renderer", "material": {"name": "helipad"}}]},
                        {"id": "helipadPoint", "name": "HelipadPoint", "position": [0, 0, 0]}]})

    sx0, sz0, sx1, sz1 = SITES["PoliceStation"]
    station = [surface("Car Park", sx0, sz0, sx1, sz0 + 12, 0.015),
               {"name": "Police Station", "tag": "Collider", "position": vec((sx0 + sx1) / 2, 0, sz1 - 8),
                "components": [{"type": "BoxCollider", "size": [26, 9, 14], "center": [0, 4.5, 0]}]}]
    for i in range(3):
        vehicles.append(parked_car("stationPoliceCar%d" % (i + 1), sx0 + 6 + i * 9, sz0 + 6, 0, police=True))
    objects.append({"id": "cityPoliceStation", "name": "PoliceStation", "children": station})
    return {"objects": objects + vehicles}


def road_network():
    """The junctions and streets as traffic drives them (see RoadNetwork)."""
    junctions, index = [], {}
    for x in STREETS:
        for z in STREETS:
            index[(x, z)] = len(junctions)
            junctions.append(vec(x, 0, z))
    roads = []
    for i, a in enumerate(STREETS[:-1]):
        b = STREETS[i + 1]
        for t in STREETS:
            roads.append({"from": index[(a, t)], "to": index[(b, t)]})
            roads.append({"from": index[(t, a)], "to": index[(t, b)]})
    return {"id": "cityRoads", "name": "RoadNetwork", "components": [
        {"type": "RoadNetwork", "junctions": junctions, "roads": roads, "lanesPerDirection": 2,
         "laneWidth": LANE_WIDTH, "junctionRadius": HALF, "pavementOffset": PAVEMENT_LINE}]}


TRAFFIC_CARS = [("trafficCar", "Plain", 11), ("trafficTaxi", "Taxi", 12), ("trafficVan", "Plain", 9),
                ("trafficPolice", "Police", 13)]


def traffic_car(prefix, car_type, speed):
    """A traffic car template: the spawner copies it onto the lanes; the player may board it."""
    # Kinematic: traffic goes where its driver puts it, and nothing knocks it off its lane.
    return {"id": prefix, "name": "TrafficCar", "tag": "otherVehicle", "position": [0, 0.7, 0], "components": [
        {"type": "Rigidbody", "mass": 1200, "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": CAR_SIZE},
        {"type": "TrafficDriver", "status": "AI", "carType": car_type, "cruiseSpeed": speed},
        {"type": "CarDrive"},
        {"type": "CarComponents", "handleTrigger": {"ref": prefix + "Handle"}, "door": {"ref": prefix + "Door"},
         "sitPoint": {"ref": prefix + "Seat"}}],
        "children": [
            {"id": prefix + "Handle", "name": "Handle", "tag": "HandleTrigger", "position": [-1.3, -0.7, 0.4],
             "components": [{"type": "BoxCollider", "size": [1.6, 2, 1.6], "center": [0, 1, 0],
                             "isTrigger": True}]},
            {"id": prefix + "Door", "name": "Door", "position": [-0.9, 0, 0.8]},
            {"id": prefix + "Seat", "name": "Seat", "position": [-0.4, 0.2, 0.2]}]}


def traffic():
    return {"objects": [road_network()], "templates": [traffic_car(*car) for car in TRAFFIC_CARS]}


PEOPLE = 300
PAVEMENT_LINE = CARRIAGEWAY / 2 + PAVEMENT / 2


def people(rng):
    """Civilians on the pavements, each starting at a junction corner and walking on from there."""
    walkers = []
    for i in range(PEOPLE):
        x, z = rng.choice(STREETS), rng.choice(STREETS)
        sx, sz = rng.choice((-1, 1)), rng.choice((-1, 1))
        walkers.append({"name": "Walker", "position": vec(x + sx * PAVEMENT_LINE, 0, z + sz * PAVEMENT_LINE),
                        "components": [{"type": "NavMeshAgent", "speed": r(rng.uniform(1.1, 1.7)),
                                        "angularSpeed": 360},
                                       {"type": "PavementWalker", "pauseSeconds": r(rng.uniform(0, 4))}]})
    return {"objects": [{"id": "cityPeople", "name": "People", "children": walkers}]}


def write(path, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(data, indent=1, sort_keys=False))
        f.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=16)
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "data", "city"))
    args = parser.parse_args()
    rng = random.Random(args.seed)
    os.makedirs(args.out, exist_ok=True)
    parts = {"streets.json": streets(), "buildings.json": buildings(rng), "places.json": places(rng),
             "traffic.json": traffic(), "people.json": people(rng)}
    for name, data in parts.items():
        write(os.path.join(args.out, name), data)
    write(os.path.join(args.out, "city.json"), {"include": list(parts)})


if __name__ == "__main__":
    main()
