#include "game/gameplay/BladeLook.h"

#include <functional>
#include <memory>

#include "engine/core/FailWith.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/refdata/D2TableMgr.h"
#include "game/services/LocalAssetMgr.h"

namespace game {
namespace {

void Paint(engine::GameObject& object, engine::Color colour)
{
    for (engine::MeshRenderer* renderer : object.GetComponents<engine::MeshRenderer>()) {
        auto material = std::make_shared<engine::Material>(renderer->GetMaterial() ? *renderer->GetMaterial()
                                                                                   : engine::Material());
        material->SetColor(colour);
        renderer->SetMaterial(std::move(material));
    }
}

void PaintRow(engine::Transform& node, const BladeLook::Colours& look)
{
    engine::GameObject& object = node.GetGameObject();
    if (object.Name() == "Blades") {
        Paint(object, look.bar);
        for (int i = 0; i < node.ChildCount(); ++i)
            if (node.GetChild(i)->GetGameObject().Name().starts_with("Blade"))
                Paint(node.GetChild(i)->GetGameObject(), look.blade);
        return;
    }
    for (int i = 0; i < node.ChildCount(); ++i)
        PaintRow(*node.GetChild(i), look);
}

// Calls `read` with the row of `itemId` in the look table, or nullptr.
void WithLookRow(int itemId, const std::function<void(const RowMap*)>& read)
{
    LocalAssetMgr::Instance().Load_RefData("look", [&](std::shared_ptr<const engine::TextAsset> text) {
        if (!text)
            return read(nullptr);
        const ParsedTable table = D2TableMgr::LoadTableByText("look", text->Text(), 2, 3);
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
        if (const std::string* cell = row ? row->Find("Name") : nullptr)
            name = *cell;
    });
    return name;
}

void BladeLook::Apply(engine::GameObject& row, int itemId)
{
    if (const auto look = Of(itemId))
        PaintRow(row.GetTransform(), *look);
}

} // namespace game
