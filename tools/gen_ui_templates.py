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

def switch(name, pos):
    """An on/off switch of the setting panel: SettingPanel colours it and writes its txtState."""
    return node(name, [fixed(CENTER, (200, 90)), image("#3DBE6BFF", True), {"type": "Button", "fields": {"interactable": True}}],
                pos, [node("txtState", [stretch(), text("ON", 52)])])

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

TOP, CENTER, BOTTOM, LEFT = (0.5, 1), (0.5, 0.5), (0.5, 0), (0, 0.5)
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
     button("btnStart", "TAP TO START", "#FF7A3DFF", BOTTOM, (0, 420), (680, 190), 76),
     button("btnShop", "SHOP", "#4C7BFFFF", LEFT, (150, 160), (230, 190), 56),
     node("btnSign", [fixed(LEFT, (230, 190)), image("#FFB020FF", True), {"type": "Button", "fields": {"interactable": True}}],
          (150, -80),
          [node("txtLabel", [stretch(), text("DAILY", 56)]),
           # The mark of a day to collect; MainWindow shows it while there is one.
           node("imgMark", [fixed((1, 1), (56, 56)), image("#FF3B30FF")], (-14, -14), active=False)]),
     button("btnSetting", "SET", "#6B7590FF", (1, 1), (-120, -520), (170, 150), 52)]))

write("Win_BattleWindow", window("BattleWindow",
    {"windowType": "Normal", "group": 1, "animType": "None", "closeAnimType": "None"},
    [label("txtLevel", "LEVEL  1", 72, TOP, (0, -150), (800, 100), "#1F2A44FF"),
     # The run's score, on a badge at the left of the level.
     node("imgScore", [fixed((0, 1), (190, 120)), image("#1F2A44CC")], (125, -150),
          [label("txtScore", "0", 72, CENTER, (0, 0), (190, 120), "#FFD23FFF")]),
     node("progressBack", [fixed(TOP, (820, 48)), image("#1F2A4466")], (0, -250)),
     node("progress", [fixed(TOP, (800, 32)), image("#FFD23FFF", False, type="Filled", fillMethod="Horizontal",
                                                    fillOrigin=0, fillAmount=0)], (0, -250)),
     button("btnPause", "II", "#1F2A44CC", (1, 1), (-90, -150), (130, 130), 60)]))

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
    [node("panel", [fixed(CENTER, (800, 820)), image("#FFFFFFF5", True), {"type": "PausePanel", "fields": {}}], (0, 0),
          [label("txtTitle", "PAUSED", 110, TOP, (0, -130), (760, 150), DARK),
           button("btnResume", "RESUME", "#3DBE6BFF", CENTER, (0, 60), (560, 160), 64),
           button("btnMenu", "MAIN MENU", "#FF7A3DFF", CENTER, (0, -150), (560, 160), 64),
           label("txtHint", "THE RUN IS LOST IF YOU LEAVE", 40, BOTTOM, (0, 70), (760, 60), "#6B7590FF")])]))

write("Win_SettingWindow", window("SettingWindow",
    {"windowType": "Modal", "group": 3, "mask": True, "closeOnEmpty": True, "animType": "Position",
     "closeAnimType": "Position", "animTime": 0.3, "defaultPos": [0, -1920, 0], "openPos": [0, 0, 0]},
    [node("panel", [fixed(CENTER, (900, 760)), image("#FFFFFFF5", True),
                    {"type": "SettingPanel", "fields": {"onColor": "#3DBE6BFF", "offColor": "#9AA3B8FF"}}], (0, 0),
          [label("txtTitle", "SETTINGS", 96, TOP, (0, -110), (860, 130), DARK),
           label("txtMusic", "MUSIC", 60, CENTER, (-180, 40), (400, 90), DARK),
           switch("btnMusic", (230, 40)),
           label("txtVibration", "VIBRATION", 60, CENTER, (-180, -120), (400, 90), DARK),
           switch("btnVibration", (230, -120)),
           label("txtHint", "TAP OUTSIDE TO CLOSE", 40, BOTTOM, (0, 70), (860, 60), "#6B7590FF")])]))

# The shop: twelve looks in a grid of three columns. "Panel/items/item" is the hidden entry
# template; ShopWindow copies it once per item and ListGrid places the copies. The entry's look
# (background colour per state, badges, the information button) is ShopItemLook's.
def shop_entry():
    return node("item", [fixed(CENTER, (290, 300)), image("#FFFFFFFF", True),
                         {"type": "Button", "fields": {"interactable": True}},
                         {"type": "ShopItemLook", "fields": {"lockColor": "#9AA3B8FF", "canUseColor": "#FFFFFFFF",
                                                             "inUseColor": "#3DBE6BFF"}}], (0, 0),
                [node("imgPreview", [fixed(TOP, (150, 150)), image("#FF7A3DFF")], (0, -100)),
                 label("txtName", "LOOK", 40, BOTTOM, (0, 95), (280, 56), DARK),
                 label("txtState", "LOCKED", 34, BOTTOM, (0, 40), (280, 50), "#55607AFF"),
                 node("imgLock", [fixed(TOP, (110, 110)), image("#1F2A44B3")], (0, -100),
                      [node("txtLock", [stretch(), text("LOCK", 30)])]),
                 node("imgInUse", [fixed((1, 1), (64, 64)), image("#FFD23FFF")], (-36, -36), active=False),
                 node("btnInfo", [fixed((1, 1), (80, 80)), image("#4C7BFFFF", True),
                                  {"type": "Button", "fields": {"interactable": True}}], (-44, -44),
                      [node("txtLabel", [stretch(), text("?", 52)])])], active=False)

def info_panel():
    # A veil that takes the pointer, so the list behind cannot be pressed while the panel is up.
    return node("InfoPanel", [stretch(), image("#0B102099", True)], None,
                [node("imgCard", [fixed(CENTER, (860, 700)), image("#FFFFFFFF", True)]),
                 label("txtTitle", "HOW TO UNLOCK", 68, CENTER, (0, 250), (820, 100), DARK),
                 node("Message", [fixed(CENTER, (820, 300))], (0, 60),
                      [label("info", "", 52, CENTER, (0, 60), (800, 120), DARK),
                       label("process", "", 60, CENTER, (0, -80), (800, 100), DARK)]),
                 node("Button", [fixed(CENTER, (820, 170))], (0, -230),
                      [button("btnOK", "OK", "#6B7590FF", CENTER, (-210, 0), (360, 150), 60),
                       button("btnUnlock", "UNLOCK", "#3DBE6BFF", CENTER, (210, 0), (360, 150), 60)])],
                active=False)

write("Win_ShopWindow", window("ShopWindow",
    {"windowType": "Modal", "group": 3, "mask": True, "animType": "ScaleAndAlpha", "closeAnimType": "None",
     "animTime": 0.25},
    [node("Panel", [fixed(CENTER, (1020, 1600)), image("#F4F6FBFF", True)], (0, -40),
          [node("imgBand", [fixed(TOP, (1020, 180)), image("#4C7BFFFF")], (0, -90)),
           label("txtTitle", "SHOP", 96, TOP, (0, -90), (900, 140)),
           node("items", [fixed(CENTER, (960, 1280)),
                          {"type": "ListGrid", "fields": {"columns": 3, "firstCell": [-320, 450, 0],
                                                          "cellStep": [320, 320, 0]}}], (0, -70),
                [shop_entry()])]),
     button("btnClose", "X", "#FF5A4EFF", (1, 1), (-90, -150), (120, 120), 60),
     info_panel()]))

# The sign-in calendar: seven days in rows of three. "panelDay/dayPrefab" is the hidden day
# template; SignWindow copies it once per day. Exactly one of btnCanGet, imgGet and btnLock shows
# on a day; SignDayLook colours the card by the day's state.
def sign_day():
    return node("dayPrefab", [fixed(CENTER, (290, 340)), image("#E3E6EEFF", True),
                              {"type": "SignDayLook", "fields": {"canSignColor": "#FFF1C2FF", "signedColor": "#D7F2E0FF",
                                                                 "lockColor": "#E3E6EEFF"}}], (0, 0),
                [label("txtDay", "Day 1", 48, TOP, (0, -45), (280, 70), DARK),
                 node("imgCoin", [fixed(CENTER, (90, 90)), image("#FFC233FF")], (0, 40)),
                 label("txtReward", "0", 48, CENTER, (0, -30), (280, 60), "#B07A00FF"),
                 button("btnCanGet", "COLLECT", "#3DBE6BFF", BOTTOM, (0, 60), (250, 90), 40),
                 node("imgGet", [fixed(BOTTOM, (250, 90)), image("#8FD3A8FF")], (0, 60),
                      [node("txtLabel", [stretch(), text("COLLECTED", 36)])], active=False),
                 button("btnLock", "LOCKED", "#9AA3B8FF", BOTTOM, (0, 60), (250, 90), 40)], active=False)

write("Win_SignWindow", window("SignWindow",
    {"windowType": "Modal", "group": 3, "mask": True, "animType": "ScaleAndAlpha", "closeAnimType": "None",
     "animTime": 0.25},
    [node("imgCard", [fixed(CENTER, (1020, 1400)), image("#F4F6FBFF", True)], (0, -40)),
     node("imgBand", [fixed(CENTER, (1020, 180)), image("#FFB020FF")], (0, 570)),
     label("txtTitle", "DAILY REWARDS", 88, CENTER, (0, 570), (900, 140)),
     node("panelDay", [fixed(CENTER, (960, 1080)),
                       {"type": "ListGrid", "fields": {"columns": 3, "firstCell": [-320, 340, 0],
                                                       "cellStep": [320, 370, 0]}}], (0, -80),
          [sign_day()]),
     button("btnClose", "X", "#FF5A4EFF", CENTER, (440, 570), (120, 120), 60)]))
