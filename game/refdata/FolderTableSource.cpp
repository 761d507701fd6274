#include "game/refdata/FolderTableSource.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/core/Log.h"

namespace game {
namespace {

// A table name is a bare file name: it never leaves the folder.
bool IsBareName(const std::string& name)
{
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return text;
}

} // namespace

FolderTableSource::FolderTableSource(std::filesystem::path folder) : m_folder(std::move(folder)) {}

void FolderTableSource::operator()(const std::string& name, const TableCallback& callback) const
{
    if (!IsBareName(name)) {
        engine::Log::Error("Refused table name \"{0}\": it must be a bare file name", name);
        callback(nullptr);
        return;
    }
    const std::filesystem::path path = m_folder / (name + ".txt");
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        engine::Log::Error("Failed Load_RefData from {0}", path.string());
        callback(nullptr);
        return;
    }
    callback(&*text);
}

} // namespace game
