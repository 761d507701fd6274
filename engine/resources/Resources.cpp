/*
 * Maps a resource path and a kind to a file under one of the roots, decodes it and shares the
 * result. Load checks the path, looks in the cache, then runs Locate and Decode and stores what it
 * got. ReadAhead runs the same Locate and Decode without the cache, so its result must go through
 * Keep before a later Load can find it. The cache has no lock: Load, Keep and ClearCache belong on
 * one thread, and the roots and the codec must not change while another thread is in ReadAhead.
 */
#include "engine/resources/Resources.h"

#include "engine/storage/SafeChildPath.h"

#include <array>
#include <cstdlib>
#include <system_error>

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/resources/AudioData.h"
#include "engine/resources/Bitmap.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "engine/storage/ImageCodec.h"
#include "engine/storage/SafeFile.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 1> kTemplateExtensions = {".json"};
constexpr std::array<std::string_view, 3> kImageExtensions = {".png", ".jpg", ".jpeg"};
constexpr std::array<std::string_view, 2> kAudioExtensions = {".wav", ".ogg"};
constexpr std::array<std::string_view, 2> kTextExtensions = {".txt", ".tsv"};

// The error_code form does not throw, so a missing or unreachable folder simply counts as no
// directory.
bool IsDirectory(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

// Drops the three-byte UTF-8 mark some editors put first, which would otherwise become part of the
// first word or table cell.
std::string WithoutByteOrderMark(std::string text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

using Decoded = Result<std::shared_ptr<const Asset>>;

} // namespace

Resources::Resources(std::vector<std::filesystem::path> roots, const ImageCodec* codec)
    : m_roots(std::move(roots)), m_codec(codec)
{
}

std::optional<std::filesystem::path> Resources::FindBuiltinFolder()
{
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // For /opt/game/bin/bladerow this tries /opt/game/bin/content, /opt/game/content and
    // /opt/game/share/bladerow. Where /proc/self/exe cannot be read, these candidates are skipped
    // and only the source folders remain.
    if (!error) {
        candidates.push_back(exe.parent_path() / "content");
        candidates.push_back(exe.parent_path().parent_path() / "content");
        // An install: PREFIX/bin/bladerow beside PREFIX/share/bladerow.
        candidates.push_back(exe.parent_path().parent_path() / "share" / "bladerow");
    }
#ifdef BLADEROW_SOURCE_CONTENT_DIR
    candidates.emplace_back(BLADEROW_SOURCE_CONTENT_DIR);
#endif
    if (const char* source = std::getenv("BLADEROW_SOURCE_DIR"); source && *source)
        candidates.push_back(std::filesystem::path(source) / "content");
    // The order of the list is the priority: the first candidate that exists as a directory wins,
    // whatever it holds.
    for (const auto& candidate : candidates)
        if (IsDirectory(candidate))
            return candidate;
    return std::nullopt;
}

// The overlay is added without a check that it exists. With no overlay and no built-in folder the
// list is empty, and Locate then finds nothing.
std::vector<std::filesystem::path> Resources::DefaultRoots(const std::filesystem::path& overlay)
{
    std::vector<std::filesystem::path> roots;
    if (!overlay.empty())
        roots.push_back(overlay);
    if (auto builtin = FindBuiltinFolder())
        roots.push_back(std::move(*builtin));
    return roots;
}

std::span<const std::string_view> Resources::Extensions(AssetKind kind)
{
    switch (kind) {
    case AssetKind::Template: return kTemplateExtensions;
    case AssetKind::Bitmap: return kImageExtensions;
    case AssetKind::Audio: return kAudioExtensions;
    case AssetKind::Text: break;
    }
    // Text leaves the switch to end here, so there is a result on every way out. The spans point
    // at constant arrays and stay valid for the whole run.
    return kTextExtensions;
}

std::optional<std::string> Resources::CheckPath(std::string_view path)
{
    if (path.empty())
        return "the path is empty";
    if (path.find('\0') != std::string_view::npos)
        return "the path contains a NUL character";
    if (path.find('\\') != std::string_view::npos)
        return "the path contains \"\\\"; resource paths use \"/\"";
    if (path.front() == '/')
        return "the path is absolute";
    std::size_t start = 0;
    // The `<=` gives a trailing slash one more round: for "Prefab/" the second start is 7, equal
    // to the size, so the segment is empty and the path is refused. For "a/b" the start goes 0, 2,
    // 4 and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty())
            return "the path has an empty folder name";
        if (segment == "." || segment == "..")
            return "the path contains \"" + std::string(segment) + "\"";
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::Locate(AssetKind kind, std::string_view path) const
{
    // Repeated here although Load has checked already, because ReadAhead and outside callers rely
    // on this check alone.
    if (CheckPath(path))
        return std::nullopt;
    // Roots are the outer loop, so an overlay's .jpeg is chosen over a built-in .png of the same
    // path.
    for (const auto& root : m_roots)
        for (const std::string_view extension : Extensions(kind)) {
            std::filesystem::path file = root / std::string(path);
            // Appended rather than replaced: replace_extension would turn "Level1.2" into
            // "Level1.json" and lose part of the name.
            file += std::string(extension);
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error))
                return file;
        }
    return std::nullopt;
}

std::shared_ptr<const Asset> Resources::Load(AssetKind kind, std::string_view path)
{
    if (const auto refused = CheckPath(path)) {
        Log::Error("Resource path '{0}' is refused: {1}", PrintableName(path), *refused);
        return nullptr;
    }
    const auto key = std::make_pair(kind, std::string(path));
    if (const auto it = m_cache.find(key); it != m_cache.end())
        return it->second;
    const auto file = Locate(kind, path);
    if (!file)
        return nullptr;
    Decoded asset = Decode(kind, key.second, *file);
    if (!asset) {
        Log::Error("Resource '{0}' cannot be loaded from '{1}': {2}", key.second, file->string(), asset.Error());
        return nullptr;
    }
    // Only successes are stored, so a missing or broken file is looked up again on the next Load
    // and can be picked up once it is there.
    m_cache.emplace(key, *asset);
    return *asset;
}

std::shared_ptr<const Asset> Resources::ReadAhead(AssetKind kind, std::string_view path) const
{
    const auto file = Locate(kind, path);
    if (!file)
        return nullptr;
    Decoded asset = Decode(kind, std::string(path), *file);
    return asset ? *asset : nullptr;
}

void Resources::Keep(AssetKind kind, std::string_view path, std::shared_ptr<const Asset> asset)
{
    // try_emplace leaves an existing entry in place, so an asset that Load has already handed out
    // stays the shared one and the late copy is dropped.
    if (asset)
        m_cache.try_emplace(std::make_pair(kind, std::string(path)), std::move(asset));
}

Decoded Resources::Decode(AssetKind kind, const std::string& path, const std::filesystem::path& file) const
{
    if (kind == AssetKind::Text || kind == AssetKind::Template) {
        Result<std::string> text = SafeFile::ReadText(file);
        if (!text)
            return Decoded::Failure(text.Error());
        if (kind == AssetKind::Text)
            return Decoded(std::make_shared<TextAsset>(WithoutByteOrderMark(std::move(*text)), path, file.string()));
        const Result<JsonValue> json = JsonValue::Parse(*text);
        if (!json)
            return Decoded::Failure("not valid JSON: " + json.Error());
        if (!json->IsObject())
            return Decoded::Failure("a template is a JSON object, not a list or a single value");
        // Beyond this point a template does not fail: FromJson reports the parts it cannot use and
        // still returns an asset, which Load then caches.
        return Decoded(Template::FromJson(*json, path, file.string()));
    }
    Result<std::vector<std::uint8_t>> bytes = SafeFile::ReadBytes(file);
    if (!bytes)
        return Decoded::Failure(bytes.Error());
    if (kind == AssetKind::Audio)
        return Decoded(std::make_shared<AudioData>(std::move(*bytes), file.extension().string(), path, file.string()));
    if (!m_codec)
        return Decoded::Failure("no image codec is installed");
    Result<Bitmap> image = m_codec->Decode(*bytes);
    if (!image)
        return Decoded::Failure(image.Error());
    // The codec is given only bytes, so the image is built anew to carry its path and file. The
    // pixels are moved, not copied.
    const int width = image->Width(), height = image->Height();
    return Decoded(std::make_shared<Bitmap>(width, height, std::move(*image).TakePixels(), path, file.string()));
}

} // namespace engine
