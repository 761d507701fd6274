#!/usr/bin/env python3
"""Writes the run's object templates into content/Prefab/: the blade row, the road, the camera
rig and lights, the whole and the cuttable soap blocks, the item placer's model and obstacle, and
the five levels. The output is repeatable (no randomness), so a second run writes the same files.

    tools/make-levels.py [output-folder]

Heights the level design rests on (world units; the ground's top is y = 0):
- the row sits at y 2 when released and 0.4 while held; its blades reach 1.4 below it, so they
  sweep y 0.6..2.2 released and -1.0..0.6 held;
- soap blocks are 0.55 high: only a held row cuts them;
- walls are 0.5 high: a held row hits them, a released one passes over;
- beams hang from 0.8 to 2.6: a released row hits them, a held one ducks under.
Levels are placed at y -0.5, so their objects sit 0.5 higher in their own space.
"""

import json
import math
import os
import sys

ROW_START_Z = 3.5
FINISH_Z = 240.0          # 236.5 units from the row's start: 39.4 s at 6 units/s
ROAD_WIDTH = 6.0
LEVEL_Y = -0.5            # where the level root is placed
PIECE = 0.26              # edge of one soap piece
PIECE_GAP = 0.015
PIECE_BEVEL = 0.035
BLOCK_BEVEL = 0.08

SOAP_COLOURS = {
    "Soap1": "#F4A6C1",   # pink bar
    "Soap2": "#9FE3CC",   # mint bar
    "Soap3": "#C6B4F2",   # lavender bar
    "Soap4": "#FFE08A",   # lemon round
    "Soap5": "#9CD2F4",   # sky cube stack
}
OBSTACLE_COLOUR = "#E5533D"
POST_COLOUR = "#B8412F"
GATE_COLOUR = "#67C96B"
ROAD_COLOUR = "#6A7680"
KERB_COLOUR = "#F1F1EC"
BAR_COLOUR = "#3D4650"
KNIFE_COLOUR = "#C3CCD6"
EDGE_COLOUR = "#FFFFFF"
CHECKER_COLOURS = ("#FAFAFA", "#2B2F36")


def r(value):
    """Rounds for stable, readable files."""
    return round(value, 4)


def vec(x, y, z):
    return [r(x), r(y), r(z)]


def node(name, tag=None, position=None, euler=None, components=None, children=None, active=None, layer=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    transform = {}
    if position is not None:
        transform["position"] = position
    if euler is not None:
        transform["euler"] = euler
    if transform:
        n["transform"] = transform
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def box_mesh(size, colour, specular=None, casts_shadows=True):
    fields = {"mesh": "Box", "size": size, "color": colour}
    if specular is not None:
        fields["specular"] = specular
    if not casts_shadows:
        fields["castShadows"] = False
    return {"type": "MeshRenderer", "fields": fields}


# Soap is waxy: a broad, soft highlight and a rim of sky light along its silhouette.
SOAP_LOOK = {"specular": 0.3, "shininess": 14, "rim": 0.45}
# Polished steel: a tight, strong highlight.
STEEL_LOOK = {"specular": 0.9, "shininess": 64}


def look_mesh(fields, colour, look):
    fields = dict(fields, color=colour)
    fields.update(look)
    return {"type": "MeshRenderer", "fields": fields}


def soap_mesh(size, colour, bevel, segments):
    """A soap shape with bevelled edges; pieces take one bevel step, whole blocks more."""
    return look_mesh({"mesh": "RoundedBox", "size": size, "radius": bevel, "segments": segments}, colour, SOAP_LOOK)


def box_collider(size, center=None, trigger=False):
    fields = {"size": size}
    if center is not None:
        fields["center"] = center
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider", "fields": fields}


# ---- soap blocks ---------------------------------------------------------------------------

# The outer size of each whole block in the world (x across the road, y up, z along it).
SOAP_SIZE = {
    "Soap1": (2.4, 0.55, 0.8),
    "Soap2": (1.8, 0.55, 1.1),
    "Soap3": (2.8, 0.55, 0.55),
    "Soap4": (0.55, 0.55, 1.3),   # a round bar lying along the road
    "Soap5": (1.1, 0.55, 1.1),
}


def grid(count_x, count_y, count_z):
    """Centred piece positions of a box grid, in the block's own space."""
    step = PIECE + PIECE_GAP
    for ix in range(count_x):
        for iy in range(count_y):
            for iz in range(count_z):
                yield ((ix - (count_x - 1) / 2) * step, (iy - (count_y - 1) / 2) * step,
                       (iz - (count_z - 1) / 2) * step)


def fits(length):
    return max(1, int(round(length / (PIECE + PIECE_GAP))))


def smash_positions(name):
    """The pieces of a cuttable block in the frame its template is built in. The game turns
    Soap1..3 by (0, 90, 0) and Soap4 by (180, 0, -160) when it places them, so their grids are
    laid out for that: bars along their own z, the round bar as rings around its own z."""
    sx, sy, sz = SOAP_SIZE[name]
    if name in ("Soap1", "Soap2", "Soap3"):
        # Turned by 90 degrees about y: own z becomes world x, own x world z.
        return list(grid(fits(sz), fits(sy), fits(sx)))
    if name == "Soap4":
        # Rings around own z survive any turn about z and the half turn about x.
        out = []
        radius = sx / 2
        layers = fits(sz)
        step = PIECE + PIECE_GAP
        for layer in range(layers):
            z = (layer - (layers - 1) / 2) * step
            out.append((0.0, 0.0, z))
            ring = 6
            for k in range(ring):
                a = 2 * math.pi * k / ring
                out.append((math.cos(a) * (radius - PIECE / 2) * 0.95,
                            math.sin(a) * (radius - PIECE / 2) * 0.95, z))
        return out
    return list(grid(fits(sx), fits(sy), fits(sz)))


def smash_template(name):
    """A cuttable block: the "Check" trigger with its piece counter, the pieces below "Smash"."""
    sx, sy, sz = SOAP_SIZE[name]
    colour = SOAP_COLOURS[name]
    pieces = []
    for i, (x, y, z) in enumerate(smash_positions(name)):
        pieces.append(node(f"p{i}", position=vec(x, y, z), components=[
            soap_mesh(vec(PIECE, PIECE, PIECE), colour, PIECE_BEVEL, 1),
            box_collider(vec(PIECE, PIECE, PIECE)),
            {"type": "LittleCubeProxy"},
        ]))
    # The trigger covers the block and the whole height the row can have, so entering and
    # leaving it brackets every cut of this block. It is laid out in the block's own frame.
    if name in ("Soap1", "Soap2", "Soap3"):
        trigger = box_collider(vec(sz + 0.2, 6.0, sx + 0.2), vec(0, 2.5, 0), trigger=True)
    elif name == "Soap4":
        trigger = box_collider(vec(4.0, 4.0, sz + 0.2), vec(0, 0, 0), trigger=True)
    else:
        trigger = box_collider(vec(sx + 0.2, 6.0, sz + 0.2), vec(0, 2.5, 0), trigger=True)
    return node(name, tag="Check", components=[trigger, {"type": "OnDisableHelper"}],
                children=[node("Smash", children=pieces)])


def whole_soap(name, position=None):
    """A whole block: tagged "ChangeTrigger" and named after its kind, so the row swaps it for
    "SmashSoap/<name>" on contact. Its trigger reaches ahead of the block and up over the row,
    so the swap comes before the blades arrive, at either height."""
    sx, sy, sz = SOAP_SIZE[name]
    colour = SOAP_COLOURS[name]
    if name == "Soap4":
        visual = node("Mesh", euler=vec(90, 0, 0), components=[
            look_mesh({"mesh": "Cylinder", "radius": r(sx / 2), "height": r(sz), "segments": 20}, colour, SOAP_LOOK)])
    else:
        visual = node("Mesh", components=[soap_mesh(vec(sx, sy, sz), colour, BLOCK_BEVEL, 2)])
    lead = 1.2
    trigger = box_collider(vec(ROAD_WIDTH, 4.0, sz + lead), vec(0, 1.7, -lead / 2), trigger=True)
    return node(name, tag="ChangeTrigger", position=position, components=[trigger], children=[visual])


# ---- obstacles and gates -------------------------------------------------------------------

def wall(index, z):
    """Low wall across the road: pass over it with the row raised."""
    size = vec(ROAD_WIDTH, 0.5, 0.4)
    return node(f"Wall{index}", tag="obstacle", position=vec(0, 0.25 - LEVEL_Y, z),
                components=[box_mesh(size, OBSTACLE_COLOUR, 0.1), box_collider(size), {"type": "DisableHelper"}])


def beam(index, z):
    """Beam on two posts: duck under it with the row held down."""
    size = vec(ROAD_WIDTH, 1.8, 0.4)
    posts = [node(f"Post{side}", position=vec(x, -0.85, 0),
                  components=[box_mesh(vec(0.3, 3.5, 0.3), POST_COLOUR, 0.1)])
             for side, x in (("L", -ROAD_WIDTH / 2 - 0.2), ("R", ROAD_WIDTH / 2 + 0.2))]
    return node(f"Beam{index}", tag="obstacle", position=vec(0, 1.7 - LEVEL_Y, z),
                components=[box_mesh(size, OBSTACLE_COLOUR, 0.1), box_collider(size), {"type": "DisableHelper"}],
                children=posts)


# The bonus zone: seven gate slabs, each as thick as the spacing between them, so the rising row
# (0.3 thick once turned flat) is inside the next gate before it leaves one. A gate entered
# raises the multiplier by 0.1 and a gate left takes a blade, so a row with b blades stops after
# entering b + 1 gates: x1.1 for one blade up to x1.6 for all six, which matches the x1.6 of a row
# with no blade at all (it climbs to the top through every gate, and no layout can give it less
# than a row that stops lower).
GATE_COUNT = 7
GATE_SPACING = 1.0
GATE_THICKNESS = 1.0
FIRST_GATE_Y = 4.5
GATE_HEIGHTS = [FIRST_GATE_Y + i * GATE_SPACING for i in range(GATE_COUNT)]


def gates():
    """The bonus zone above the finish line: trigger slabs the rising row passes through."""
    out = []
    for i, y in enumerate(GATE_HEIGHTS):
        frame = [node(f"Side{side}", position=vec(x, 0, 0),
                      components=[box_mesh(vec(0.25, 0.6, 0.25), GATE_COLOUR, 0.2)])
                 for side, x in (("L", -ROAD_WIDTH / 2), ("R", ROAD_WIDTH / 2))]
        frame.append(node("Bar", position=vec(0, 0, 2.0),
                          components=[box_mesh(vec(ROAD_WIDTH, 0.12, 0.12), GATE_COLOUR, 0.2)]))
        out.append(node(f"Gate{i + 1}", tag="multiple", position=vec(0, y - LEVEL_Y, FINISH_Z),
                        components=[box_collider(vec(ROAD_WIDTH, GATE_THICKNESS, 8.0), trigger=True), gate_label(i)],
                        children=frame))
    return out


def gate_label(index):
    """The multiplier written on a gate: entering gate n (from 0) makes the score's multiplier
    1 + n / 10."""
    return {"type": "GateLabel", "fields": {"text": f"x{1 + index / 10:.1f}"}}


# ---- levels --------------------------------------------------------------------------------

# Items are laid out by the stretch of road over which each asks the row to be down (a soap
# block, a beam) or up (a wall), as the autopilot reads them: the row's position z while its
# blades (1.4 below it) or its bar (0.2 above it, 0.3 deep) would meet the item, widened by the
# time its height tween (0.2 s, easing out) takes to get there, one frame of input and a little
# room for the physics step.
SPEED = 6.0
ROW_HALF_DEPTH = 0.15
ROW_BOTTOM = -1.4
ROW_TOP = 0.2
LOW_Y, HIGH_Y = 0.4, 2.0
TWEEN = 0.2
INPUT_LATENCY = 0.1
SAFETY = 0.05
SOAP_DEPTH = 0.1
WALL_TOP = 0.5
BEAM_BOTTOM = 0.8
ITEM_DEPTH = 0.4


def travel(share):
    """Road covered while the height tween moves the row `share` of the way."""
    share = min(max(share, 0.0), 1.0)
    return SPEED * TWEEN * (1.0 - math.sqrt(1.0 - share))


def share_down_to(y, offset):
    return (HIGH_Y - (y - offset)) / (HIGH_Y - LOW_Y)


def need(item, z_min, z_max):
    """The row-z stretch over which `item` ("W", "B" or a soap) needs the row up or down."""
    if item == "W":
        down = share_down_to(WALL_TOP, ROW_BOTTOM)
        early, late = travel(1 - down), travel(down)
    elif item == "B":
        down = share_down_to(BEAM_BOTTOM, ROW_TOP)
        early, late = travel(down), travel(1 - down)
    else:
        down = share_down_to(SOAP_DEPTH, ROW_BOTTOM)
        early, late = travel(down), travel(1 - down)
    return (z_min - ROW_HALF_DEPTH - early - INPUT_LATENCY - SAFETY,
            z_max + ROW_HALF_DEPTH - late - INPUT_LATENCY + SAFETY)


def depth(item):
    return ITEM_DEPTH if item in ("W", "B") else SOAP_SIZE["Soap" + item[1]][2]


def low(item):
    return item != "W"


# Each level: a pattern of items repeated until the road is full. "S1".."S5" are soap blocks,
# "W" a wall (pass over it, the row up), "B" a beam (duck under it, the row down). Between two
# items that ask for different heights lies a free stretch where the press or release must fall;
# "|" between two items makes it the level's tight one (seconds, for wall and soap, and for wall
# and beam), any other join the free one. Items of the same height stand SAME_ROOM apart.
# Later levels have narrower tight stretches and more of them: a soap block right behind a wall
# (press too early: the row hits the wall; too late: the block's first pieces are missed) or right
# before one (release too early: the block is lost; too late: the wall), and walls next to beams
# (too early or too late, either way the row breaks).
FREE_ROOM = 1.2
SAME_ROOM = 0.9
LEVELS = {
    1: {"soap_wall": 0.9, "wall_beam": 1.2,
        "pattern": "S1 W|S2 B S3 W S4|W S5 B"},
    2: {"soap_wall": 0.65, "wall_beam": 0.9,
        "pattern": "S1 W|S3 B|W S5|W S2 W|B S4"},
    3: {"soap_wall": 0.55, "wall_beam": 0.75,
        "pattern": "S2 W|S4 B|W S3|W|S1 B S5|W"},
    4: {"soap_wall": 0.6, "wall_beam": 0.8,
        "pattern": "S3|W|S5 B|W|S2 W B|W|S4"},
    5: {"soap_wall": 0.52, "wall_beam": 0.68,
        "pattern": "S4|W|S1 B|W|S3|W|B S2|W|B"},
}
FIRST_ITEM_Z = 16.0
LAST_ITEM_Z = FINISH_Z - 8.0


def parse_pattern(pattern):
    """[(item, tight join before it)], the first item's join free."""
    out = []
    for word in pattern.split():
        parts = word.split("|")
        for i, item in enumerate(parts):
            out.append((item, i > 0))
    return out


def room(previous, item, tight, spec):
    """Seconds of free road between the needs of `previous` and `item`."""
    if low(previous) == low(item):
        return SAME_ROOM
    if not tight:
        return FREE_ROOM
    return spec["wall_beam"] if "B" in (previous, item) else spec["soap_wall"]


def layout(number):
    """[(item, centre z)] along the road, the pattern repeated until the last item's place."""
    spec = LEVELS[number]
    pattern = parse_pattern(spec["pattern"])
    placed = []
    previous_end = None
    i = 0
    while True:
        item, tight = pattern[i % len(pattern)]
        half = depth(item) / 2
        start_offset = need(item, -half, half)[0]
        if previous_end is None:
            z = FIRST_ITEM_Z
        else:
            z = previous_end + room(placed[-1][0], item, tight, spec) * SPEED - start_offset
        if z + half > LAST_ITEM_Z:
            return placed
        placed.append((item, z))
        previous_end = need(item, z - half, z + half)[1]
        i += 1


def level_template(number):
    children = []
    walls = beams = 0
    for item, z in layout(number):
        if item == "W":
            children.append(wall(walls, z))
            walls += 1
        elif item == "B":
            children.append(beam(beams, z))
            beams += 1
        else:
            name = "Soap" + item[1]
            sy = SOAP_SIZE[name][1]
            block = whole_soap(name, vec(0, sy / 2 - LEVEL_Y, z))
            block["name"] = name  # the swap reads the kind from the name
            children.append(block)
    children.extend(gates())
    return node(f"Level{number}", children=children)


# ---- the row, the road, the rig ------------------------------------------------------------

BAR_WIDTH = 4.4
BLADE_DEPTH = 1.4
EXTRA_BLADES = 6


BLADE_THICKNESS = 0.03
BLADE_WIDTH = 0.26


def knife(name, x, active=None):
    """A thin steel blade hanging from the bar, its leading edge honed bright."""
    edge = node("Edge", position=vec(0, 0, BLADE_WIDTH / 2 - 0.02), components=[
        look_mesh({"mesh": "Box", "size": vec(BLADE_THICKNESS + 0.01, BLADE_DEPTH, 0.04)}, EDGE_COLOUR,
                  dict(STEEL_LOOK, rim=0.6))])
    return node(name, position=vec(x, -BLADE_DEPTH / 2, 0), active=active,
                components=[look_mesh({"mesh": "Box", "size": vec(BLADE_THICKNESS, BLADE_DEPTH, BLADE_WIDTH)},
                                      KNIFE_COLOUR, STEEL_LOOK)],
                children=[edge])


def player_template():
    """The blade row. The root is placed at the row's start; "Holder" slides sideways as blades
    are added (its local x is set to 0.08 per blade); "Row" carries the second body and centres
    the row on the road; "Blades" carries the contact rules, the solid collider of bar and
    blades, the fracture and, as its children, the extra blades in the order they are earned."""
    extra = [knife(f"Blade{i}", -BAR_WIDTH / 2 + 0.3 + (i + 0.5) * (BAR_WIDTH - 0.6) / EXTRA_BLADES, False)
             for i in range(EXTRA_BLADES)]
    blades = node("Blades", components=[
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "constraints": ["FreezeAll"],
                                         "mass": 2}},
        box_collider(vec(BAR_WIDTH, BLADE_DEPTH + 0.2, 0.3), vec(0, -BLADE_DEPTH / 2 + 0.1, 0)),
        look_mesh({"mesh": "RoundedBox", "size": vec(BAR_WIDTH, 0.2, 0.3), "radius": 0.06, "segments": 2},
                  BAR_COLOUR, {"specular": 0.6, "shininess": 40}),
        {"type": "Fracture", "fields": {"fragmentCount": 16, "seed": 7, "mass": 2}},
        {"type": "PlayerProxy"},
    ], children=extra)
    fixed = [knife(f"Knife{i}", -BAR_WIDTH / 2 + 0.3 + i * (BAR_WIDTH - 0.6) / 4) for i in range(5)]
    row = node("Row", position=vec(-1.65, 0, 0), components=[
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "constraints": ["FreezeAll"]}},
    ], children=[blades, node("Knives", children=fixed)])
    holder = node("Holder", children=[row])
    return node("Player", components=[{"type": "Blast", "fields": {"radius": 4, "strength": 7,
                                                                    "offset": [-1.65, -0.6, 0]}}],
                children=[holder])


def road_template():
    length = FINISH_Z + 10.0
    centre = length / 2 - 3.0
    # Layer 8 is the ground: the only thing cut pieces (debris, layer 9) still hit.
    # Nothing lies below the road for it to shade, and it is by far the largest thing in the
    # shadow map: it stays out of it. From the run's camera the sun never mirrors off the road
    # (its highlight of 0.05 changed no pixel of a run by more than one level in 255), so road and
    # kerbs are matt and their pixels skip the highlight's work.
    surface = node("Surface", tag="cube", layer=8, position=vec(0, -0.25, centre), components=[
        box_mesh(vec(ROAD_WIDTH, 0.5, length), ROAD_COLOUR, 0, casts_shadows=False),
        box_collider(vec(ROAD_WIDTH, 0.5, length)),
    ])
    kerbs = [node(f"Kerb{side}", position=vec(x, 0.05, centre),
                  components=[box_mesh(vec(0.2, 0.1, length), KERB_COLOUR, 0)])
             for side, x in (("L", -ROAD_WIDTH / 2 - 0.1), ("R", ROAD_WIDTH / 2 + 0.1))]
    return node("Road", children=[node("Ground", children=[surface] + kerbs + [finish_line()])])


# The row's collider reaches this far ahead of the row's position.
ROW_FRONT = 0.15
FINISH_TRIGGER_DEPTH = 0.5
# The trigger starts this far past the line, so the row stands on the line (progress 1) in the
# frame before the trigger switches it to the bonus mode, which stops the progress updates.
FINISH_TRIGGER_LEAD = ROW_FRONT + 0.1
CHECKER_TILES = 12
CHECKER_ROWS = 2


def finish_line():
    """The finish line: a chequered band across the road at FINISH_Z (the position the progress
    bar measures to), and the trigger tagged "finish" that starts the bonus zone just past it."""
    tile = ROAD_WIDTH / CHECKER_TILES
    depth = FINISH_TRIGGER_DEPTH / CHECKER_ROWS
    tiles = []
    for row in range(CHECKER_ROWS):
        for i in range(CHECKER_TILES):
            x = -ROAD_WIDTH / 2 + (i + 0.5) * tile
            z = -FINISH_TRIGGER_DEPTH / 2 + (row + 0.5) * depth
            tiles.append(node(f"Tile{row}_{i}", position=vec(x, -1.49, z), components=[
                box_mesh(vec(tile, 0.02, depth), CHECKER_COLOURS[(i + row) % 2], 0.05)]))
    trigger = box_collider(vec(ROAD_WIDTH, 3.0, FINISH_TRIGGER_DEPTH),
                           vec(0, 0, FINISH_TRIGGER_LEAD + FINISH_TRIGGER_DEPTH / 2), trigger=True)
    return node("FinishTrigger", tag="finish", position=vec(0, 1.5, FINISH_Z), components=[trigger],
                children=[node("Line", children=tiles)])


def camera_shake():
    """A short, sharp shake for a crash: its animator, and the shake component that fires it."""
    return [{"type": "Animator", "fields": {
                "clips": [{"name": "Shake", "shake": {"duration": 0.35, "distance": 0.18, "angle": 1.5, "steps": 7}}],
                "triggers": {"CameraShakeTrigger": "Shake"}}},
            {"type": "CameraShake", "fields": {"CamerShakeAnimator": "Main Camera"}}]


def camera_rig_template():
    """The camera rig the camera controller expects: its object and the child "Main Camera"."""
    camera = node("Main Camera", tag="MainCamera", components=[
        {"type": "Camera", "fields": {"fieldOfView": 60, "maxHorizontalFieldOfView": 75, "near": 0.3, "far": 400, "clear": "color",
                                      "clearColor": "#BFE3F2"}}] + camera_shake())
    return node("CameraCtrl", components=[{"type": "CameraCtrl"}], children=[camera])


def environment_template():
    sun = node("Sun", euler=vec(50, -30, 0), components=[
        {"type": "Light", "fields": {"kind": "directional", "color": "#FFF6E8", "intensity": 0.85}}])
    sky = node("Ambient", components=[
        {"type": "Light", "fields": {"kind": "ambient", "color": "#DDE8F0", "intensity": 0.45}}])
    return node("Environment", children=[sun, sky])


def model_template():
    """What the simple item placer puts on the road: a small soap piece to cut."""
    size = vec(0.6, 0.6, 0.6)
    return node("Model", components=[soap_mesh(size, SOAP_COLOURS["Soap5"], BLOCK_BEVEL, 2), box_collider(size),
                                     {"type": "LittleCubeProxy"}])


def obstacle_template():
    size = vec(1.0, 1.0, 0.4)
    return node("Obstacle", tag="obstacle", components=[box_mesh(size, OBSTACLE_COLOUR, 0.1), box_collider(size)])


# ---- output --------------------------------------------------------------------------------

def write(folder, relative, tree):
    path = os.path.join(folder, relative + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        json.dump(tree, out, indent=1, separators=(",", ": "))
        out.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "Prefab")
    write(folder, "Player", player_template())
    write(folder, "Road", road_template())
    write(folder, "CameraRig", camera_rig_template())
    write(folder, "Environment", environment_template())
    write(folder, "Model", model_template())
    write(folder, "Obstacle", obstacle_template())
    for name in SOAP_SIZE:
        write(folder, name, whole_soap(name))
        write(folder, "SmashSoap/" + name, smash_template(name))
    for number in LEVELS:
        write(folder, f"Level/Level{number}", level_template(number))


if __name__ == "__main__":
    main()
