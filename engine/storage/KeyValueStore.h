#pragma once

#include <string>
#include <string_view>

#include "engine/storage/KeyValueMap.h"

namespace engine {

// A persistent map from text keys (letter case kept) to one value each: a 32-bit integer, a
// 32-bit float or a text. A read names the default returned when the key is absent or holds a
// value of another type. Every write is committed before it returns.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    // Whether the key holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;
    // A copy of every key and value (what a recording of the game starts from).
    virtual KeyValueMap Snapshot() const = 0;

    // The writes return false, after an error line, when the value could not be kept on disk;
    // the process still reads the new value back, so the game stays consistent.
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    // Removes one key; removing an absent key succeeds.
    virtual bool DeleteKey(std::string_view key) = 0;
    // Removes every key.
    virtual bool DeleteAll() = 0;
};

} // namespace engine
