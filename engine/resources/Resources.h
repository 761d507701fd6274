#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/resources/Asset.h"

namespace engine {

class ImageCodec;

// The built-in resources, by path: "Prefab/Road" is content/Prefab/Road.json as a template. A path
// is relative, uses "/" and has no extension; each kind tries its own extensions (template .json;
// image .png .jpg .jpeg; audio .wav .ogg; text .txt .tsv), in each root in turn, the overlay
// folder first. An asset is loaded once and shared; a file of another kind under the path counts
// as nothing. A missing resource is not logged here (callers say what they were after); a file
// that exists but cannot be read or decoded is an error line.
class Resources {
public:
    // `roots` are searched in order; `codec` decodes images (none: images do not load).
    explicit Resources(std::vector<std::filesystem::path> roots, const ImageCodec* codec = nullptr);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // `overlay` (when given) before the built-in content folder (when found).
    static std::vector<std::filesystem::path> DefaultRoots(const std::filesystem::path& overlay = {});
    // The built-in content: "content" beside the executable or one folder up, or an install's
    // "share/bladerow" one folder up, else the source tree's (a developer build), else
    // $BLADEROW_SOURCE_DIR/content.
    static std::optional<std::filesystem::path> FindBuiltinFolder();

    // The asset of kind T (TextAsset, Template, Bitmap, AudioData) at `path`, or nullptr.
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path)
    {
        return std::static_pointer_cast<const T>(Load(T::kKind, path));
    }
    std::shared_ptr<const Asset> Load(AssetKind kind, std::string_view path);
    // The asset at `path` read and decoded afresh, or nullptr when it is missing or unreadable.
    // Unlike Load it neither logs nor touches the cache, so another thread may call it while this
    // one loads: for reading ahead off the main thread (Load then says what was wrong).
    std::shared_ptr<const Asset> ReadAhead(AssetKind kind, std::string_view path) const;
    // Adds an asset read ahead to the cache, unless the path is loaded already; nullptr is ignored.
    void Keep(AssetKind kind, std::string_view path, std::shared_ptr<const Asset> asset);

    // The file `path` names for `kind`, or nothing.
    std::optional<std::filesystem::path> Locate(AssetKind kind, std::string_view path) const;
    static std::span<const std::string_view> Extensions(AssetKind kind);
    // Why `path` is not a resource path (absolute, empty segment, ".", "..", "\", NUL), or nothing.
    static std::optional<std::string> CheckPath(std::string_view path);

    const std::vector<std::filesystem::path>& Roots() const { return m_roots; }
    void SetImageCodec(const ImageCodec* codec) { m_codec = codec; }
    // Forgets the loaded assets (those still in use live on with their users).
    void ClearCache() { m_cache.clear(); }

private:
    Result<std::shared_ptr<const Asset>> Decode(AssetKind kind, const std::string& path,
                                                const std::filesystem::path& file) const;

    std::vector<std::filesystem::path> m_roots;
    const ImageCodec* m_codec;
    std::map<std::pair<AssetKind, std::string>, std::shared_ptr<const Asset>, std::less<>> m_cache;
};

} // namespace engine
