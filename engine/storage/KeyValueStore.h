#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueBatch.h"
#include "engine/storage/KeyValueMap.h"

namespace engine {

// A persistent map from text keys (letter case kept) to one value each: a 32-bit integer, a
// 32-bit float or a text. A read names the default returned when the key is absent or holds a
// value of another type. Writes that belong together go in one Change and are kept whole or not
// at all; a read never sees a value the store refused.
class KeyValueStore {
public:
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    virtual ~KeyValueStore() = default;

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    // Whether the key holds a value of any type.
    bool HasKey(std::string_view key) const { return Lookup(key) != nullptr; }

    // Each write is a batch of its own (or joins the open Change). False when the store refused
    // it: the value is not kept and reads go on seeing the old one.
    bool SetInt(std::string_view key, int value) { return Put(key, value); }
    bool SetFloat(std::string_view key, float value) { return Put(key, value); }
    bool SetString(std::string_view key, std::string_view value) { return Put(key, std::string(value)); }
    // Removes one key; removing an absent key succeeds.
    bool DeleteKey(std::string_view key);
    // Removes every key.
    bool DeleteAll();
    // Keeps every write of `batch`, or none of them.
    bool Apply(const KeyValueBatch& batch);

    // Writes that belong together: from here to Commit (or the end of the scope) writes are
    // gathered, reads see them at once, and the store keeps them as one. A change opened while
    // another is open joins it, and the outermost one commits.
    class Change {
    public:
        explicit Change(KeyValueStore& store);
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;
        ~Change();
        // False when the store refused the change (an inner change: always true).
        bool Commit();

    private:
        KeyValueStore* m_store;  // nullptr once committed
    };

    // Why progress is not kept (the first reason a write was refused), or nothing while every
    // write was kept.
    virtual std::optional<std::string> WriteFailure() const { return std::nullopt; }
    // Another attempt at writes that had to wait for the file; the frame loop calls it.
    virtual void RetryWaitingWrites() {}
    // The last attempt, before the game ends, allowed to wait for the file a little longer:
    // what still cannot be written is reported lost.
    virtual void FinishWaitingWrites() {}

protected:
    // The value the store holds under `key` (writes waiting for the file included), or nullptr.
    virtual const KeyValueMap::Value* Find(std::string_view key) const = 0;
    // Keeps the batch whole or refuses it whole; false after an error line when refused.
    virtual bool Write(const KeyValueBatch& batch) = 0;

private:
    bool Put(std::string_view key, KeyValueMap::Value value);
    const KeyValueMap::Value* Lookup(std::string_view key) const;
    template <class T>
    const T* LookupAs(std::string_view key) const
    {
        const KeyValueMap::Value* value = Lookup(key);
        return value ? std::get_if<T>(value) : nullptr;
    }

    KeyValueBatch m_change;  // the writes of the open Change
    int m_openChanges = 0;
};

} // namespace engine
