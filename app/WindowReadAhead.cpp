#include "app/WindowReadAhead.h"

#include "engine/backend/font/FontLocator.h"
#include "engine/backend/font/TrueTypeFont.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "game/services/LocalAssetMgr.h"
#include "game/services/SpriteNames.h"
#include "game/ui/Lettering.h"

namespace app {
namespace {

std::unique_ptr<engine::Font> LoadLettering()
{
    if (const auto files = engine::LocateFonts(game::kLetteringFaces); !files.empty())
        if (auto font = engine::TrueTypeFont::Load(files))
            return std::move(*font);
    return nullptr;
}

} // namespace

WindowReadAhead::WindowReadAhead(engine::World& world) : m_font(LoadLettering)
{
    const auto* resources = world.Services().Get<engine::Resources>();
    if (!resources)
        return;
    m_images.reserve(game::SpriteNames::Atlases.size());
    for (const std::string_view atlas : game::SpriteNames::Atlases) {
        std::string path = game::LocalAssetMgr::AtlasPath(atlas);
        m_images.emplace_back(path, engine::BackgroundTask<std::shared_ptr<const engine::Asset>>(
                                        [resources, path] { return resources->ReadAhead(engine::AssetKind::Bitmap, path); }));
    }
}

void WindowReadAhead::Finish(engine::World& world)
{
    if (auto font = m_font.Take())
        world.Services().Provide<engine::Font>(std::move(font));
    else
        engine::Log::Warning("No TrueType font found; text is drawn as boxes");
    if (auto* resources = world.Services().Get<engine::Resources>())
        for (auto& [path, image] : m_images)
            resources->Keep(engine::AssetKind::Bitmap, path, image.Take());
}

} // namespace app
