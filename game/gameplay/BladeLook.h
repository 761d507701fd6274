#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"

namespace engine {
class GameObject;
}

namespace game {

// How the blade row looks for a shop item: the colours of its bar and its blades and the look's
// name, from the table "refdata/look" (ItemId, Bar, Blade, Name). The item in use when a row is
// made decides its look.
class BladeLook {
public:
    struct Colours {
        engine::Color bar;
        engine::Color blade;
    };

    // The look of `itemId`, or nothing (after an error line) when the table has no usable row.
    static std::optional<Colours> Of(int itemId);
    // The name the shop shows for `itemId`; empty when the table has none.
    static std::string Name(int itemId);
    // Gives the row's bar ("Blades"), the blades it gains ("Blade…" below it) and its fixed blades
    // ("Knife…" below "Knives") the look of `itemId`. They get painted copies of their materials,
    // so nothing outside the row that shared a material changes, while the blades keep sharing
    // theirs with each other. A look that cannot be had leaves the row as its template made it.
    static void Apply(engine::GameObject& row, int itemId);
};

} // namespace game
