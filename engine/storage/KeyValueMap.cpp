/*
 * Keeps typed values in an ordered map and never converts between the types. The typed getters
 * treat an absent key and a value of another type alike, and return the default. Set replaces a
 * value whatever type it had.
 */
#include "engine/storage/KeyValueMap.h"

#include <utility>

namespace engine {

int KeyValueMap::GetInt(std::string_view key, int defaultValue) const
{
    // A key holding the float 2.0 gives the default here, not 2.
    const int* value = FindAs<int>(key);
    return value ? *value : defaultValue;
}

float KeyValueMap::GetFloat(std::string_view key, float defaultValue) const
{
    const float* value = FindAs<float>(key);
    return value ? *value : defaultValue;
}

std::string KeyValueMap::GetString(std::string_view key, std::string_view defaultValue) const
{
    const std::string* value = FindAs<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

const KeyValueMap::Value* KeyValueMap::Find(std::string_view key) const
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void KeyValueMap::Set(std::string_view key, Value value)
{
    // Searching by view first builds a key string only for a new entry.
    const auto it = m_values.find(key);
    if (it != m_values.end())
        it->second = std::move(value);
    else
        m_values.emplace(std::string(key), std::move(value));
}

void KeyValueMap::Erase(std::string_view key)
{
    const auto it = m_values.find(key);
    if (it != m_values.end())
        m_values.erase(it);
}

} // namespace engine
