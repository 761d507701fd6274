/*
 * Reads and writes the game's saved values by forwarding them to the key-value store registered
 * with the running world. Store() looks that service up again at each call, so values belong to
 * whichever world is current. Booleans travel through the integer accessors, and per-id keys are
 * built by joining a prefix and a number.
 */
#include "game/services/LocalSave.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DateTimeText.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/services/DeviceClock.h"

namespace game {
namespace {

// Nothing separates the prefix from the digits, so a prefix ending in a digit could make two ids
// collide: "A1" with 2 and "A" with 12 both give "A12".
std::string Composite(std::string_view prefix, int id)
{
    std::string key(prefix);
    key += std::to_string(id);
    return key;
}

} // namespace

engine::KeyValueStore& LocalSave::Store()
{
    engine::ServiceRegistry& services = engine::World::Current().Services();
    if (engine::KeyValueStore* store = services.Get<engine::KeyValueStore>())
        return *store;
    engine::Log::Error("No key-value store was provided; stored values are kept in memory for this run only");
    // Registering the fallback lets later calls find it in the lookup above, so values set during
    // this run can be read back and the error is not logged at each access.
    return services.Provide<engine::KeyValueStore>(std::make_unique<engine::MemoryKeyValueStore>());
}

int LocalSave::GetInt(std::string_view key, int defaultValue)
{
    return Store().GetInt(key, defaultValue);
}

void LocalSave::SetInt(std::string_view key, int value)
{
    Store().SetInt(key, value);
}

bool LocalSave::GetBool(std::string_view key, bool defaultValue)
{
    // The default goes in as 1 or 0 and comes back through the same comparison; a stored 2 gives
    // false even when the default is true.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void LocalSave::SetBool(std::string_view key, bool value)
{
    SetInt(key, value ? 1 : 0);
}

float LocalSave::GetFloat(std::string_view key, float defaultValue)
{
    return Store().GetFloat(key, defaultValue);
}

void LocalSave::SetFloat(std::string_view key, float value)
{
    Store().SetFloat(key, value);
}

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue)
{
    return Store().GetString(key, defaultValue);
}

void LocalSave::SetString(std::string_view key, std::string_view value)
{
    Store().SetString(key, value);
}

bool LocalSave::HasKey(std::string_view key)
{
    return Store().HasKey(key);
}

void LocalSave::DeleteAll()
{
    Store().DeleteAll();
}

std::string LocalSave::UnLockItemKey(int itemId)
{
    return Composite(kUnLockItemPrefix, itemId);
}

std::string LocalSave::NewItemKey(int itemId)
{
    return Composite(kNewItemPrefix, itemId);
}

std::string LocalSave::TaskCompleteKey(int taskId)
{
    return Composite(kTaskCompletePrefix, taskId);
}

std::string LocalSave::LastSignedTime()
{
    // Presence is tested first, so a stored empty string is returned as it is and the clock is
    // read only when the key is absent.
    engine::KeyValueStore& store = Store();
    if (store.HasKey(kLastSignedTime))
        return store.GetString(kLastSignedTime, {});
    return DefaultLastSignedTime();
}

std::string LocalSave::DefaultLastSignedTime()
{
    return engine::DateTimeText::Format(DeviceClock().LocalNow().Date().AddDays(-1));
}

} // namespace game
