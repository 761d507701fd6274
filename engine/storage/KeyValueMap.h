#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The typed key-to-value table behind the stores: the whole in-memory store, and the read cache
// of the persistent one.
class KeyValueMap {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool Has(std::string_view key) const { return m_values.find(key) != m_values.end(); }
    // The value under `key`, or nullptr.
    const Value* Find(std::string_view key) const;

    void Set(std::string_view key, Value value);
    void Erase(std::string_view key);
    void Clear() { m_values.clear(); }
    std::size_t Size() const { return m_values.size(); }
    // Calls `visit(key, value)` for every entry, in key order.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (const auto& [key, value] : m_values)
            visit(key, value);
    }

private:
    template <class T>
    const T* FindAs(std::string_view key) const
    {
        const Value* value = Find(key);
        return value ? std::get_if<T>(value) : nullptr;
    }

    std::map<std::string, Value, std::less<>> m_values;
};

} // namespace engine
