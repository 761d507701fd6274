#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/refdata/RowMap.h"

namespace game {

// The parser's output: rows under unique keys, kept in the order in which they were added.
class ParsedTable {
public:
    struct Row {
        std::string key;
        RowMap values;
    };

    // Adds a row under `key`; false (and nothing added) when the key is already present.
    bool Add(std::string key, RowMap values);
    const RowMap* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return m_index.contains(key); }

    std::size_t Size() const { return m_rows.size(); }
    bool Empty() const { return m_rows.empty(); }
    const Row& At(std::size_t position) const { return m_rows[position]; }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }

    void Reserve(std::size_t rows);

private:
    std::vector<Row> m_rows;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace game
