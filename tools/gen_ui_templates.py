"""Writes the window templates under content/ui/ (the game's windows, the window mask and the
empty-area close layer), laid out for a 1080 x 1920 portrait canvas. Edit here, then run
`python3 tools/gen_ui_templates.py` from anywhere and commit the JSON it writes."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "ui")

def rt(amin, amax, pivot=(0.5, 0.5), size=(0, 0)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "sizeDelta": list(size)}}

def stretch(): return rt((0, 0), (1, 1))
def fixed(anchor, size, pivot=(0.5, 0.5)): return rt(anchor, anchor, pivot, size)

def node(name, comps, pos=None, children=None, active=True):
    n = {"name": name}
    if not active: n["active"] = False
    if pos is not None: n["transform"] = {"position": [pos[0], pos[1], 0]}
    n["components"] = comps
    if children: n["children"] = children
    return n

def image(color, raycast=False, **extra):
    f = {"color": color, "raycastTarget": raycast}
    f.update(extra)
    return {"type": "Image", "fields": f}

def text(s, size, color="#FFFFFFFF", align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": s, "fontSize": size, "alignment": align, "color": color,
                                       "wrap": False, "richText": True}}

def label(name, s, size, anchor, pos, box, color="#FFFFFFFF"):
    return node(name, [fixed(anchor, box), text(s, size, color)], pos)

def button(name, caption, color, anchor, pos, size=(600, 170), caption_size=68):
    return node(name, [fixed(anchor, size), image(color, True), {"type": "Button", "fields": {"interactable": True}}], pos,
                [node("txtLabel", [stretch(), text(caption, caption_size)])])

def window(cls, info, children, background=None):
    comps = [stretch()]
    if background: comps.append(image(background, True))
    comps += [{"type": "CanvasGroup", "fields": {"alpha": 1, "interactable": True, "blocksRaycasts": True}},
              {"type": "WindowInfo", "fields": info}, {"type": cls, "fields": {}}]
    return node("Win_" + cls, comps, children=children)

def card(name, size, color, children, pos=(0, 0), active=True):
    return node(name, [fixed((0.5, 0.5), size), image(color, True)], pos, children, active)

def dump(v, depth):
    pad = "  " * depth
    inner = "  " * (depth + 1)
    if isinstance(v, dict):
        flat = json.dumps(v, ensure_ascii=False)
        if len(flat) + len(pad) <= 100 and "children" not in v and "components" not in v:
            return flat
        items = [inner + json.dumps(k) + ": " + dump(x, depth + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        flat = json.dumps(v, ensure_ascii=False)
        if len(flat) + len(pad) <= 100:
            return flat
        return "[\n" + ",\n".join(inner + dump(x, depth + 1) for x in v) + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=False)

def write(path, obj):
    full = os.path.join(OUT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(dump(obj, 0) + "\n")

TOP, CENTER, BOTTOM = (0.5, 1), (0.5, 0.5), (0.5, 0)
DARK = "#1F2A44FF"

# A dark veil over everything below the window; it takes the pointer so nothing below is pressed.
write("Prefab/WindowMask", node("WindowMask", [stretch(), image("#0B102099", True)]))
# An invisible full-screen button behind a window's content.
write("Prefab/WindowClose", node("WindowClose", [stretch(), image("#00000000", True),
                                                 {"type": "Button", "fields": {"interactable": True}}]))

write("Win_LoadingWindow", window("LoadingWindow",
    {"windowType": "System", "group": 0, "animType": "None", "closeAnimType": "Alpha", "animTime": 0.3},
    [node("imgStripe", [fixed(CENTER, (1080, 260)), image("#2E3F66FF")], (0, 160)),
     label("txtTitle", "BLADE ROW", 150, CENTER, (0, 170), (1000, 200)),
     label("txtSubtitle", "cut the soap, keep the blades", 48, CENTER, (0, 0), (1000, 80), "#9FB3DEFF"),
     label("txtLoading", "LOADING...", 52, BOTTOM, (0, 260), (800, 80), "#FFD23FFF")],
    background=DARK))

write("Win_MainWindow", window("MainWindow",
    {"windowType": "Normal", "group": 1, "animType": "Alpha", "closeAnimType": "None", "animTime": 0.25},
    [node("imgTitleBar", [fixed(TOP, (1080, 300)), image("#1F2A44CC")], (0, -250)),
     label("txtTitle", "BLADE ROW", 140, TOP, (0, -230), (1000, 180)),
     label("txtHint", "HOLD TO DUCK  -  RELEASE TO RISE", 44, BOTTOM, (0, 620), (1000, 70), "#1F2A44FF"),
     button("btnStart", "TAP TO START", "#FF7A3DFF", BOTTOM, (0, 420), (680, 190), 76)]))

write("Win_BattleWindow", window("BattleWindow",
    {"windowType": "Normal", "group": 1, "animType": "None", "closeAnimType": "None"},
    [label("txtLevel", "LEVEL  1", 72, TOP, (0, -150), (800, 100), "#1F2A44FF"),
     node("progressBack", [fixed(TOP, (820, 48)), image("#1F2A4466")], (0, -250)),
     node("progress", [fixed(TOP, (800, 32)), image("#FFD23FFF", False, type="Filled", fillMethod="Horizontal",
                                                    fillOrigin=0, fillAmount=0)], (0, -250))]))

def result_card(name, title, title_color, children, active):
    return card(name, (900, 1040), "#FFFFFFF5",
                [node("imgBand", [fixed(TOP, (900, 220)), image(title_color)], (0, -110)),
                 label("txtTitle", title, 88, TOP, (0, -110), (880, 140))] + children, active=active)

write("Win_GameOverWindow", window("GameOverWindow",
    {"windowType": "Modal", "group": 2, "mask": True, "animType": "ScaleAndAlpha", "closeAnimType": "None",
     "animTime": 0.3},
    [result_card("Success", "LEVEL COMPLETE!", "#3DBE6BFF",
                 [label("txtGoldCaption", "GOLD", 52, CENTER, (0, 170), (600, 80), "#6B7590FF"),
                  node("Image", [fixed(CENTER, (620, 170)), image("#FFF1C2FF")], (0, 20),
                       [node("imgCoin", [fixed((0, 0.5), (110, 110)), image("#FFC233FF")], (95, 0)),
                        node("txtGold", [fixed(CENTER, (420, 150)),
                                         {"type": "AnimText", "fields": {"text": "0", "fontSize": 96,
                                          "alignment": "MiddleCenter", "color": "#B07A00FF", "wrap": False,
                                          "richText": False}}], (55, 0))]),
                  button("btnNext", "NEXT", "#3DBE6BFF", CENTER, (0, -300))], True),
     result_card("Fail", "OOPS!", "#FF5A4EFF",
                 [label("txtMessage", "THE BLADES BROKE", 60, CENTER, (0, 100), (860, 100), "#1F2A44FF"),
                  button("btnRestart", "RESTART", "#FF7A3DFF", CENTER, (0, -300))], False)]))

write("Win_PauseWindow", window("PauseWindow",
    {"windowType": "Modal", "group": 3, "mask": True, "closeOnEmpty": True, "animType": "ScaleAndAlpha",
     "closeAnimType": "ScaleAndAlpha", "animTime": 0.2},
    [card("panel", (800, 520), "#FFFFFFF5",
          [label("txtTitle", "PAUSED", 110, CENTER, (0, 60), (760, 150), DARK),
           label("txtHint", "TAP OUTSIDE TO GO ON", 44, CENTER, (0, -110), (760, 70), "#6B7590FF")])]))

write("Win_SettingWindow", window("SettingWindow",
    {"windowType": "Modal", "group": 3, "mask": True, "closeOnEmpty": True, "animType": "Position",
     "closeAnimType": "Position", "animTime": 0.3, "defaultPos": [0, -1920, 0], "openPos": [0, 0, 0]},
    [card("panel", (900, 760), "#FFFFFFF5",
          [label("txtTitle", "SETTINGS", 96, TOP, (0, -110), (860, 130), DARK),
           label("txtMusic", "MUSIC", 60, CENTER, (-180, 40), (400, 90), DARK),
           node("imgMusic", [fixed(CENTER, (200, 90)), image("#3DBE6BFF")], (230, 40),
                [node("txtState", [stretch(), text("ON", 52)])]),
           label("txtVibration", "VIBRATION", 60, CENTER, (-180, -120), (400, 90), DARK),
           node("imgVibration", [fixed(CENTER, (200, 90)), image("#3DBE6BFF")], (230, -120),
                [node("txtState", [stretch(), text("ON", 52)])]),
           label("txtHint", "TAP OUTSIDE TO CLOSE", 40, BOTTOM, (0, 70), (860, 60), "#6B7590FF")])]))
