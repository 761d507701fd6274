#include "game/refdata/FolderTableSource.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/SafeChildPath.h"
#include "engine/storage/SafeFile.h"

namespace game {
FolderTableSource::FolderTableSource(std::filesystem::path folder) : m_folder(std::move(folder)) {}

void FolderTableSource::operator()(const std::string& name, const TableCallback& callback) const
{
    // A table name is a bare file name: it never leaves the folder.
    const auto path = engine::SafeChildPath(m_folder, name + ".txt");
    if (!path) {
        callback(nullptr);
        return;
    }
    const auto text = engine::SafeFile::ReadText(*path);
    if (!text) {
        engine::Log::Error("Failed Load_RefData from {0}", path->string());
        callback(nullptr);
        return;
    }
    callback(&*text);
}

} // namespace game
