#pragma once

#include <array>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/storage/KeyValueStore.h"

namespace game {

// A value whose text form can be a key: an integer (its decimal digits) or an enumeration value
// with a ToString(value) found next to its type (the name of the value).
template <class T>
concept StoreKeyable =
    (std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>) ||
    (std::is_enum_v<T> && requires(T value) {
        { ToString(value) } -> std::convertible_to<std::string_view>;
    });

// The game's facade over the key-value store of the running world, and the list of everything
// the game keeps between launches: each stored value has its key, type and default here.
// Booleans are stored as the integers 1 and 0; only 1 reads as true. Every read goes to the store.
class LocalSave {
public:
    LocalSave() = delete;

    static constexpr std::string_view kGold = "Gold";
    static constexpr std::string_view kGrade = "Grade";
    static constexpr std::string_view kLevel = "level";
    static constexpr std::string_view kLogLevel = "LogLevel";
    static constexpr std::string_view kUseItemId = "UseItemID";
    static constexpr std::string_view kUseModelId = "UseModelID";
    static constexpr std::string_view kUnLockItemPrefix = "UnLockItemId";
    static constexpr std::string_view kNewItemPrefix = "NewItemId";
    static constexpr std::string_view kTaskCompletePrefix = "TaskComplete";
    static constexpr std::string_view kSignInDay = "SignInDay";
    static constexpr std::string_view kLastSignedTime = "LastSignedTime";
    static constexpr std::string_view kOpenMusic = "OpenMusic";
    static constexpr std::string_view kOpenVirate = "OpenVirate";
    // Experience toward the next grade, kept so that a launch goes on where the last one stopped.
    static constexpr std::string_view kExp = "Exp";
    // The progress counter of each kind of task is stored under the kind's name.
    static constexpr std::array<std::string_view, 6> kTaskTypeKeys = {"Nothing",   "SignInDay", "GradeNum",
                                                                      "BestScore", "GameTimes", "ReliveTimes"};

    // The facade.
    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);
    template <StoreKeyable K>
    static int GetInt(K obj, int defaultValue)
    {
        return GetInt(KeyOf(obj), defaultValue);
    }
    template <StoreKeyable K>
    static void SetInt(K obj, int value)
    {
        SetInt(KeyOf(obj), value);
    }
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // Removes every key of the store.
    static void DeleteAll();

    // The key of a value: an integer's decimal digits, an enumeration value's name.
    template <StoreKeyable K>
    static std::string KeyOf(K obj)
    {
        if constexpr (std::is_enum_v<K>)
            return std::string(ToString(obj));
        else
            return std::to_string(obj);
    }
    // Composite keys: the prefix followed at once by the id's digits ("UnLockItemId12").
    static std::string UnLockItemKey(int itemId);
    static std::string NewItemKey(int itemId);
    static std::string TaskCompleteKey(int taskId);

    // Every stored value, by its owner's name for it.
    static int Gold() { return GetInt(kGold, 0); }
    static void SetGold(int value) { SetInt(kGold, value); }
    static int Grade() { return GetInt(kGrade, 1); }
    static void SetGrade(int value) { SetInt(kGrade, value); }
    static int Level() { return GetInt(kLevel, 1); }
    static void SetLevel(int value) { SetInt(kLevel, value); }
    static int LogLevel() { return GetInt(kLogLevel, 1); }
    static void SetLogLevel(int value) { SetInt(kLogLevel, value); }
    static int UseItemId() { return GetInt(kUseItemId, 0); }
    static void SetUseItemId(int value) { SetInt(kUseItemId, value); }
    static int UseModelId() { return GetInt(kUseModelId, 0); }
    static void SetUseModelId(int value) { SetInt(kUseModelId, value); }
    static bool UnLockItem(int itemId) { return GetBool(UnLockItemKey(itemId), false); }
    static void SetUnLockItem(int itemId, bool value) { SetBool(UnLockItemKey(itemId), value); }
    static bool NewItem(int itemId) { return GetBool(NewItemKey(itemId), true); }
    static void SetNewItem(int itemId, bool value) { SetBool(NewItemKey(itemId), value); }
    static bool TaskComplete(int taskId) { return GetBool(TaskCompleteKey(taskId), false); }
    static void SetTaskComplete(int taskId, bool value) { SetBool(TaskCompleteKey(taskId), value); }
    // The progress counter of a kind of task, by the kind's name ("SignInDay").
    static int TaskValue(std::string_view taskType) { return GetInt(taskType, 0); }
    static void SetTaskValue(std::string_view taskType, int value) { SetInt(taskType, value); }
    // The sign-in day count, which is the progress counter of the "SignInDay" tasks.
    static int SignInDay() { return GetInt(kSignInDay, 0); }
    static void SetSignInDay(int value) { SetInt(kSignInDay, value); }
    // The local date of the last sign-in, as DateTimeText; absent: yesterday's date at 00:00:00.
    static std::string LastSignedTime();
    static void SetLastSignedTime(std::string_view value) { SetString(kLastSignedTime, value); }
    static std::string DefaultLastSignedTime();
    static bool OpenMusic() { return GetBool(kOpenMusic, true); }
    static void SetOpenMusic(bool value) { SetBool(kOpenMusic, value); }
    static bool OpenVirate() { return GetBool(kOpenVirate, true); }
    static void SetOpenVirate(bool value) { SetBool(kOpenVirate, value); }

    // The store of the running world. When the composition root provided none, one in memory is
    // provided to the world (after an error line): values then last for this run only.
    static engine::KeyValueStore& Store();
    // Opens a change: every value written until it ends is kept with the others or not at all.
    //     auto change = LocalSave::BeginChange();
    static engine::KeyValueStore::Change BeginChange() { return engine::KeyValueStore::Change(Store()); }
};

} // namespace game
