/*
 * Looks up an item's colours and name in the look table and paints a blade row with them. Of and
 * Name both go through WithLookRow, which hands them the table row while the parsed table exists,
 * and they copy out what they need. Apply asks Of first and then walks the row's object tree, with
 * one Painter supplying the materials for the whole walk.
 */
#include "game/gameplay/BladeLook.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/FailWith.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/refdata/D2TableMgr.h"
#include "game/services/LocalAssetMgr.h"

namespace game {
namespace {

// Painted copies of the row's materials: one per material and colour, so blades that shared a
// material in the template share the painted one too and still draw in one batch.
class Painter {
public:
    void Paint(engine::GameObject& object, engine::Color colour)
    {
        for (engine::MeshRenderer* renderer : object.GetComponents<engine::MeshRenderer>())
            renderer->SetMaterial(Painted(renderer->GetMaterial(), colour));
    }

private:
    // Holding the source keeps it alive, so its address cannot pass to another material while the
    // copies are compared by pointer.
    struct Copy {
        std::shared_ptr<const engine::Material> source;
        engine::Color colour;
        std::shared_ptr<engine::Material> painted;
    };

    std::shared_ptr<engine::Material> Painted(const std::shared_ptr<const engine::Material>& source, engine::Color colour)
    {
        // Two blades with one source and one colour get the same copy; a bar with that source but
        // another colour gets its own.
        for (const Copy& copy : m_copies)
            if (copy.source == source && copy.colour == colour)
                return copy.painted;
        // A renderer without a material gets a default one in the colour; a null source is
        // remembered like any other.
        auto painted = std::make_shared<engine::Material>(source ? *source : engine::Material());
        painted->SetColor(colour);
        m_copies.push_back({source, colour, painted});
        return painted;
    }

    std::vector<Copy> m_copies;
};

// Looks at direct children only, and the prefix lets numbered names such as "Blade1" match.
void PaintChildren(Painter& painter, engine::Transform& node, std::string_view prefix, engine::Color colour)
{
    for (int i = 0; i < node.ChildCount(); ++i)
        if (engine::GameObject& child = node.GetChild(i)->GetGameObject(); child.Name().starts_with(prefix))
            painter.Paint(child, colour);
}

// Searches the tree from the top and stops descending at "Blades" or "Knives", whose children are
// handled by name. Other objects are only passed through, so they keep their materials.
void PaintRow(Painter& painter, engine::Transform& node, const BladeLook::Colours& look)
{
    engine::GameObject& object = node.GetGameObject();
    if (object.Name() == "Blades") {
        painter.Paint(object, look.bar);
        PaintChildren(painter, node, "Blade", look.blade);
        return;
    }
    if (object.Name() == "Knives") {
        PaintChildren(painter, node, "Knife", look.blade);
        return;
    }
    for (int i = 0; i < node.ChildCount(); ++i)
        PaintRow(painter, *node.GetChild(i), look);
}

// Calls `read` with the row of `itemId` in the look table, or nullptr.
void WithLookRow(int itemId, const std::function<void(const RowMap*)>& read)
{
    // The callback refers to this call's arguments and, through them, to the callers' local
    // results, so it has to run before this function returns.
    LocalAssetMgr::Instance().Load_RefData("look", [&](std::shared_ptr<const engine::TextAsset> text) {
        if (!text)
            return read(nullptr);
        const ParsedTable table = D2TableMgr::LoadTableByText("look", text->Text(), 2, 3);
        // The row belongs to the local table, so `read` must not keep the pointer.
        read(table.Find(std::to_string(itemId)));
    });
}

} // namespace

std::optional<BladeLook::Colours> BladeLook::Of(int itemId)
{
    std::optional<Colours> look;
    WithLookRow(itemId, [&](const RowMap* row) {
        const std::string* bar = row ? row->Find("Bar") : nullptr;
        const std::string* blade = row ? row->Find("Blade") : nullptr;
        const auto barColour = bar ? engine::Color::FromHex(*bar) : std::nullopt;
        const auto bladeColour = blade ? engine::Color::FromHex(*blade) : std::nullopt;
        // Both colours must be readable: a row with a good Bar and a bad Blade yields no look, so
        // a row is never half painted.
        if (barColour && bladeColour)
            look = Colours{*barColour, *bladeColour};
    });
    if (!look)
        return engine::FailWith(std::optional<Colours>(), "BladeLook: no usable look for item {0}", itemId);
    return look;
}

std::string BladeLook::Name(int itemId)
{
    std::string name;
    WithLookRow(itemId, [&](const RowMap* row) {
        // A missing table, row or cell leaves the name empty, without the error line that Of
        // writes.
        if (const std::string* cell = row ? row->Find("Name") : nullptr)
            name = *cell;
    });
    return name;
}

void BladeLook::Apply(engine::GameObject& row, int itemId)
{
    // The painter lasts for this call only, so two rows never share a painted copy; the renderers
    // keep theirs afterwards.
    Painter painter;
    if (const auto look = Of(itemId))
        PaintRow(painter, row.GetTransform(), *look);
}

} // namespace game
