#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/Sprite.h"
#include "game/core/Singleton.h"

namespace engine {
class Resources;
class SpriteAtlas;
}

namespace game {

// Which folders a listing of local files searches.
enum class SearchOption { TopDirectoryOnly, AllDirectories };

// The one place where the game turns names into assets: each loader composes a resource path from
// its prefix and a name, loads it from the World's engine::Resources service and, when nothing is
// there, writes its error line and returns nothing. It also keeps a few operations on local text
// (".dp") and image files in the "Editor" folder of the streaming-assets folder.
class LocalAssetMgr : public Singleton<LocalAssetMgr> {
public:
    static constexpr std::string_view basic_ui = "ui/";
    static constexpr std::string_view basic_refdata = "refdata/";
    static constexpr std::string_view basic_music = "Sound/";

    // The folder of the local files; empty until the streaming-assets folder is known.
    const std::string& EditorFilePath() const { return m_editorFilePath; }
    void SetEditorFilePath(std::string path) { m_editorFilePath = std::move(path); }
    // Sets EditorFilePath to `folder` + "/Editor".
    void SetStreamingAssetsFolder(const std::filesystem::path& folder);

    // "Prefab/" + name.
    std::shared_ptr<const engine::Template> Load_Prefab(const std::string& name);
    // "ui/Prefab/" + name.
    std::shared_ptr<const engine::Template> Load_UIPrefab(const std::string& name);
    // "ui/Win_" + name.
    std::shared_ptr<const engine::Template> Load_UI(const std::string& name);
    // The sprite "Atlas/{pack}/{name}": the sprite `name` of the atlas "Atlas/{pack}" (its image
    // and its description, see engine::SpriteAtlas), else a whole image at "Atlas/{pack}/{name}".
    // The same sprite comes back for the same names while its resources stay loaded.
    engine::SpritePtr Load_UISprite(const std::string& pack, const std::string& name);
    // "Atlas/" + pack: the resource path of a sprite atlas's image and description.
    static std::string AtlasPath(std::string_view pack);
    // "Sound/" + name, decoded by the world's AudioDevice; each name is decoded once per device.
    engine::AudioClipPtr Load_Music(const std::string& name);
    // "Atlas/Avatar/" + name.
    std::shared_ptr<const engine::Template> Load_Avatar(const std::string& name);
    // "Atlas/Anim/" + name.
    std::shared_ptr<const engine::Template> Load_Anim(const std::string& name);
    // "refdata/" + name, handed to `callback` inside this call (nullptr when missing, after the
    // error line).
    void Load_RefData(const std::string& name,
                      const std::function<void(std::shared_ptr<const engine::TextAsset>)>& callback);
    // Replaces the current scene by the registered scene `name`, at once.
    void Load_Scene(const std::string& name);

    // Writes `info` and one line end to EditorFilePath/name.dp, replacing any such file.
    void CreateOrOpenFile(const std::string& name, const std::string& info);
    // Writes `texture` as PNG to EditorFilePath/name.png, replacing any such file.
    void CreatPng(const std::string& name, const engine::Bitmap& texture);
    // Hands the text of filePath/name.dp to `callback`, inside this call; not called on failure.
    void LoadFile(const std::string& filePath, const std::string& name,
                  const std::function<void(const std::string&)>& callback);
    // Hands the image file filePath/name (extension included) to `callback` as a texture, inside
    // this call; not called when the file cannot be read. Bytes that are no image give a 1 x 1
    // white texture and a warning line.
    void LoadPng(const std::string& filePath, const std::string& name,
                 const std::function<void(std::shared_ptr<engine::Bitmap>)>& callback);
    // The ".dp" files in `path` (created when missing), each as `path` joined with its name.
    std::vector<std::string> GetAllDP(const std::string& path, SearchOption searchOption);
    // The ".png" files, then the ".jpg" files, in `path` (created when missing).
    std::vector<std::string> GetAllPng(const std::string& path, SearchOption searchOption);

    // Writes EditorFilePath with the platform's own folder separator.
    void Init();
    void Clear() {}

private:
    friend class Singleton<LocalAssetMgr>;
    LocalAssetMgr() = default;

    static engine::Resources* FindResources();
    template <class T>
    std::shared_ptr<const T> Load(const std::string& path);
    // The folder of the local files, created if missing, or nothing after an error line.
    std::optional<std::filesystem::path> PrepareEditorFolder(std::string_view operation) const;
    static bool AcceptName(std::string_view operation, std::string_view name);
    static std::vector<std::string> List(const std::string& path, SearchOption searchOption,
                                         std::string_view extension, std::string_view operation);

    // An atlas read from its description, kept while the description is the one loaded.
    struct CachedAtlas {
        std::shared_ptr<const engine::Template> description;
        std::shared_ptr<const engine::SpriteAtlas> atlas;  // nullptr: the description is faulty
    };
    // A whole image used as a sprite, kept while the image is the one loaded.
    struct CachedImage {
        std::shared_ptr<const engine::Bitmap> image;
        engine::SpritePtr sprite;
    };
    const engine::SpriteAtlas* FindAtlas(engine::Resources& resources, const std::string& path);
    engine::SpritePtr FindImageSprite(engine::Resources& resources, const std::string& path);

    std::string m_editorFilePath;
    std::map<std::string, CachedAtlas, std::less<>> m_atlases;
    std::map<std::string, CachedImage, std::less<>> m_imageSprites;
};

} // namespace game
