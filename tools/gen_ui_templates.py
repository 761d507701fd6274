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

def sprite(name, color="#FFFFFFFF", raycast=False, sliced=True, **extra):
    """An image of an atlas sprite; panels, cards and wide buttons are drawn sliced so their
    rounded corners keep their shape at any size."""
    if sliced: extra["type"] = "Sliced"
    return image(color, raycast, sprite=name, **extra)

def text(s, size, color="#FFFFFFFF", align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": s, "fontSize": size, "alignment": align, "color": color,
                                       "wrap": False, "richText": True}}

def outline(color=None, d=5):
    """A thick dark outline: the text's own backing where it stands over the 3D view."""
    return {"type": "Outline", "fields": {"effectColor": color or NAVY, "effectDistance": [d, -d]}}

def label(name, s, size, anchor, pos, box, color="#FFFFFFFF", extra=()):
    return node(name, [fixed(anchor, box), text(s, size, color)] + list(extra), pos)

def btn(interactable=True):
    return {"type": "Button", "fields": {"interactable": interactable, "pressedScale": 0.93}}

# Wide buttons by role: sprite and caption colour.
STYLES = {"go": ("ui/btn_primary", "#FFFFFFFF"), "start": ("ui/btn_orange", "#FFFFFFFF"),
          "info": ("ui/btn_secondary", "#FFFFFFFF"), "plain": ("ui/btn_normal", None),
          "off": ("ui/btn_gray", "#FFFFFFFF")}

def button(name, caption, style, anchor, pos, size=(600, 170), caption_size=68):
    spr, color = STYLES[style]
    return node(name, [fixed(anchor, size), sprite(spr, raycast=True), btn()], pos,
                # The caption sits a little above the middle: the button's lip takes the bottom.
                [node("txtLabel", [rt((0, 0), (1, 1), (0.5, 0.5), (0, -10)), text(caption, caption_size, color or NAVY)],
                      (0, 5))])

def icon_button(name, spr, caption, anchor, pos, size=170, children=()):
    """A round icon button with its name under it, outlined so it reads over the 3D view."""
    kids = [label("txtLabel", caption, 44, BOTTOM, (0, -50), (300, 60), extra=[outline(d=4)])] + list(children)
    return node(name, [fixed(anchor, (size, size)), sprite(spr, raycast=True, sliced=False), btn()], pos, kids)

def window(cls, info, children, background=None):
    comps = [stretch()]
    if background: comps.append(image(background, True))
    comps += [{"type": "CanvasGroup", "fields": {"alpha": 1, "interactable": True, "blocksRaycasts": True}},
              {"type": "WindowInfo", "fields": info}, {"type": cls, "fields": {}}]
    return node("Win_" + cls, comps, children=children)

def switch(name, pos):
    """An on/off switch of the setting panel: SettingPanel colours it and writes its txtState."""
    return node(name, [fixed(CENTER, (220, 104)), sprite("ui/btn_normal", "#2C9D41FF", True), btn()],
                pos, [node("txtState", [rt((0, 0), (1, 1), (0.5, 0.5), (0, -10)), text("ON", 52)], (0, 4))])

def framed(name, size, title, title_size=88, pos=(0, 0), children=(), active=True, raycast=True, anchor=None):
    """A window frame (white card, blue title band 120 high at its top) with its title on the band;
    `anchor` holds it by the middle of its top edge to that point of the screen instead of by its centre."""
    place = fixed(anchor, size, TOP) if anchor else fixed(CENTER, size)
    return node(name, [place, sprite("panel/panel_window", raycast=raycast)], pos,
                [label("txtTitle", title, title_size, TOP, (0, -76), (size[0] - 200, 120))] + list(children), active)

def close_button(pos, size=130, anchor=None):
    return node("btnClose", [fixed(anchor or CENTER, (size, size)), sprite("ui/btn_close", raycast=True, sliced=False), btn()],
                pos)

def icon(name, spr, size, anchor, pos, active=True, color="#FFFFFFFF"):
    return node(name, [fixed(anchor, (size, size)), sprite(spr, color, sliced=False)], pos, active=active)

def look_preview(name, size, pos, anchor=None):
    """A look's bar with five blades hanging from it; LookPreview tints them in the look's colours."""
    blades = [node("blade%d" % i, [fixed(CENTER, (30, 80)), sprite("ui/preview_blade", sliced=False)],
                   (-72 + 36 * i, -14)) for i in range(5)]
    return node(name, [fixed(anchor or CENTER, size), sprite("panel/panel_round", "#E6ECF5FF"),
                       {"type": "LookPreview", "fields": {}}], pos,
                blades + [node("bar", [fixed(CENTER, (200, 30)), sprite("ui/preview_bar")], (0, 36))])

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
NAVY = "#1F2A44FF"
# Over the main menu open cards 1020 wide (shop, sign-in, settings): the menu's icon buttons
# stand this far from the centre, so that a card hides their labels wholly, never by halves.
CARD_W = 1020
ICON_X = 365
# The HUD's outer edges, from the centre: 30 units in from the sides of a 1080-wide screen.
HUD_EDGE = 510
DARK = NAVY
GREY_TEXT = "#4A5468FF"

# A dark veil over everything below the window; it takes the pointer so nothing below is pressed.
write("Prefab/WindowMask", node("WindowMask", [stretch(), image("#0B1020A6", True)]))
# An invisible full-screen button behind a window's content.
write("Prefab/WindowClose", node("WindowClose", [stretch(), image("#00000000", True),
                                                 {"type": "Button", "fields": {"interactable": True}}]))

def title(pos, size=160):
    return label("txtTitle", "BLADE ROW", size, TOP, pos, (1040, 210), extra=[outline(d=7)])

write("Win_LoadingWindow", window("LoadingWindow",
    {"windowType": "System", "group": 0, "animType": "None", "closeAnimType": "Alpha", "animTime": 0.3},
    # The band runs from edge to edge at any width.
    [node("imgStripe", [rt((0, 0.5), (1, 0.5), size=(0, 300)), image("#2E3F66FF")], (0, 160)),
     label("txtTitle", "BLADE ROW", 150, CENTER, (0, 175), (1040, 200), extra=[outline(d=7)]),
     label("txtSubtitle", "cut the soap, keep the blades", 48, CENTER, (0, 0), (1000, 80), "#C9D5EEFF"),
     label("txtLoading", "LOADING...", 52, BOTTOM, (0, 260), (800, 80), "#FFD23FFF")],
    background=DARK))

write("Win_MainWindow", window("MainWindow",
    {"windowType": "Normal", "group": 1, "animType": "Alpha", "closeAnimType": "None", "animTime": 0.25},
    [title((0, -330), 136),
     node("imgTagline", [fixed(TOP, (600, 110)), sprite("panel/panel_header")], (0, -530),
          [node("txtTagline", [rt((0, 0), (1, 1), (0.5, 0.5), (0, -12)), text("CUT THE SOAP!", 56)], (0, 4))]),
     # The icon buttons keep to the centre column, so a wide screen does not strand them at its
     # edges; ICON_X keeps their labels inside the cards that open over the menu.
     icon_button("btnSetting", "ui/btn_settings", "SETTINGS", CENTER, (ICON_X, 240)),
     icon_button("btnShop", "ui/btn_shop", "SHOP", CENTER, (-ICON_X, 240)),
     # The mark of a day to collect; MainWindow shows it while there is one.
     icon_button("btnSign", "ui/btn_sign", "DAILY", CENTER, (-ICON_X, -40),
                 children=[icon("imgMark", "ui/icon_dot", 64, (1, 1), (-18, -18), active=False)]),
     node("imgHint", [fixed(BOTTOM, (880, 96)), sprite("panel/panel_round", "#0B1020B8")], (0, 660),
          [label("txtHint", "HOLD TO DUCK  \u00b7  RELEASE TO RISE", 42, CENTER, (0, 0), (860, 80))]),
     button("btnStart", "TAP TO START", "start", BOTTOM, (0, 420), (720, 200), 80)]))

write("Win_BattleWindow", window("BattleWindow",
    {"windowType": "Normal", "group": 1, "animType": "None", "closeAnimType": "None"},
    [label("txtLevel", "LEVEL  1", 72, TOP, (0, -150), (800, 100), extra=[outline(d=5)]),
     # The run's score, on a badge at the left of the level; it and the pause button are placed
     # from the centre, so a wide screen keeps the HUD together over the road.
     node("imgScore", [fixed(TOP, (190, 120)), sprite("panel/panel_round", "#1F2A44CC")], (-(HUD_EDGE - 95), -150),
          [label("txtScore", "0", 72, CENTER, (0, 0), (190, 120), "#FFD23FFF")]),
     node("progressBack", [fixed(TOP, (820, 48)), image("#1F2A4466")], (0, -250)),
     node("progress", [fixed(TOP, (800, 32)), image("#FFD23FFF", False, type="Filled", fillMethod="Horizontal",
                                                    fillOrigin=0, fillAmount=0)], (0, -250)),
     node("btnPause", [fixed(TOP, (130, 130)), sprite("ui/btn_pause", raycast=True, sliced=False), btn()],
          (HUD_EDGE - 65, -150))]))

def result_card(name, title_text, band_color, badge, children, active):
    return node(name, [fixed(CENTER, (900, 1060)), sprite("panel/panel_card", raycast=True)], (0, -40),
                [node("imgBand", [fixed(TOP, (852, 190)), sprite("panel/panel_round", band_color)], (0, -140)),
                 icon("imgBadge", badge, 240, TOP, (0, 40)),
                 label("txtTitle", title_text, 72, TOP, (0, -160), (840, 120))] + children, active)

write("Win_GameOverWindow", window("GameOverWindow",
    {"windowType": "Modal", "group": 2, "mask": True, "animType": "ScaleAndAlpha", "closeAnimType": "None",
     "animTime": 0.3},
    [result_card("Success", "LEVEL COMPLETE!", "#1F8A36FF", "ui/icon_complete",
                 [label("txtGoldCaption", "GOLD", 52, CENTER, (0, 140), (600, 80), GREY_TEXT),
                  node("Image", [fixed(CENTER, (620, 170)), sprite("panel/panel_round", "#FFF1C2FF")], (0, -10),
                       [icon("imgCoin", "ui/icon_coin", 120, (0, 0.5), (95, 0)),
                        node("txtGold", [fixed(CENTER, (420, 150)),
                                         {"type": "AnimText", "fields": {"text": "0", "fontSize": 96,
                                          "alignment": "MiddleCenter", "color": "#7A4B00FF", "wrap": False,
                                          "richText": False}}], (55, 0))]),
                  button("btnNext", "NEXT", "go", CENTER, (0, -300))], True),
     result_card("Fail", "OOPS!", "#D7363CFF", "ui/icon_failed",
                 [label("txtMessage", "THE BLADES BROKE", 60, CENTER, (0, 60), (860, 100), NAVY),
                  label("txtAdvice", "Duck under bars, rise over blocks", 40, CENTER, (0, -40), (860, 70), GREY_TEXT),
                  button("btnRestart", "RESTART", "start", CENTER, (0, -300))], False)]))

write("Win_PauseWindow", window("PauseWindow",
    {"windowType": "Modal", "group": 3, "mask": True, "closeOnEmpty": True, "animType": "ScaleAndAlpha",
     "closeAnimType": "ScaleAndAlpha", "animTime": 0.2},
    [node("panel", [fixed(CENTER, (820, 860)), sprite("panel/panel_window", raycast=True),
                    {"type": "PausePanel", "fields": {}}], (0, 0),
          [label("txtTitle", "PAUSED", 84, TOP, (0, -76), (700, 120)),
           button("btnResume", "RESUME", "go", CENTER, (0, 90), (580, 170), 68),
           button("btnMenu", "MAIN MENU", "start", CENTER, (0, -130), (580, 170), 68),
           label("txtHint", "THE RUN IS LOST IF YOU LEAVE", 36, BOTTOM, (0, 80), (760, 60), GREY_TEXT)])]))

write("Win_SettingWindow", window("SettingWindow",
    {"windowType": "Modal", "group": 3, "mask": True, "closeOnEmpty": True, "animType": "Position",
     "closeAnimType": "Position", "animTime": 0.3, "defaultPos": [0, -1920, 0], "openPos": [0, 0, 0]},
    # Over the menu it hides the tagline, the icon buttons and the hint wholly and leaves the
    # title and the start button clear.
    [node("panel", [fixed(CENTER, (CARD_W, 920)), sprite("panel/panel_window", raycast=True),
                    {"type": "SettingPanel", "fields": {"onColor": "#2C9D41FF", "offColor": "#5F6C80FF"}}], (0, 60),
          [label("txtTitle", "SETTINGS", 84, TOP, (0, -76), (760, 120)),
           node("imgRows", [fixed(CENTER, (860, 510)), sprite("panel/panel_round", "#EEF2F8FF")], (0, -10)),
           label("txtMusic", "MUSIC", 60, CENTER, (-170, 160), (440, 90), NAVY),
           switch("btnMusic", (250, 160)),
           label("txtVibration", "VIBRATION", 60, CENTER, (-170, -10), (440, 90), NAVY),
           switch("btnVibration", (250, -10)),
           label("txtRecord", "RECORD", 60, CENTER, (-170, -180), (440, 90), NAVY),
           switch("btnRecord", (250, -180)),
           label("txtHint", "TAP OUTSIDE TO CLOSE", 40, BOTTOM, (0, 60), (860, 60), GREY_TEXT)])]))

# The shop: twelve looks in a grid of three columns. "Panel/items/item" is the hidden entry
# template; ShopWindow copies it once per item and ListGrid places the copies. The entry's look
# (card colour per state, the preview, the unlock line, badges, the information button) is
# ShopItemLook's.
def shop_entry():
    return node("item", [fixed(CENTER, (300, 352)), sprite("panel/panel_card", raycast=True), btn(),
                         {"type": "ShopItemLook", "fields": {"lockColor": "#DCE1E8FF", "canUseColor": "#FFFFFFFF",
                                                             "inUseColor": "#D6F3DFFF"}}], (0, 0),
                [look_preview("imgPreview", (262, 150), (0, -97), TOP),
                 label("txtName", "LOOK", 40, BOTTOM, (0, 140), (296, 56), NAVY),
                 label("txtUnlock", "", 31, BOTTOM, (0, 92), (296, 44), GREY_TEXT),
                 label("txtState", "LOCKED", 36, BOTTOM, (0, 44), (296, 50), NAVY),
                 icon("imgLock", "ui/icon_lock", 76, (0, 1), (50, -52)),
                 icon("imgInUse", "ui/icon_check", 84, (1, 1), (-46, -48), active=False),
                 node("btnInfo", [fixed((1, 1), (84, 84)), sprite("ui/btn_info", raycast=True, sliced=False), btn()],
                      (-46, -48))], active=False)

def info_panel():
    # A veil that takes the pointer, so the list behind cannot be pressed while the panel is up.
    return node("InfoPanel", [stretch(), image("#0B1020A6", True), {"type": "ItemInfoLook", "fields": {}}], None,
                [node("imgCard", [fixed(CENTER, (860, 960)), sprite("panel/panel_window", raycast=True)], (0, 0)),
                 label("txtTitle", "HOW TO UNLOCK", 68, CENTER, (0, 404), (760, 110)),
                 look_preview("imgPreview", (340, 170), (0, 245)),
                 label("txtName", "LOOK", 64, CENTER, (0, 110), (760, 84), NAVY),
                 node("Message", [fixed(CENTER, (820, 300))], (0, -70),
                      [label("info", "", 50, CENTER, (0, 80), (800, 110), NAVY),
                       # The progress line's dark backing: the progress is marked up in bright
                       # green or red, which reads on near-black (pure red reaches 4.6:1) and not on white.
                       node("imgProcess", [fixed(CENTER, (440, 100)), sprite("panel/panel_round", "#10141FFF")], (0, -50)),
                       label("process", "", 60, CENTER, (0, -50), (420, 90))]),
                 node("Button", [fixed(CENTER, (820, 170))], (0, -320),
                      [button("btnOK", "OK", "plain", CENTER, (-210, 0), (360, 150), 60),
                       button("btnUnlock", "UNLOCK", "go", CENTER, (210, 0), (360, 150), 60)])],
                active=False)

SHOP_TOP = 150  # from the top of the screen to the shop card's top edge
write("Win_ShopWindow", window("ShopWindow",
    {"windowType": "Modal", "group": 3, "mask": True, "animType": "ScaleAndAlpha", "closeAnimType": "None",
     "animTime": 0.25},
    # Held by its top edge like the menu's title, so that it hides the title at any height and
    # leaves the start button clear on a tall screen.
    [framed("Panel", (CARD_W, 1660), "SHOP", 88, (0, -SHOP_TOP), anchor=TOP,
            children=[node("items", [fixed(CENTER, (960, 1460)),
                                     {"type": "ListGrid", "fields": {"columns": 3, "firstCell": [-320, 545, 0],
                                                                     "cellStep": [320, 364, 0]}}], (0, -60),
                           [shop_entry()])]),
     close_button((455, -SHOP_TOP - 50), anchor=TOP),
     info_panel()]))

# The sign-in calendar: seven days in rows of three, the seventh alone on its row and as wide as
# the row, the week's big prize. "panelDay/dayPrefab" is the hidden day template; SignWindow
# copies it once per day. Exactly one of btnCanGet, imgGet and btnLock shows on a day;
# SignDayLook colours the card by the day's state and shows imgPrize on the wide day only.
def prize():
    """Gifts and stars either side of a wide day's reward; held by the card's sides."""
    side = []
    for sign, anchor in ((1, LEFT), (-1, (1, 0.5))):
        side += [icon("imgGift", "ui/icon_gift", 190, anchor, (sign * 165, -8)),
                 icon("imgStar", "ui/icon_star", 70, anchor, (sign * 75, 95)),
                 icon("imgStarSmall", "ui/icon_star", 46, anchor, (sign * 270, 110))]
    return node("imgPrize", [stretch()], None, side, active=False)

def sign_day():
    return node("dayPrefab", [fixed(CENTER, (300, 350)), sprite("panel/panel_card", "#E3E7EDFF", True),
                              {"type": "SignDayLook", "fields": {"canSignColor": "#FFD56AFF", "signedColor": "#D6F3DFFF",
                                                                 "lockColor": "#E3E7EDFF"}}], (0, 0),
                [prize(),
                 label("txtDay", "Day 1", 48, TOP, (0, -50), (280, 70), NAVY),
                 icon("imgCoin", "ui/icon_coin", 100, CENTER, (0, 42)),
                 label("txtReward", "0", 52, CENTER, (0, -34), (280, 60), "#7A4B00FF"),
                 button("btnCanGet", "COLLECT", "go", BOTTOM, (0, 62), (272, 100), 48),
                 node("imgGet", [fixed(BOTTOM, (272, 100)), sprite("panel/panel_round", "#BFE8CBFF")], (0, 62),
                      [icon("imgCheck", "ui/icon_check", 56, LEFT, (36, 2)),
                       node("txtLabel", [rt((0, 0), (1, 1), (0.5, 0.5), (-64, 0)), text("COLLECTED", 30, "#17552AFF")],
                            (30, 0))], active=False),
                 button("btnLock", "LOCKED", "off", BOTTOM, (0, 62), (272, 100), 48)], active=False)

SIGN_TOP = 180  # from the top of the screen to the calendar card's top edge
write("Win_SignWindow", window("SignWindow",
    {"windowType": "Modal", "group": 3, "mask": True, "animType": "ScaleAndAlpha", "closeAnimType": "None",
     "animTime": 0.25},
    # Held by its top edge, as the shop is: it hides the menu's title at any height.
    [node("imgCard", [fixed(TOP, (CARD_W, 1440), TOP), sprite("panel/panel_window", raycast=True)], (0, -SIGN_TOP)),
     label("txtTitle", "DAILY REWARDS", 72, TOP, (0, -SIGN_TOP - 76), (700, 120)),
     node("panelDay", [fixed(TOP, (960, 1160)),
                       {"type": "ListGrid", "fields": {"columns": 3, "firstCell": [-320, 390, 0],
                                                       "cellStep": [320, 380, 0], "spanLoneLast": True}}],
          (0, -SIGN_TOP - 790), [sign_day()]),
     close_button((455, -SIGN_TOP - 50), anchor=TOP)]))
