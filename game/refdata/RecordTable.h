#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// The records of one table under their keys. It yields them in the order in which their keys
// were first stored; storing a record under a known key replaces it in place. Records are
// shared read-only with whoever looks them up.
template <class TKey, class TValue>
class RecordTable {
public:
    using Entry = std::pair<TKey, std::shared_ptr<const TValue>>;

    // Stores `record` under `key`: at the end for a new key, in place for a known one.
    void Set(const TKey& key, std::shared_ptr<const TValue> record)
    {
        const auto [it, added] = m_index.try_emplace(key, m_entries.size());
        if (added)
            m_entries.emplace_back(key, std::move(record));
        else
            m_entries[it->second].second = std::move(record);
    }

    // The record under `key`, or nullptr.
    std::shared_ptr<const TValue> Find(const TKey& key) const
    {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : m_entries[it->second].second;
    }
    bool Contains(const TKey& key) const { return m_index.contains(key); }

    std::size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    const Entry& At(std::size_t position) const { return m_entries[position]; }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    void Clear()
    {
        m_entries.clear();
        m_index.clear();
    }
    void Reserve(std::size_t size)
    {
        m_entries.reserve(size);
        m_index.reserve(size);
    }

private:
    std::vector<Entry> m_entries;
    std::unordered_map<TKey, std::size_t> m_index;
};

} // namespace game
