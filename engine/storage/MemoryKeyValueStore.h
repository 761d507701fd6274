#pragma once

#include <utility>

#include "engine/storage/KeyValueMap.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

// A store that lives in memory only: for tests, and for runs where no file can be kept.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    int GetInt(std::string_view key, int defaultValue) const override { return m_values.GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) const override
    {
        return m_values.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override
    {
        return m_values.GetString(key, defaultValue);
    }
    bool HasKey(std::string_view key) const override { return m_values.Has(key); }
    KeyValueMap Snapshot() const override { return m_values; }

    bool SetInt(std::string_view key, int value) override { return Put(key, value); }
    bool SetFloat(std::string_view key, float value) override { return Put(key, value); }
    bool SetString(std::string_view key, std::string_view value) override { return Put(key, std::string(value)); }
    bool DeleteKey(std::string_view key) override
    {
        m_values.Erase(key);
        return true;
    }
    bool DeleteAll() override
    {
        m_values.Clear();
        return true;
    }

private:
    bool Put(std::string_view key, KeyValueMap::Value value)
    {
        m_values.Set(key, std::move(value));
        return true;
    }

    KeyValueMap m_values;
};

} // namespace engine
