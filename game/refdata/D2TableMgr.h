#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "game/refdata/BindFailure.h"
#include "game/refdata/ParsedTable.h"
#include "game/refdata/RecordTable.h"
#include "game/refdata/RefBase.h"
#include "game/refdata/TableText.h"
#include "game/refdata/ValueConverter.h"

namespace game {

// Turns table texts into parsed tables and binds parsed tables to record tables. Keeps no state.
class D2TableMgr {
public:
    // The parsed table of a text resource, or an empty one when the resource is absent (its
    // loader has reported that already).
    static ParsedTable LoadTable(const TableText* tableText, std::int32_t fieldLine, std::int32_t contentLine);
    // Field names come from line `fieldLine`, rows from line `contentLine` on, lines counted
    // without the completely empty ones. `tableName` is used only in log lines. A bad line is
    // logged and skipped; a text that cannot be read at all gives an empty table.
    static ParsedTable LoadTableByText(const std::string& tableName, std::string_view tableText,
                                       std::int32_t fieldLine, std::int32_t contentLine);

    // Binds every row of `tableInfo`, in order, into `_table`. A row that fails is logged and
    // left out; the others load. Always true.
    template <class TKey, class TValue>
    static bool LoadByTable(RecordTable<TKey, TValue>& _table, const ParsedTable& tableInfo);

    // Binds one row as row number `_line`; a later row with a known key replaces the earlier
    // record in place. Gives the failure when the row cannot be bound (nothing is stored).
    template <class TKey, class TValue>
    static std::optional<BindFailure> LoadGenericLineBySelf(RecordTable<TKey, TValue>& _table, const RowMap& _value,
                                                            int _line);

private:
    template <class TKey>
    static std::optional<TKey> MakeKey(const std::string* keyText);
    static void ReportRowFailure(const std::string& tableName, int row, const BindFailure& failure);
};

template <class TKey>
std::optional<TKey> D2TableMgr::MakeKey(const std::string* keyText)
{
    if constexpr (std::is_same_v<TKey, std::int32_t>) {
        // A key that is not a number is stored under 0, silently, as the tables always did.
        return keyText ? ValueConverter::ToInt32(*keyText).value_or(0) : 0;
    } else if constexpr (std::is_same_v<TKey, std::string>) {
        return keyText ? *keyText : std::string();
    } else if constexpr (NamedEnum<TKey>) {
        if (!keyText)
            return std::nullopt;
        return ValueConverter::ToEnum<TKey>(*keyText);
    } else {
        return TKey{};
    }
}

template <class TKey, class TValue>
std::optional<BindFailure> D2TableMgr::LoadGenericLineBySelf(RecordTable<TKey, TValue>& _table, const RowMap& _value,
                                                             int _line)
{
    static_assert(std::is_base_of_v<RefBase, TValue>, "a row class derives from RefBase");
    auto record = std::make_shared<TValue>();
    const std::string keyName = record->GetFirstKeyName();
    const std::optional<TKey> key = MakeKey<TKey>(_value.Find(keyName));
    if (!key) {
        const std::string* text = _value.Find(keyName);
        return BindFailure{"BadKey",
                           "the key column \"" + keyName + "\" holds \"" + (text ? *text : std::string()) +
                               "\", which is not a " + engine::TypeNameOf<TKey>(),
                           "D2TableMgr.LoadGenericLineBySelf<" + engine::TypeNameOf<TValue>() + ">"};
    }
    record->LoadByLine(_value, _line);
    record->ClearData();
    if (record->Failure())
        return record->Failure();
    _table.Set(*key, std::move(record));
    return std::nullopt;
}

template <class TKey, class TValue>
bool D2TableMgr::LoadByTable(RecordTable<TKey, TValue>& _table, const ParsedTable& tableInfo)
{
    const std::string tableName = RefBase::TableNameOf<TValue>();
    int row = 3;
    for (const ParsedTable::Row& entry : tableInfo) {
        std::optional<BindFailure> failure;
        // A row class that throws loses its row, not the table.
        try {
            failure = LoadGenericLineBySelf(_table, entry.values, row);
        } catch (const std::exception& e) {
            failure = BindFailure{engine::TypeNameOf(e), e.what(), engine::TypeNameOf<TValue>() + ".LoadByLine"};
        } catch (...) {
            failure = BindFailure{"unknown exception", "", engine::TypeNameOf<TValue>() + ".LoadByLine"};
        }
        if (failure)
            ReportRowFailure(tableName, row, *failure);
        ++row;
    }
    engine::Log::Info("LoadTable:<{0}> end !!! cnt:{1}", tableName, _table.Size());
    return true;
}

} // namespace game
