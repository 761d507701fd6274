#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// One row of a parsed table: a map from field name to value text, with one entry per distinct
// field name. The rows of one table share their field names; each row holds only its values.
class RowMap {
public:
    // The field names of a table, in column order. A name given twice maps to its later column.
    class Fields {
    public:
        explicit Fields(std::vector<std::string> names);
        std::size_t Count() const { return m_names.size(); }
        const std::string& Name(std::size_t column) const { return m_names[column]; }
        // The column whose value a row holds for `name`, or Count() when there is none.
        std::size_t ColumnOf(std::string_view name) const;

    private:
        std::vector<std::string> m_names;
    };

    RowMap() = default;
    // `values` has one entry per column of `fields`.
    RowMap(std::shared_ptr<const Fields> fields, std::vector<std::string> values);
    // A row built from (name, value) pairs; a repeated name keeps its later value.
    static RowMap FromPairs(std::initializer_list<std::pair<std::string, std::string>> pairs);

    // The value of field `name`, or nullptr when the row has no such field.
    const std::string* Find(std::string_view name) const;
    bool Empty() const { return !m_fields || m_fields->Count() == 0; }
    // The distinct field names, in column order of their winning column.
    std::vector<std::string> Names() const;

private:
    std::shared_ptr<const Fields> m_fields;
    std::vector<std::string> m_values;
};

} // namespace game
