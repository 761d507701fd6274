#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/storage/KeyValueMap.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {

// A store that lives in memory only: for tests. Given a reason, it stands for a save that cannot
// be written: it holds the values it was given and refuses every write.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    MemoryKeyValueStore() = default;
    MemoryKeyValueStore(KeyValueMap values, std::string refusal);

    std::optional<std::string> WriteFailure() const override { return m_refusal; }

protected:
    const KeyValueMap::Value* Find(std::string_view key) const override { return m_values.Find(key); }
    bool Write(const KeyValueBatch& batch) override;

private:
    KeyValueMap m_values;
    std::optional<std::string> m_refusal;
};

} // namespace engine
