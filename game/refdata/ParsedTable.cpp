/*
 * Keeps parsed rows in insertion order beside an index from key to row position.
 */
#include "game/refdata/ParsedTable.h"

#include <utility>

namespace game {

bool ParsedTable::Add(std::string key, RowMap values)
{
    // The size before the push is the new row's position; a duplicate key leaves both containers
    // unchanged.
    const auto [it, added] = m_index.try_emplace(key, m_rows.size());
    if (!added)
        return false;
    m_rows.push_back(Row{std::move(key), std::move(values)});
    return true;
}

const RowMap* ParsedTable::Find(const std::string& key) const
{
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_rows[it->second].values;
}

void ParsedTable::Reserve(std::size_t rows)
{
    m_rows.reserve(rows);
    m_index.reserve(rows);
}

} // namespace game
