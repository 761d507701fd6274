#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

// The built-in sprites, by atlas and name, as ToolMgr::SetSprite and window templates ask for
// them ("ui/btn_primary"). tools/atlasgen draws every one of them; a test keeps the committed
// atlases in step with this list.
struct SpriteNames {
    // Controls and icons.
    static constexpr std::string_view UiAtlas = "ui";
    // Window frames, cards, list-entry backgrounds and the dim mask.
    static constexpr std::string_view PanelAtlas = "panel";
    // Every atlas.
    static constexpr std::array<std::string_view, 2> Atlases{UiAtlas, PanelAtlas};

    struct Entry {
        std::string_view atlas;
        std::string_view name;
    };

    // Wide buttons (360 x 120): light, green, blue, orange (a start button), grey (switched off).
    static constexpr std::string_view BtnNormal = "btn_normal";
    static constexpr std::string_view BtnPrimary = "btn_primary";
    static constexpr std::string_view BtnSecondary = "btn_secondary";
    static constexpr std::string_view BtnOrange = "btn_orange";
    static constexpr std::string_view BtnGray = "btn_gray";
    // Round icon buttons (128 x 128).
    static constexpr std::string_view BtnClose = "btn_close";
    static constexpr std::string_view BtnSettings = "btn_settings";
    static constexpr std::string_view BtnShop = "btn_shop";
    static constexpr std::string_view BtnSign = "btn_sign";
    static constexpr std::string_view BtnPause = "btn_pause";
    static constexpr std::string_view BtnPlay = "btn_play";
    static constexpr std::string_view BtnBack = "btn_back";
    static constexpr std::string_view BtnInfo = "btn_info";
    // Icons (96 x 96).
    static constexpr std::string_view IconCoin = "icon_coin";
    static constexpr std::string_view IconGem = "icon_gem";
    static constexpr std::string_view IconCheck = "icon_check";
    static constexpr std::string_view IconLock = "icon_lock";
    static constexpr std::string_view IconStar = "icon_star";  // grade
    static constexpr std::string_view IconGift = "icon_gift";  // a sign-in reward
    // A red dot with a white ring (48 x 48): something waits behind a button.
    static constexpr std::string_view IconDot = "icon_dot";
    // Result badges (160 x 160): a trophy for a won level, a broken heart for a lost one.
    static constexpr std::string_view IconComplete = "icon_complete";
    static constexpr std::string_view IconFailed = "icon_failed";
    // A look's preview, drawn near white so an image's colour tints it: the bar (140 x 28) and
    // one blade (30 x 80).
    static constexpr std::string_view PreviewBar = "preview_bar";
    static constexpr std::string_view PreviewBlade = "preview_blade";
    // Progress bar (600 x 44): the track and the fill drawn over it as a filled image.
    static constexpr std::string_view BarTrack = "bar_track";
    static constexpr std::string_view BarFill = "bar_fill";

    // Panels: window frame (600 x 760, a coloured title band 120 high at the top), card
    // (320 x 200), title ribbon (480 x 100), dim mask (16 x 16 black at 60 %; stretch it over the
    // screen), plain white (16 x 16; tint it for flat boxes), a white rounded box without shadow
    // (96 x 96; tint it for pills and wells). Wide buttons, frames, cards, ribbons, the rounded
    // box, shop entries and sign-in days carry a border: draw them sliced at any size.
    static constexpr std::string_view PanelWindow = "panel_window";
    static constexpr std::string_view PanelCard = "panel_card";
    static constexpr std::string_view PanelHeader = "panel_header";
    static constexpr std::string_view PanelMask = "panel_mask";
    static constexpr std::string_view PanelWhite = "panel_white";
    static constexpr std::string_view PanelRound = "panel_round";
    // Shop entry backgrounds (200 x 240) for the three item states.
    static constexpr std::string_view ShopSlot = "shop_slot";
    static constexpr std::string_view ShopSlotInUse = "shop_slot_inuse";
    static constexpr std::string_view ShopSlotLock = "shop_slot_lock";
    // Sign-in day looks (180 x 220): can be collected, collected, locked.
    static constexpr std::string_view DayCollect = "day_collect";
    static constexpr std::string_view DayCollected = "day_collected";
    static constexpr std::string_view DayLocked = "day_locked";

    // Every sprite above.
    static constexpr std::array<Entry, 38> All{{
        {UiAtlas, BtnNormal},      {UiAtlas, BtnPrimary},       {UiAtlas, BtnSecondary},   {UiAtlas, BtnOrange},
        {UiAtlas, BtnGray},        {UiAtlas, BtnClose},         {UiAtlas, BtnSettings},    {UiAtlas, BtnShop},
        {UiAtlas, BtnSign},        {UiAtlas, BtnPause},         {UiAtlas, BtnPlay},        {UiAtlas, BtnBack},
        {UiAtlas, BtnInfo},        {UiAtlas, IconCoin},         {UiAtlas, IconGem},        {UiAtlas, IconCheck},
        {UiAtlas, IconLock},       {UiAtlas, IconStar},         {UiAtlas, IconGift},       {UiAtlas, IconDot},
        {UiAtlas, IconComplete},   {UiAtlas, IconFailed},       {UiAtlas, PreviewBar},     {UiAtlas, PreviewBlade},
        {UiAtlas, BarTrack},       {UiAtlas, BarFill},
        {PanelAtlas, PanelWindow}, {PanelAtlas, PanelCard},     {PanelAtlas, PanelHeader}, {PanelAtlas, PanelMask},
        {PanelAtlas, PanelWhite},  {PanelAtlas, PanelRound},    {PanelAtlas, ShopSlot},    {PanelAtlas, ShopSlotInUse},
        {PanelAtlas, ShopSlotLock}, {PanelAtlas, DayCollect},   {PanelAtlas, DayCollected}, {PanelAtlas, DayLocked},
    }};
};

} // namespace game
