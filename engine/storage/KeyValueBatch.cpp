/*
 * Records writes in call order, to be replayed on a map or asked what they leave under a key.
 * ApplyTo runs from the front and Lookup from the back, so in both the later write wins. Writes
 * are not merged: a DeleteAll leaves the earlier ones in the list.
 */
#include "engine/storage/KeyValueBatch.h"

#include <utility>

namespace engine {

void KeyValueBatch::Set(std::string_view key, KeyValueMap::Value value)
{
    m_writes.push_back({Write::Kind::Set, std::string(key), std::move(value)});
}

void KeyValueBatch::Delete(std::string_view key)
{
    m_writes.push_back({Write::Kind::Delete, std::string(key), 0});
}

void KeyValueBatch::DeleteAll()
{
    m_writes.push_back({Write::Kind::DeleteAll, {}, 0});
}

void KeyValueBatch::Append(const KeyValueBatch& later)
{
    m_writes.insert(m_writes.end(), later.m_writes.begin(), later.m_writes.end());
}

std::optional<const KeyValueMap::Value*> KeyValueBatch::Lookup(std::string_view key) const
{
    // The last write that touches the key decides.
    for (auto it = m_writes.rbegin(); it != m_writes.rend(); ++it) {
        // After Set a, DeleteAll, Set b, looking up b finds its value, while a stops here and
        // counts as absent.
        if (it->kind == Write::Kind::DeleteAll)
            return nullptr;
        if (it->key == key)
            return it->kind == Write::Kind::Set ? &it->value : nullptr;
    }
    return std::nullopt;
}

void KeyValueBatch::ApplyTo(KeyValueMap& map) const
{
    for (const Write& write : m_writes) {
        switch (write.kind) {
        case Write::Kind::Set: map.Set(write.key, write.value); break;
        case Write::Kind::Delete: map.Erase(write.key); break;
        case Write::Kind::DeleteAll: map.Clear(); break;
        }
    }
}

} // namespace engine
