#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

MemoryKeyValueStore::MemoryKeyValueStore(KeyValueMap values, std::string refusal)
    : m_values(std::move(values)), m_refusal(std::move(refusal))
{
}

bool MemoryKeyValueStore::Write(const KeyValueBatch& batch)
{
    if (m_refusal)
        return false;  // whoever made the store has said why
    batch.ApplyTo(m_values);
    return true;
}

} // namespace engine
