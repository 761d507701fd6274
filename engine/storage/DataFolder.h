#pragma once

#include <filesystem>
#include <optional>
#include <utility>

namespace engine {

// The folder where the game keeps what it writes: the store, the log, analytics and the local
// files. By default the XDG data home ($XDG_DATA_HOME/bladerow, else ~/.local/share/bladerow);
// the command line may name another.
class DataFolder {
public:
    static constexpr const char* kAppName = "bladerow";
    static constexpr const char* kLocalFilesName = "files";
    static constexpr const char* kStoreName = "bladerow.db";
    static constexpr const char* kAnalyticsName = "analytics.jsonl";
    static constexpr const char* kLockName = "bladerow.lock";
    static constexpr const char* kGlyphCacheName = "glyphs.cache";

    explicit DataFolder(std::filesystem::path root) : m_root(std::move(root)) {}

    // The folder from the environment, or `chosen` when given.
    static DataFolder Resolve(const std::optional<std::filesystem::path>& chosen);
    // The same from explicit values of XDG_DATA_HOME and HOME (nullptr or empty: unset).
    static DataFolder Resolve(const std::optional<std::filesystem::path>& chosen, const char* xdgDataHome,
                              const char* home);

    // Makes the folder and its local-files folder when missing. False, after an error line,
    // when they cannot be made (for example when a plain file is in the way).
    bool Create() const;

    const std::filesystem::path& Root() const { return m_root; }
    // Text and image files the game writes.
    std::filesystem::path LocalFiles() const { return m_root / kLocalFilesName; }
    std::filesystem::path StoreFile() const { return m_root / kStoreName; }
    std::filesystem::path AnalyticsFile() const { return m_root / kAnalyticsName; }
    // Held by the one process that writes the folder (DataFolderLock).
    std::filesystem::path LockFile() const { return m_root / kLockName; }
    // The text's rendered glyphs, kept to start faster; here rather than in the XDG cache home so
    // that a folder chosen on the command line (a test's) holds all that a run writes.
    std::filesystem::path GlyphCacheFile() const { return m_root / kGlyphCacheName; }

private:
    std::filesystem::path m_root;
};

} // namespace engine
