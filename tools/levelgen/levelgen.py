#!/usr/bin/env python3
"""Writes the gameplay templates under content/Prefab/: the blade row, the road, the five levels,
the five cuttable soap blocks and the two items of the item placer.

    python3 tools/levelgen/levelgen.py            # (re)writes the files
    python3 tools/levelgen/levelgen.py --check    # exit 1 if a committed file differs

Everything the game code reads by name (component types, field names, tags, layers, child names)
is in the tables right below, so a renamed field is one edit here and one run.
"""

import argparse
import json
import math
import pathlib
import sys

# ---------------------------------------------------------------------------------------------
# Names the game code reads. Keys are what this script uses; values are what the files say.
# ---------------------------------------------------------------------------------------------

COMPONENTS = {
    # engine
    "Rigidbody": {"mass": "mass", "isKinematic": "isKinematic", "useGravity": "useGravity",
                  "constraints": "constraints"},
    "BoxCollider": {"center": "center", "size": "size", "isTrigger": "isTrigger"},
    "MeshRenderer": {"mesh": "mesh", "size": "size", "radius": "radius", "color": "color"},
    "Fracture": {"demolitionType": "demolitionType", "fragmentCount": "fragmentCount", "seed": "seed",
                 "mass": "mass"},
    "Blast": {"radius": "radius", "strength": "strength"},
    # game
    "PlayerProxy": {},
    "LittleCubeProxy": {"canCollision": "canCollision"},
    "OnDisableHelper": {"smashCount": "smashCount"},
    "DisableHelper": {},
}
# Component type names as the registry knows them (the class names).
COMPONENT_TYPES = {name: name for name in COMPONENTS}

TAGS = {
    "obstacle": "obstacle",
    "cube": "cube",          # solid, no effect: the ground and inert blocks
    "finish": "finish",
    "change": "ChangeTrigger",
    "check": "Check",
    "multiple": "multiple",
}
LAYERS = {"default": 0, "row": 8, "piece": 9}

FINISH_PATH = ("Ground", "FinishTrigger")   # the road's finish line, found by this child path
SMASH_CHILD = "Smash"                        # the cuttable block's child that holds its pieces

# ---------------------------------------------------------------------------------------------
# Where the game puts things (world units; +X right, +Y up, +Z forward).
# ---------------------------------------------------------------------------------------------

ROW_START = (1.65, 2.0, 3.5)    # where the row is created
ROW_RAISED_Y = 2.0              # released
ROW_LOWERED_Y = 0.4             # held
LEVEL_ORIGIN = (0.0, -0.5, 0.0)  # where a level template is placed
ROAD_LENGTH = 240.0             # finish line minus the row's start: 40 s at 6 units/s
FINISH_Z = ROW_START[2] + ROAD_LENGTH
BONUS_TOP = 11.5                # the rising row stops at this height

# The road: light, wide enough that obstacles spanning it stay in view far ahead on the left.
ROAD_X = (-3.35, 4.65)
ROAD_Z = (-10.0, FINISH_Z + 30.0)
ROAD_THICKNESS = 0.5

# The blade row. The proxy's own collider is the base cutting width; each blade child widens the
# row by BLADE_PITCH to the left while the holder slides right by half of it, so the row stays
# centred on ROW_START.x whatever its blade count.
ROW_BASE_SIZE = (1.2, 1.0, 0.3)     # x: cutting width, y: reach, z: thickness along the road
ROW_CONTACT_Y = 0.08                # centre of the contact box above the row's origin
BLADE_COUNT = 10
BLADE_PITCH = 0.16
BLADE_GAP = 0.02

# Obstacles across the whole road. A low wall stops a lowered row and passes under a raised one;
# a high bar stops a raised row and passes over a lowered one (row reach: y - 0.42 .. y + 0.58).
LOW_WALL_TOP = 0.9
HIGH_BAR_Y = (1.35, 2.75)
OBSTACLE_DEPTH = 0.6
POST_WIDTH = 0.3

# Soap blocks: centred on the row's line, as wide as the base row can cover, on the ground.
SOAP_WIDTH = 1.1
SOAP_KINDS = {
    # name: (height, length along the road, pieces across x, y, z, colour)
    "Soap1": (0.9, 1.8, (4, 3, 6), "#F7A8C4"),   # pink,      72 pieces
    "Soap2": (0.9, 2.4, (4, 3, 8), "#9EE0C3"),   # mint,      96
    "Soap3": (0.75, 3.0, (4, 2, 10), "#C3B1F0"),  # lavender,  80
    "Soap4": (0.9, 1.2, (4, 3, 4), "#FFE08A"),   # butter,    48
    "Soap5": (0.9, 3.3, (4, 3, 10), "#9FD3F7"),  # sky,      120
}
PIECE_GAP = 0.015


def cuttable_euler(name, trigger_euler):
    """World Euler angles the game gives a cuttable block created for the whole block `name`."""
    if name in ("Soap1", "Soap2", "Soap3"):
        return (0.0, 90.0, 0.0)
    if name == "Soap4":
        return (trigger_euler[0] + 180.0, trigger_euler[1], trigger_euler[2] - 160.0)
    return (0.0, 0.0, 0.0)


# Multiplier gates of the bonus zone, above the finish line.
GATE_COUNT = 10
GATE_FIRST_Y = 3.4
GATE_PITCH = 0.8
GATE_SIZE = (4.0, 0.35, 3.0)
GATE_COLOURS = ["#FFD166", "#F9C74F", "#E9D45A", "#C6DB5F", "#A3D86A",
                "#7FD47A", "#5CCB8C", "#46BFA0", "#3DB2B8", "#4BA3D3"]
GATE_ALPHA = "80"

# The levels: (z of the item's front face, item). "S<n>" a soap block of kind n, "L" a low wall
# (release), "H" a high bar (hold). Each level has at least as many of each kind as the one before
# and more items in all, and less room to switch between holding and releasing.
LEVELS = {
    1: [(20.0, "S5"), (32.8, "S3"), (45.3, "H"), (55.4, "S2"), (77.3, "L"), (97.4, "H"),
        (117.5, "L"), (137.6, "S3"), (150.1, "H"), (160.2, "S2"), (172.1, "S1"), (183.4, "S4"),
        (204.1, "L"), (224.2, "S1")],
    2: [(20.0, "S4"), (29.2, "S2"), (39.6, "S2"), (50.0, "S1"), (67.3, "L"), (83.4, "S1"),
        (93.2, "S4"), (109.9, "L"), (126.0, "H"), (134.6, "S3"), (145.6, "H"), (154.2, "S5"),
        (173.0, "L"), (189.1, "H"), (197.7, "S3"), (208.7, "H"), (224.8, "L")],
    3: [(20.0, "S3"), (29.5, "H"), (36.6, "S2"), (45.5, "H"), (52.6, "S5"), (62.4, "S4"),
        (70.1, "S4"), (83.8, "L"), (96.9, "H"), (104.0, "S1"), (112.3, "S1"), (120.6, "H"),
        (127.7, "S3"), (143.2, "L"), (156.3, "S2"), (171.2, "L"), (184.3, "H"), (197.4, "L"),
        (210.5, "S5"), (226.3, "L")],
    4: [(20.0, "S4"), (31.7, "L"), (42.8, "H"), (53.9, "L"), (65.0, "S2"), (77.9, "L"),
        (89.0, "S5"), (97.8, "S5"), (106.6, "S1"), (113.9, "S1"), (121.2, "H"), (127.3, "S3"),
        (135.8, "H"), (146.9, "L"), (158.0, "H"), (164.1, "S4"), (175.8, "L"), (186.9, "H"),
        (193.0, "S2"), (200.9, "S3"), (209.4, "S1"), (216.7, "H"), (227.8, "L")],
    5: [(20.0, "S4"), (29.7, "L"), (38.8, "S1"), (45.1, "H"), (50.2, "S4"), (59.9, "L"),
        (69.0, "S1"), (75.3, "H"), (84.4, "L"), (93.5, "S3"), (101.0, "S2"), (111.9, "L"),
        (121.0, "H"), (126.1, "S3"), (133.6, "S2"), (144.5, "L"), (153.6, "S1"), (159.9, "H"),
        (169.0, "L"), (178.1, "S2"), (189.0, "L"), (198.1, "H"), (203.2, "S5"), (211.0, "H"),
        (216.1, "S5"), (223.9, "H")],
}
MIN_ITEM_GAP = 2.0      # clear road between two items needing the same row height
MIN_SWITCH_GAP = 4.5    # ... and between two that need different heights (0.2 s tween + reaction)

# Colours: flat and friendly.
COLOURS = {
    "road": "#E9EEF4", "lane": "#F8FAFC", "edge": "#A9B6C8",
    "finishDark": "#2B2D42", "finishLight": "#FFFFFF",
    "blade": "#DCE3EA", "bladeExtra": "#8FD3DC", "handle": "#3D5A80",
    "lowWall": "#FF5E5B", "highBar": "#FF9F43", "post": "#E07B39",
    "top": "#FFC94A",
}

# ---------------------------------------------------------------------------------------------
# Building blocks
# ---------------------------------------------------------------------------------------------


def num(value):
    rounded = round(float(value), 4)
    return int(rounded) if rounded == int(rounded) else rounded


def vec(v):
    return [num(c) for c in v]


def comp(kind, **fields):
    names = COMPONENTS[kind]
    unknown = set(fields) - set(names)
    if unknown:
        raise KeyError(f"{kind}: no field {sorted(unknown)} in the table")
    out = {"type": COMPONENT_TYPES[kind]}
    if fields:
        out["fields"] = {names[k]: (vec(v) if isinstance(v, tuple) else v) for k, v in fields.items()}
    return out


def node(name, position=(0, 0, 0), tag=None, layer=None, active=True, euler=None, components=(),
         children=()):
    out = {"name": name}
    if tag:
        out["tag"] = tag
    if layer:
        out["layer"] = layer
    if not active:
        out["active"] = False
    transform = {"position": vec(position)}
    if euler and any(euler):
        transform["euler"] = vec(euler)
    out["transform"] = transform
    if components:
        out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def box(size, colour, rounded=0.0):
    if rounded > 0:
        return comp("MeshRenderer", mesh="RoundedBox", size=tuple(size), radius=num(rounded), color=colour)
    return comp("MeshRenderer", mesh="Box", size=tuple(size), color=colour)


def solid(size, center=(0, 0, 0)):
    return comp("BoxCollider", center=tuple(center), size=tuple(size), isTrigger=False)


def trigger(size, center=(0, 0, 0)):
    return comp("BoxCollider", center=tuple(center), size=tuple(size), isTrigger=True)


def to_level(p):
    return tuple(p[i] - LEVEL_ORIGIN[i] for i in range(3))


# Rotations as the engine computes them: q = yaw * pitch * roll, angles in degrees.
def _axis_angle(degrees, axis):
    half = math.radians(degrees) / 2
    s = math.sin(half)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(half))


def _mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def quat_euler(e):
    return _mul(_mul(_axis_angle(e[1], (0, 1, 0)), _axis_angle(e[0], (1, 0, 0))), _axis_angle(e[2], (0, 0, 1)))


def quat_matrix(q):
    x, y, z, w = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
            [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
            [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)]]


def euler_of(q):
    m = quat_matrix(q)
    pitch = math.asin(max(-1.0, min(1.0, -m[1][2])))
    if abs(m[1][2]) < 0.99999:
        yaw, roll = math.atan2(m[0][2], m[2][2]), math.atan2(m[1][0], m[1][1])
    else:
        yaw, roll = math.atan2(-m[2][0], m[0][0]), 0.0

    def wrap(deg):
        a = math.fmod(deg, 360.0)
        a = a - 360 if a > 180 else a
        return a + 360 if a <= -180 + 5e-4 else a
    return tuple(wrap(math.degrees(a)) for a in (pitch, yaw, roll))


# ---------------------------------------------------------------------------------------------
# Templates
# ---------------------------------------------------------------------------------------------


def player():
    w, h, d = ROW_BASE_SIZE
    blades = []
    for i in range(BLADE_COUNT):
        x = -w / 2 - BLADE_PITCH / 2 - BLADE_PITCH * i
        blades.append(node(f"Blade{i + 1}", (x, 0, 0), layer=LAYERS["row"], active=False, components=[
            solid((BLADE_PITCH, h, d)),
            box((BLADE_PITCH - BLADE_GAP, h, d * 0.6), COLOURS["bladeExtra"], 0.02),
        ]))
    proxy = node("Blades", (0, ROW_CONTACT_Y, 0), layer=LAYERS["row"], components=[
        comp("PlayerProxy"),
        comp("Rigidbody", mass=1.0, isKinematic=True, useGravity=False, constraints="FreezeAll"),
        solid((w, h, d)),
        box((w, h, d * 0.6), COLOURS["blade"], 0.03),
        comp("Fracture", demolitionType="runtime", fragmentCount=16, seed=7, mass=2.0),
        comp("Blast", radius=3.0, strength=6.0),
    ], children=blades)
    handle = node("Handle", (0, ROW_CONTACT_Y + h / 2 + 0.12, 0), components=[
        box((w + 0.1, 0.18, 0.4), COLOURS["handle"], 0.06)])
    body = node("Body", layer=LAYERS["row"], components=[
        comp("Rigidbody", mass=1.0, isKinematic=True, useGravity=False, constraints="FreezeAll"),
    ], children=[proxy, handle])
    holder = node("Holder", children=[body])
    return node("Player", children=[holder])


def road():
    x0, x1 = ROAD_X
    z0, z1 = ROAD_Z
    cx, width, length = (x0 + x1) / 2, x1 - x0, z1 - z0
    surface = node("Surface", (cx, -ROAD_THICKNESS / 2, (z0 + z1) / 2), tag=TAGS["cube"], components=[
        solid((width, ROAD_THICKNESS, length)), box((width, ROAD_THICKNESS, length), COLOURS["road"])])
    lane = node("Lane", (ROW_START[0], 0.01, (z0 + z1) / 2), components=[
        box((ROW_BASE_SIZE[0] + 2 * BLADE_COUNT * BLADE_PITCH / 2 + 0.2, 0.02, length), COLOURS["lane"])])
    edges = [node(name, (x, 0.02, (z0 + z1) / 2), components=[box((0.12, 0.04, length), COLOURS["edge"])])
             for name, x in (("EdgeLeft", x0 + 0.06), ("EdgeRight", x1 - 0.06))]
    squares = []
    size, rows = 0.5, 2
    for r in range(rows):
        for c in range(int(width / size)):
            colour = COLOURS["finishDark"] if (r + c) % 2 else COLOURS["finishLight"]
            squares.append(node(f"Square{r}_{c}", (x0 + size * (c + 0.5) - cx, 0.025, size * (r - (rows - 1) / 2)),
                                components=[box((size, 0.03, size), colour)]))
    finish = node(FINISH_PATH[1], (cx, 0, FINISH_Z), tag=TAGS["finish"], components=[
        trigger((width, 3.0, 0.5), (0, 1.5, 0))], children=squares)
    ground = node(FINISH_PATH[0], children=[surface, lane] + edges + [finish])
    return node("Road", children=[ground])


def soap_size(kind):
    height, length, _, _ = SOAP_KINDS[kind]
    return (SOAP_WIDTH, height, length)


def whole_soap(kind, z_front):
    size = soap_size(kind)
    centre = (ROW_START[0], size[1] / 2, z_front + size[2] / 2)
    return node(kind, to_level(centre), tag=TAGS["change"], components=[
        trigger(size), box(size, SOAP_KINDS[kind][3], 0.12)])


def smash_soap(kind):
    size = soap_size(kind)
    grid, colour = SOAP_KINDS[kind][2], SOAP_KINDS[kind][3]
    cell = tuple(size[i] / grid[i] for i in range(3))
    pieces = []
    for ix in range(grid[0]):
        for iy in range(grid[1]):
            for iz in range(grid[2]):
                centre = tuple(-size[i] / 2 + cell[i] * (n + 0.5) for i, n in enumerate((ix, iy, iz)))
                pieces.append(node(f"Piece{len(pieces)}", centre, layer=LAYERS["piece"], components=[
                    comp("LittleCubeProxy", canCollision=True),
                    solid(cell),
                    box(tuple(c - PIECE_GAP for c in cell), colour),
                ]))
    # The game turns the new block by its name; the pieces' holder turns it back, so that the pieces
    # line up with the whole block they replace. The trigger is in the turned frame.
    turn = quat_euler(cuttable_euler(kind, (0, 0, 0)))
    back = (-turn[0], -turn[1], -turn[2], turn[3])
    m = quat_matrix(back)
    bounds = (size[0] + 0.1, size[1] + 0.1, size[2] + 0.2)
    check_size = tuple(sum(abs(m[i][j]) * bounds[j] for j in range(3)) for i in range(3))
    smash = node(SMASH_CHILD, euler=euler_of(back), children=pieces)
    return node(kind, tag=TAGS["check"], components=[
        trigger(check_size), comp("OnDisableHelper", smashCount=len(pieces))], children=[smash])


def low_wall(name, z_front):
    x0, x1 = ROAD_X
    size = (x1 - x0, LOW_WALL_TOP, OBSTACLE_DEPTH)
    centre = ((x0 + x1) / 2, LOW_WALL_TOP / 2, z_front + OBSTACLE_DEPTH / 2)
    return node(name, to_level(centre), tag=TAGS["obstacle"], components=[
        solid(size), box(size, COLOURS["lowWall"], 0.1), comp("DisableHelper")])


def high_bar(name, z_front):
    x0, x1 = ROAD_X
    bottom, top = HIGH_BAR_Y
    size = (x1 - x0, top - bottom, OBSTACLE_DEPTH)
    centre = ((x0 + x1) / 2, (bottom + top) / 2, z_front + OBSTACLE_DEPTH / 2)
    post = (POST_WIDTH, bottom, OBSTACLE_DEPTH)
    posts = [node(f"Post{side}", (dx, bottom / 2 - centre[1], 0), tag=TAGS["obstacle"], components=[
        solid(post), box(post, COLOURS["post"], 0.05)])
        for side, dx in (("Left", x0 + POST_WIDTH / 2 - centre[0]), ("Right", x1 - POST_WIDTH / 2 - centre[0]))]
    return node(name, to_level(centre), tag=TAGS["obstacle"], components=[
        solid(size), box(size, COLOURS["highBar"], 0.1), comp("DisableHelper")], children=posts)


def item_length(item):
    return soap_size("Soap" + item[1:])[2] if item.startswith("S") else OBSTACLE_DEPTH


def gates():
    out = []
    for i in range(GATE_COUNT):
        centre = (ROW_START[0], GATE_FIRST_Y + GATE_PITCH * i, FINISH_Z)
        out.append(node(f"Gate{i + 1}", to_level(centre), tag=TAGS["multiple"], components=[
            trigger(GATE_SIZE), box(GATE_SIZE, GATE_COLOURS[i % len(GATE_COLOURS)] + GATE_ALPHA, 0.08)]))
    top = node("Top", to_level((ROW_START[0], BONUS_TOP + 0.7, FINISH_Z)), components=[
        box((GATE_SIZE[0], 0.2, GATE_SIZE[2]), COLOURS["top"], 0.08)])
    return out + [top]


def level(number):
    soaps, obstacles = [], []
    for index, (z, item) in enumerate(LEVELS[number]):
        if item.startswith("S"):
            soaps.append(whole_soap("Soap" + item[1:], z))
        elif item == "L":
            obstacles.append(low_wall(f"LowWall{index + 1}", z))
        else:
            obstacles.append(high_bar(f"HighBar{index + 1}", z))
    return node(f"Level{number}", children=[
        node("Soaps", children=soaps), node("Obstacles", children=obstacles), node("Bonus", children=gates())])


def model():
    size = soap_size("Soap1")
    return node("Model", tag=TAGS["cube"], components=[
        solid(size), box(size, SOAP_KINDS["Soap1"][3], 0.12), comp("DisableHelper")])


def obstacle():
    size = (ROAD_X[1] - ROAD_X[0], 1.0, OBSTACLE_DEPTH)  # placed at x = 0: across the row's line
    return node("Obstacle", tag=TAGS["obstacle"], components=[
        solid(size), box(size, COLOURS["lowWall"], 0.1), comp("DisableHelper")])


# ---------------------------------------------------------------------------------------------
# A quick look at the level data before anything is written (the tests check the files).
# ---------------------------------------------------------------------------------------------


def check_levels():
    problems = []
    previous = None
    for number, items in sorted(LEVELS.items()):
        counts = tuple(sum(1 for _, i in items if i[0] == k) for k in "SLH")
        if previous and (any(c < p for c, p in zip(counts, previous)) or sum(counts) <= sum(previous)):
            problems.append(f"level {number}: counts {counts} are not above {previous}")
        previous = counts
        for (z0, a), (z1, b) in zip(items, items[1:]):
            gap = z1 - (z0 + item_length(a))
            need = MIN_SWITCH_GAP if (a == "L") != (b == "L") else MIN_ITEM_GAP
            if gap < need - 1e-6:
                problems.append(f"level {number}: {a} at {z0} and {b} at {z1} are {gap:.2f} apart, need {need}")
        last_z, last = items[-1]
        if last_z + item_length(last) > FINISH_Z - 10:
            problems.append(f"level {number}: the last item runs into the finish approach")
    return problems


def write_json(value, indent=0):
    """JSON with short objects and arrays kept on one line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= 118 or not isinstance(value, (dict, list)):
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(inner + write_json(v, indent + 2) for v in value) + "\n" + pad + "]"
    body = ",\n".join(f"{inner}{json.dumps(k)}: {write_json(v, indent + 2)}" for k, v in value.items())
    return "{\n" + body + "\n" + pad + "}"


def outputs():
    files = {"Player.json": player(), "Road.json": road(), "Model.json": model(), "Obstacle.json": obstacle()}
    for n in LEVELS:
        files[f"Level/Level{n}.json"] = level(n)
    for kind in SOAP_KINDS:
        files[f"SmashSoap/{kind}.json"] = smash_soap(kind)
    return {path: write_json(tree) + "\n" for path, tree in files.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parents[2] / "content" / "Prefab")
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing them")
    args = parser.parse_args()
    problems = check_levels()
    for p in problems:
        print("error:", p, file=sys.stderr)
    if problems:
        return 1
    stale = []
    for path, text in outputs().items():
        target = args.out / path
        if args.check:
            if not target.exists() or target.read_text(encoding="utf-8") != text:
                stale.append(path)
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")
    for path in stale:
        print("out of date:", path, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
