/*
 * Looks up a row's values by field name, through a column list that the rows of a table share.
 * ColumnOf turns a name into a position, and Find uses that position in the row's own values.
 */
#include "game/refdata/RowMap.h"

namespace game {

RowMap::Fields::Fields(std::vector<std::string> names) : m_names(std::move(names)) {}

std::size_t RowMap::Fields::ColumnOf(std::string_view name) const
{
    // Tables have a handful of columns: a backwards scan beats hashing and finds the later
    // column of a repeated name first.
    for (std::size_t column = m_names.size(); column-- > 0;)
        if (m_names[column] == name)
            return column;
    return m_names.size();
}

RowMap::RowMap(std::shared_ptr<const Fields> fields, std::vector<std::string> values)
    : m_fields(std::move(fields)), m_values(std::move(values))
{
    // Short rows gain empty strings and surplus values are dropped, so the value count equals
    // Count() and ColumnOf's not-found result falls outside the values in Find.
    m_values.resize(m_fields ? m_fields->Count() : 0);
}

RowMap RowMap::FromPairs(std::initializer_list<std::pair<std::string, std::string>> pairs)
{
    std::vector<std::string> names;
    std::vector<std::string> values;
    for (const auto& [name, value] : pairs) {
        names.push_back(name);
        values.push_back(value);
    }
    return RowMap(std::make_shared<const Fields>(std::move(names)), std::move(values));
}

const std::string* RowMap::Find(std::string_view name) const
{
    if (!m_fields)
        return nullptr;
    const std::size_t column = m_fields->ColumnOf(name);
    return column < m_values.size() ? &m_values[column] : nullptr;
}

std::vector<std::string> RowMap::Names() const
{
    std::vector<std::string> names;
    if (!m_fields)
        return names;
    // A repeated name is listed at its last column only: a, b, a gives b, a.
    for (std::size_t column = 0; column < m_fields->Count(); ++column)
        if (m_fields->ColumnOf(m_fields->Name(column)) == column)
            names.push_back(m_fields->Name(column));
    return names;
}

} // namespace game
