/*
 * Starts the font and atlas reads as background tasks in the constructor and collects their
 * results in Finish. The tasks only produce objects; handing these to the world's services and
 * resources happens in Finish, on the caller's thread. Finish takes each result out of its task,
 * so it is meant to be called once.
 */
#include "app/WindowReadAhead.h"

#include "app/GlyphCacheFile.h"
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

std::unique_ptr<engine::TrueTypeFont> LoadLettering(const std::optional<std::filesystem::path>& glyphFile)
{
    const auto files = engine::LocateFonts(game::kLetteringFaces);
    if (files.empty())
        return nullptr;
    auto font = engine::TrueTypeFont::Load(files);
    if (!font)
        return nullptr;
    // The kept glyphs are filled in while the font still belongs to this task alone, before the
    // world can use it.
    if (glyphFile)
        GlyphCacheFile::Fill(*glyphFile, **font);
    return std::move(*font);
}

} // namespace

WindowReadAhead::WindowReadAhead(engine::World& world, std::optional<std::filesystem::path> glyphFile)
    : m_font([glyphFile = std::move(glyphFile)] { return LoadLettering(glyphFile); })
{
    // A world without resources still gets its font; only the images are skipped.
    const auto* resources = world.Services().Get<engine::Resources>();
    if (!resources)
        return;
    m_images.reserve(game::SpriteNames::Atlases.size());
    for (const std::string_view atlas : game::SpriteNames::Atlases) {
        std::string path = game::LocalAssetMgr::AtlasPath(atlas);
        // The task holds a bare pointer, so the resources must outlive the read. It has its own
        // copy of the path, as Finish needs the other one as the key.
        auto read = [resources, path] { return resources->ReadAhead(engine::AssetKind::Bitmap, path); };
        m_images.emplace_back(path, engine::BackgroundTask<std::shared_ptr<const engine::Asset>>(std::move(read)));
    }
}

engine::TrueTypeFont* WindowReadAhead::Finish(engine::World& world)
{
    engine::TrueTypeFont* lettering = nullptr;
    if (auto font = m_font.Take()) {
        // The pointer is taken before ownership moves to the world, so what the caller gets back
        // is valid only while the world keeps this font.
        lettering = font.get();
        world.Services().Provide<engine::Font>(std::move(font));
    } else {
        engine::Log::Warning("No TrueType font found; text is drawn as boxes");
    }
    if (auto* resources = world.Services().Get<engine::Resources>())
        for (auto& [path, image] : m_images)
            resources->Keep(engine::AssetKind::Bitmap, path, image.Take());
    return lettering;
}

} // namespace app
