#pragma once

#include <filesystem>
#include <string>

#include "game/refdata/TableSource.h"

namespace game {

// A table source that reads "<folder>/<name>.txt" (for instance content/refdata/task.txt) and
// answers at once.
class FolderTableSource {
public:
    explicit FolderTableSource(std::filesystem::path folder);

    void operator()(const std::string& name, const TableCallback& callback) const;

private:
    std::filesystem::path m_folder;
};

} // namespace game
