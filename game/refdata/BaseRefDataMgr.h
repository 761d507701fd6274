#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RecordTable.h"
#include "game/refdata/RefBase.h"
#include "game/refdata/TableSource.h"
#include "game/refdata/TableText.h"
#include "game/refdata/ValueConverter.h"

namespace game {

// Loads tables into record tables. T is the concrete manager; table texts come from the
// source set with SetTableSource.
template <class T>
class BaseRefDataMgr : public Singleton<T> {
public:
    // Table loads that have begun and not yet been bound.
    static inline int pendings = 0;

    // Where table texts come from. Without a source every table is missing.
    void SetTableSource(TableSource source) { m_tableSource = std::move(source); }

    // Loads the table of row class TValue into `_table`, then waits (a frame at a time) until
    // no load is pending.
    template <class TKey, class TValue>
    static engine::Routine Co_LoadGeneric(RecordTable<TKey, TValue>* _table);

    // The same load without waiting.
    template <class TKey, class TValue>
    static void LoadGeneric(RecordTable<TKey, TValue>* _table);

    template <CellType V>
    static std::optional<V> ParseValue(const std::string* _value)
    {
        return ValueConverter::ParseValue<V>(_value);
    }

protected:
    BaseRefDataMgr() = default;

private:
    // Asks the source for the table and binds the answer; the load counts as pending until then.
    template <class TKey, class TValue>
    static void Request(RecordTable<TKey, TValue>* _table, const std::string& tableName);

    TableSource m_tableSource;
};

template <class T>
template <class TKey, class TValue>
void BaseRefDataMgr<T>::Request(RecordTable<TKey, TValue>* _table, const std::string& tableName)
{
    ++pendings;
    // A source that answered twice would end other loads early; only its first answer counts.
    auto answered = std::make_shared<bool>(false);
    TableCallback bind = [_table, tableName, answered](const std::string* text) {
        if (*answered) {
            engine::Log::Error("Table source answered twice for {0}; the second answer is ignored", tableName);
            return;
        }
        *answered = true;
        std::optional<TableText> resource;
        if (text)
            resource = TableText{tableName, *text};
        const ParsedTable parsed = D2TableMgr::LoadTable(resource ? &*resource : nullptr, 2, 3);
        if (D2TableMgr::LoadByTable(*_table, parsed))
            --pendings;
    };
    const TableSource& source = T::Instance().m_tableSource;
    if (!source) {
        engine::Log::Error("Failed Load_RefData from refdata/{0}: no table source is set", tableName);
        bind(nullptr);
        return;
    }
    source(tableName, bind);
}

template <class T>
template <class TKey, class TValue>
engine::Routine BaseRefDataMgr<T>::Co_LoadGeneric(RecordTable<TKey, TValue>* _table)
{
    Request(_table, RefBase::TableNameOf<TValue>());
    while (pendings > 0)
        co_await engine::WaitForNextFrame{};
}

template <class T>
template <class TKey, class TValue>
void BaseRefDataMgr<T>::LoadGeneric(RecordTable<TKey, TValue>* _table)
{
    const std::string tableName = RefBase::TableNameOf<TValue>();
    engine::Log::Info("LoadTable:<{0}> start ...", tableName);
    Request(_table, tableName);
}

} // namespace game
