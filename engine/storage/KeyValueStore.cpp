/*
 * Gathers writes into batches and lets reads see them before the store has them. Each single write
 * becomes a batch of one and passes through Apply, which adds it to the open change or hands it to
 * Write. Reads ask m_change first and Find second. The count of open changes tells which Commit
 * sends the gathered batch.
 */
#include "engine/storage/KeyValueStore.h"

#include <utility>

namespace engine {

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const
{
    const int* value = LookupAs<int>(key);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const
{
    const float* value = LookupAs<float>(key);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const std::string* value = LookupAs<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool KeyValueStore::Put(std::string_view key, KeyValueMap::Value value)
{
    KeyValueBatch batch;
    batch.Set(key, std::move(value));
    return Apply(batch);
}

bool KeyValueStore::DeleteKey(std::string_view key)
{
    KeyValueBatch batch;
    batch.Delete(key);
    return Apply(batch);
}

bool KeyValueStore::DeleteAll()
{
    KeyValueBatch batch;
    batch.DeleteAll();
    return Apply(batch);
}

bool KeyValueStore::Apply(const KeyValueBatch& batch)
{
    if (batch.Empty())
        return true;
    if (m_openChanges > 0) {
        // True means only that the writes were gathered; a refusal shows at the outermost Commit.
        m_change.Append(batch);
        return true;
    }
    return Write(batch);
}

const KeyValueMap::Value* KeyValueStore::Lookup(std::string_view key) const
{
    // A nullptr inside the optional is an answer too: the change deletes the key, and Find would
    // still return the old value.
    if (const auto changed = m_change.Lookup(key))
        return *changed;
    return Find(key);
}

KeyValueStore::Change::Change(KeyValueStore& store) : m_store(&store)
{
    ++store.m_openChanges;
}

KeyValueStore::Change::~Change()
{
    Commit();
}

bool KeyValueStore::Change::Commit()
{
    // Clearing m_store makes a second Commit, or the destructor after a Commit, do nothing.
    KeyValueStore* store = std::exchange(m_store, nullptr);
    if (!store || --store->m_openChanges > 0)
        return true;
    const KeyValueBatch change = std::exchange(store->m_change, KeyValueBatch());
    return change.Empty() || store->Write(change);
}

} // namespace engine
