/*
 * Builds resource paths from names and loads them through the current world's services, which are
 * looked up on each call, so no pointer to a service is kept between worlds. Sprites and atlases
 * are cached here beside the resource they were made from, and are rebuilt when Resources returns
 * a different object; music clips are cached in the world's AudioClipCache instead. The file
 * operations check the name first, then read or write through engine::SafeFile. Failures are
 * logged and end in an empty result or an early return, not in an error code for the caller.
 */
#include "game/services/LocalAssetMgr.h"

#include "engine/storage/SafeChildPath.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/AudioDevice.h"
#include "engine/core/FailWith.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/AudioData.h"
#include "engine/resources/Resources.h"
#include "engine/storage/ImageCodec.h"
#include "engine/storage/SafeFile.h"
#include "engine/storage/TextEncoding.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/services/AudioClipCache.h"

namespace game {

void LocalAssetMgr::SetStreamingAssetsFolder(const std::filesystem::path& folder)
{
    // The folder is joined with "/" whatever the platform; Init rewrites the separators, so it has
    // an effect on this value only when it runs later.
    m_editorFilePath = folder.string() + "/Editor";
}

engine::Resources* LocalAssetMgr::FindResources()
{
    return engine::World::Exists() ? engine::World::Current().Services().Get<engine::Resources>() : nullptr;
}

// A missing world, a missing Resources service and a missing asset all give nullptr, so the
// loaders report them with the same error line.
template <class T>
std::shared_ptr<const T> LocalAssetMgr::Load(const std::string& path)
{
    engine::Resources* resources = FindResources();
    return resources ? resources->Load<T>(path) : nullptr;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Prefab(const std::string& name)
{
    const std::string path = "Prefab/" + name;
    auto asset = Load<engine::Template>(path);
    if (!asset)
        engine::Log::Error("Failed Load_UIPrefab from {0}", path);
    return asset;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UIPrefab(const std::string& name)
{
    // The prefix is a string_view, which the + of std::string does not take in C++20, hence the
    // explicit copy.
    const std::string path = std::string(basic_ui) + "Prefab/" + name;
    auto asset = Load<engine::Template>(path);
    if (!asset)
        engine::Log::Error("Failed Load_UIPrefab from {0}", path);
    return asset;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_UI(const std::string& name)
{
    const std::string path = std::string(basic_ui) + "Win_" + name;
    auto asset = Load<engine::Template>(path);
    if (!asset)
        engine::Log::Error("Failed UIPrb_Local from {0}", path);
    return asset;
}

// The atlas is asked first, so its sprite wins over a whole image of the same name. For pack
// "Common" and name "Button" that means sprite "Button" in "Atlas/Common", then the image
// "Atlas/Common/Button". The helpers stay silent about a sprite that is merely absent, and the
// error line here is written once, after both attempts.
engine::SpritePtr LocalAssetMgr::Load_UISprite(const std::string& pack, const std::string& name)
{
    // The names are arguments of the format, so braces in them stay as they are.
    const std::string path = fmt::format("Atlas/{0}/{1}", pack, name);
    engine::SpritePtr sprite;
    if (engine::Resources* resources = FindResources()) {
        if (const engine::SpriteAtlas* atlas = FindAtlas(*resources, AtlasPath(pack)))
            sprite = atlas->Find(name);
        if (!sprite)
            sprite = FindImageSprite(*resources, path);
    }
    if (!sprite)
        engine::Log::Error("Load_UISprite: sprite = {0}, failed!", path);
    return sprite;
}

std::string LocalAssetMgr::AtlasPath(std::string_view pack)
{
    return "Atlas/" + std::string(pack);
}

// The pointer returned belongs to the entry in m_atlases and is valid only until a later call
// replaces or erases that entry, so callers use it at once and do not keep it.
const engine::SpriteAtlas* LocalAssetMgr::FindAtlas(engine::Resources& resources, const std::string& path)
{
    // A pack with a "/" would make the atlas path refused; the whole-image form still applies.
    if (engine::Resources::CheckPath(path))
        return nullptr;
    auto description = resources.Load<engine::Template>(path);
    if (!description) {
        // Dropping the entry releases the old description and atlas, which the cache would
        // otherwise keep alive after the resource is gone.
        m_atlases.erase(path);
        return nullptr;
    }
    auto it = m_atlases.find(path);
    // Comparing addresses is enough to detect a reload: the entry owns its description, so that
    // address cannot be reused by a new one while the entry exists. A faulty description returns
    // its stored nullptr here, without being parsed or logged again.
    if (it != m_atlases.end() && it->second.description == description)
        return it->second.atlas.get();

    std::shared_ptr<const engine::SpriteAtlas> atlas;
    auto read = engine::SpriteAtlas::FromTemplate(*description);
    if (!read)
        engine::Log::Error("Load_UISprite: {0}", read.Error());
    else if (!resources.Locate(engine::AssetKind::Bitmap, path))
        engine::Log::Error("Load_UISprite: atlas '{0}' has a description but no image", path);
    else
        atlas = std::make_shared<const engine::SpriteAtlas>(std::move(*read));
    // The failed outcome is stored too, as a null atlas. The atlas is copied rather than moved
    // because the next line still reads it; the copy in the map keeps the object alive after this
    // function returns.
    m_atlases.insert_or_assign(path, CachedAtlas{std::move(description), atlas});
    return atlas.get();
}

engine::SpritePtr LocalAssetMgr::FindImageSprite(engine::Resources& resources, const std::string& path)
{
    // An empty or odd name cannot be an image; the caller's error line names the path.
    if (engine::Resources::CheckPath(path))
        return nullptr;
    auto image = resources.Load<engine::Bitmap>(path);
    if (!image) {
        m_imageSprites.erase(path);
        return nullptr;
    }
    auto it = m_imageSprites.find(path);
    // As for atlases, the entry owns its image, so an equal pointer means the same loaded image,
    // and the same sprite object is handed out again.
    if (it != m_imageSprites.end() && it->second.image == image)
        return it->second.sprite;
    engine::Sprite sprite;
    // The name is what follows the last "/": "Atlas/Common/Button" gives "Button". Without a
    // slash, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole path.
    sprite.name = path.substr(path.rfind('/') + 1);
    sprite.texture = path;
    sprite.pixelSize = engine::Vector2(static_cast<float>(image->Width()), static_cast<float>(image->Height()));
    // Both sizes are those of the image because the sprite covers the whole texture.
    sprite.textureSize = sprite.pixelSize;
    auto shared = std::make_shared<const engine::Sprite>(std::move(sprite));
    // The image is moved only now, after its width and height have been read.
    m_imageSprites.insert_or_assign(path, CachedImage{std::move(image), shared});
    return shared;
}

// The cache is asked before the sound data is loaded, so a hit touches neither Resources nor the
// decoder. The cache key is the bare name, without the "Sound/" prefix, in both Find and Store.
engine::AudioClipPtr LocalAssetMgr::Load_Music(const std::string& name)
{
    const std::string path = std::string(basic_music) + name;
    engine::AudioDevice* device =
        engine::World::Exists() ? engine::World::Current().Services().Get<engine::AudioDevice>() : nullptr;
    if (device) {
        if (engine::AudioClipPtr cached = AudioClipCache::Of(engine::World::Current()).Find(name, *device))
            return cached;
    }
    const auto asset = Load<engine::AudioData>(path);
    // The asset is checked before the device, so a missing sound is reported as such even when
    // there is no audio device.
    if (!asset)
        return engine::FailWith(engine::AudioClipPtr(), "Failed Load_Music from {0}", path);
    if (!device)
        return engine::FailWith(engine::AudioClipPtr(), "Failed Load_Music from {0}: no audio device", path);
    engine::Result<engine::AudioClipPtr> clip = device->LoadClip(name, asset->Bytes());
    // A failed decode is not stored, so the next call for this name tries again.
    if (!clip)
        return engine::FailWith(engine::AudioClipPtr(), "Failed Load_Music from {0}: {1}", path, clip.Error());
    AudioClipCache::Of(engine::World::Current()).Store(name, *device, *clip);
    return *clip;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Avatar(const std::string& name)
{
    const std::string path = "Atlas/Avatar/" + name;
    auto asset = Load<engine::Template>(path);
    if (!asset)
        engine::Log::Error("Failed Load_UIPrefab from {0}", path);
    return asset;
}

std::shared_ptr<const engine::Template> LocalAssetMgr::Load_Anim(const std::string& name)
{
    const std::string path = "Atlas/Anim/" + name;
    auto asset = Load<engine::Template>(path);
    if (!asset)
        engine::Log::Error("Failed Load_Anim from {0}", path);
    return asset;
}

void LocalAssetMgr::Load_RefData(const std::string& name,
                                 const std::function<void(std::shared_ptr<const engine::TextAsset>)>& callback)
{
    const std::string path = std::string(basic_refdata) + name;
    auto asset = Load<engine::TextAsset>(path);
    if (!asset)
        engine::Log::Error("Failed Load_RefData from {0}", path);
    // The callback also runs with nullptr after a failed load, so it must test its argument. An
    // empty std::function is skipped because calling one throws.
    if (callback)
        callback(std::move(asset));
}

void LocalAssetMgr::Load_Scene(const std::string& name)
{
    // Written for each request, before the world is checked, so this line alone does not mean that
    // the scene was loaded.
    engine::Log::Warning("Load_Scene : {0}", name);
    if (!engine::World::Exists()) {
        engine::Log::Error("Load_Scene: there is no world to load the scene '{0}' into", name);
        return;
    }
    engine::World::Current().Scenes().LoadScene(name);
}

// The file operations call this before they join the name to a folder. The join does not confine a
// name by itself: on POSIX systems, joining "/data" with "/x.dp" gives "/x.dp" and drops the
// folder.
bool LocalAssetMgr::AcceptName(std::string_view operation, std::string_view name)
{
    if (const auto refused = engine::UnsafeNameReason(name)) {
        engine::Log::Error("{0}: the file name '{1}' is refused: {2}", operation, engine::PrintableName(name), *refused);
        return false;
    }
    return true;
}

// Reads the folder afresh on each call, so a change through SetEditorFilePath takes effect with
// the next write.
std::optional<std::filesystem::path> LocalAssetMgr::PrepareEditorFolder(std::string_view operation) const
{
    if (m_editorFilePath.empty()) {
        engine::Log::Error("{0}: no folder for local files is set", operation);
        return std::nullopt;
    }
    const std::filesystem::path folder(m_editorFilePath);
    std::error_code error;
    // The bool result is ignored because it is also false when the folder already exists; the
    // error code and the is_directory test decide instead.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        engine::Log::Error("{0}: cannot create the folder '{1}': {2}", operation, folder.string(),
                           error ? error.message() : "a file of that name is in the way");
        return std::nullopt;
    }
    return folder;
}

void LocalAssetMgr::CreateOrOpenFile(const std::string& name, const std::string& info)
{
    constexpr std::string_view kOperation = "CreateOrOpenFile";
    // The name is checked before the folder is prepared, so a refused name does not leave a new
    // folder behind.
    if (!AcceptName(kOperation, name))
        return;
    const auto folder = PrepareEditorFolder(kOperation);
    if (!folder)
        return;
    const auto written = engine::SafeFile::WriteAtomically(*folder / (name + ".dp"), info + "\n");
    if (!written)
        engine::Log::Error("{0}: {1}", kOperation, written.Error());
}

void LocalAssetMgr::CreatPng(const std::string& name, const engine::Bitmap& texture)
{
    constexpr std::string_view kOperation = "CreatPng";
    if (!AcceptName(kOperation, name))
        return;
    const engine::ImageCodec* codec =
        engine::World::Exists() ? engine::World::Current().Services().Get<engine::ImageCodec>() : nullptr;
    if (!codec) {
        engine::Log::Error("{0}: no image codec is installed", kOperation);
        return;
    }
    // Encoding comes before the folder and the file, so a missing codec or a failed encode creates
    // nothing on disk and leaves an existing PNG as it was.
    const auto png = codec->Encode(texture, engine::ImageFormat::Png);
    if (!png) {
        engine::Log::Error("{0}: cannot encode '{1}': {2}", kOperation, name, png.Error());
        return;
    }
    const auto folder = PrepareEditorFolder(kOperation);
    if (!folder)
        return;
    const auto written = engine::SafeFile::WriteAtomically(*folder / (name + ".png"), std::span(*png));
    if (!written)
        engine::Log::Error("{0}: {1}", kOperation, written.Error());
}

void LocalAssetMgr::LoadFile(const std::string& filePath, const std::string& name,
                             const std::function<void(const std::string&)>& callback)
{
    if (!AcceptName("LoadFile", name))
        return;
    // The ".dp" is added here, so the name comes without it; LoadPng differs and expects the
    // extension in the name.
    const auto bytes = engine::SafeFile::ReadText(std::filesystem::path(filePath) / (name + ".dp"));
    if (!bytes) {
        engine::Log::Error("LoadFile: {0}", bytes.Error());
        return;
    }
    // The bytes are decoded only when there is a callback to receive the text.
    if (callback)
        callback(engine::TextEncoding::DecodeByByteOrderMark(*bytes));
}

void LocalAssetMgr::LoadPng(const std::string& filePath, const std::string& name,
                            const std::function<void(std::shared_ptr<engine::Bitmap>)>& callback)
{
    if (!AcceptName("LoadPng", name))
        return;
    const auto bytes = engine::SafeFile::ReadBytes(std::filesystem::path(filePath) / name);
    if (!bytes) {
        engine::Log::Error("LoadPng: {0}", bytes.Error());
        return;
    }
    const engine::ImageCodec* codec =
        engine::World::Exists() ? engine::World::Current().Services().Get<engine::ImageCodec>() : nullptr;
    // A missing codec is turned into a failed result, so it takes the same path as undecodable
    // bytes: a warning and the white 1 x 1 texture. Only a refused name or an unreadable file
    // returns without the callback.
    auto decoded = codec ? codec->Decode(*bytes)
                         : engine::Result<engine::Bitmap>::Failure("no image codec is installed");
    std::shared_ptr<engine::Bitmap> texture;
    if (decoded) {
        texture = std::make_shared<engine::Bitmap>(std::move(*decoded));
    } else {
        engine::Log::Warning("LoadPng: '{0}' is not a readable image ({1}); the texture is 1 x 1", name,
                             decoded.Error());
        texture = std::make_shared<engine::Bitmap>(1, 1, engine::Color::White());
    }
    if (callback)
        callback(std::move(texture));
}

// Shared by GetAllDP and GetAllPng. Because the folder is created first, listing one that did not
// exist gives an empty result without an error line.
std::vector<std::string> LocalAssetMgr::List(const std::string& path, SearchOption searchOption,
                                             std::string_view extension, std::string_view operation)
{
    std::vector<std::string> found;
    std::error_code error;
    const std::filesystem::path folder(path);
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        engine::Log::Error("{0}: cannot create the folder '{1}': {2}", operation, path,
                           error ? error.message() : "a file of that name is in the way");
        return found;
    }
    const auto consider = [&](const std::filesystem::directory_entry& entry) {
        // Each entry gets its own error code: the loops below stop on `error`, and one unreadable
        // entry should not end the listing.
        std::error_code ignored;
        // The match is on the end of the file name and respects case, so ".png" finds "a.png" but
        // not "a.PNG".
        if (entry.is_regular_file(ignored) && entry.path().filename().string().ends_with(extension))
            found.push_back((folder / std::filesystem::relative(entry.path(), folder, ignored)).string());
    };
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    if (searchOption == SearchOption::AllDirectories) {
        // The loop calls increment(error) because ++ would throw on a failed step. A failure ends
        // the loop and keeps what was found so far.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, options, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            consider(*it);
    } else {
        for (auto it = std::filesystem::directory_iterator(folder, options, error);
             !error && it != std::filesystem::directory_iterator(); it.increment(error))
            consider(*it);
    }
    // The error is logged, but the partial list is still sorted and returned, so a caller cannot
    // tell it from a complete one by the result.
    if (error)
        engine::Log::Error("{0}: cannot list the folder '{1}': {2}", operation, path, error.message());
    // The file system's order differs between machines; sorted, a listing is the same everywhere.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> LocalAssetMgr::GetAllDP(const std::string& path, SearchOption searchOption)
{
    return List(path, searchOption, ".dp", "GetAllDP");
}

// Walks the folder twice, once per extension. Each part is sorted but the whole is not: "b.png"
// comes before "a.jpg". A folder that cannot be created or listed is therefore logged twice.
std::vector<std::string> LocalAssetMgr::GetAllPng(const std::string& path, SearchOption searchOption)
{
    std::vector<std::string> found = List(path, searchOption, ".png", "GetAllPng");
    for (std::string& jpg : List(path, searchOption, ".jpg", "GetAllPng"))
        found.push_back(std::move(jpg));
    return found;
}

// Converts only the value held at this moment: on Windows "data/Editor" becomes "data\Editor",
// elsewhere it stays the same. A folder set afterwards keeps its separators until the next call,
// and an empty path stays empty.
void LocalAssetMgr::Init()
{
    // Folders are joined with the platform's own separator; a backslash is an ordinary character
    // in a file name on some systems, so it is never forced.
    m_editorFilePath = std::filesystem::path(m_editorFilePath).make_preferred().string();
}

} // namespace game
