#pragma once

#include <string>
#include <utility>

namespace engine {

// What every loaded resource has: the resource path it was loaded by ("Prefab/Road") and the file
// it came from. Assets are shared read-only; callers copy out what they change.
class Asset {
public:
    virtual ~Asset() = default;

    const std::string& Path() const { return m_path; }
    const std::string& File() const { return m_file; }

protected:
    Asset() = default;
    Asset(std::string path, std::string file) : m_path(std::move(path)), m_file(std::move(file)) {}
    Asset(const Asset&) = default;
    Asset(Asset&&) = default;
    Asset& operator=(const Asset&) = default;
    Asset& operator=(Asset&&) = default;

private:
    std::string m_path;
    std::string m_file;
};

// The kinds of built-in resources; each kind has its own file extensions.
enum class AssetKind { Text, Template, Bitmap, Audio };

} // namespace engine
