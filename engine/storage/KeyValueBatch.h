#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/KeyValueMap.h"

namespace engine {

// Writes that belong together: a store keeps all of them or none.
class KeyValueBatch {
public:
    struct Write {
        enum class Kind { Set, Delete, DeleteAll };
        Kind kind = Kind::Set;
        std::string key;           // empty for DeleteAll
        KeyValueMap::Value value;  // for Set
    };

    void Set(std::string_view key, KeyValueMap::Value value);
    void Delete(std::string_view key);
    void DeleteAll();

    bool Empty() const { return m_writes.empty(); }
    const std::vector<Write>& Writes() const { return m_writes; }
    // Appends another batch's writes after these.
    void Append(const KeyValueBatch& later);

    // What the batch says of `key`: nullopt when it does not touch it; else the value it leaves
    // there, or nullptr when it leaves the key absent.
    std::optional<const KeyValueMap::Value*> Lookup(std::string_view key) const;
    // Carries the writes out on a map.
    void ApplyTo(KeyValueMap& map) const;

private:
    std::vector<Write> m_writes;
};

} // namespace engine
