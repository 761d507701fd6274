#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"
#include "game/refdata/BindFailure.h"
#include "game/refdata/RowMap.h"
#include "game/refdata/ValueConverter.h"

namespace game {

// The base of every table row class. A row class names its key column and reads its columns in
// LoadByLine with the getters below, which log a bad cell and hand back a neutral value.
class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase&) = default;
    RefBase& operator=(const RefBase&) = default;
    virtual ~RefBase() = default;

    // The column whose value is the record's key.
    virtual std::string GetFirstKeyName() const;
    // Reads the record's columns from `_value`, the row numbered `_line`. Overrides call this
    // first, then read their columns.
    virtual void LoadByLine(const RowMap& _value, int _line);

    // Forgets the row being bound.
    void ClearData() { m_lineValue = nullptr; }

    // The first failure that makes this row unusable (a missing enumeration column), if any.
    const std::optional<BindFailure>& Failure() const { return m_failure; }

    // The table name of a row class: its class name without the first three letters, in lower
    // case (RefShop -> "shop").
    template <class T>
    static std::string TableNameOf();

    // The value converter, offered to row classes and callers alike.
    template <CellType T>
    static std::optional<T> ParseValue(const std::string* _value)
    {
        return ValueConverter::ParseValue<T>(_value);
    }

    // The row number that the binder gave this record; used in error lines.
    int line = 0;

protected:
    // The row being bound; null outside LoadByLine.
    const RowMap* LineValue() const { return m_lineValue; }

    std::int32_t GetInt(std::string_view key);
    // An amount the game pays or asks for: outside [lowest, highest] the row is refused, with an
    // error line naming the table, the row and the column.
    std::int32_t GetAmount(std::string_view key, std::int32_t lowest, std::int32_t highest);
    float GetFloat(std::string_view key);
    bool GetBool(std::string_view key);
    std::string GetString(std::string_view key);
    // A missing column rejects the row; a cell that names no member gives the zero value.
    template <NamedEnum E>
    E GetEnum(std::string_view key);
    // The cell split at ";", each piece converted (a bad piece gives T's neutral value).
    template <CellType T>
    std::vector<T> GetList(std::string_view key);
    // `orgi` split at `separator`, each piece converted.
    template <CellType T>
    static std::vector<T> GetList(const std::string* orgi, char separator);

    // Marks the row as unusable; the first failure is kept and the getters read nothing more,
    // so one bad row writes one cause.
    void Fail(std::string kind, std::string message);

private:
    // The cell `key` of the row being bound, or nullptr when the row has no such column.
    const std::string* Cell(std::string_view key) const;
    void ReportBadColumn(std::string_view key, std::string_view value) const;
    template <class F>
    static void ForEachPiece(std::string_view text, char separator, F&& visit);

    const RowMap* m_lineValue = nullptr;
    std::optional<BindFailure> m_failure;
};

template <class T>
std::string RefBase::TableNameOf()
{
    std::string name = engine::TypeNameOf<T>();
    name.erase(0, name.size() < 3 ? name.size() : 3);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

template <NamedEnum E>
E RefBase::GetEnum(std::string_view key)
{
    if (m_failure)
        return E{};
    const std::string* v = Cell(key);
    if (!v) {
        ReportBadColumn(key, "");
        Fail("MissingColumn", "the column \"" + std::string(key) + "\" is missing, so it cannot be read as " +
                                  std::string(EnumName<E>()));
        return E{};
    }
    if (v->empty())
        return E{};
    if (const auto value = ValueConverter::ToEnum<E>(*v))
        return *value;
    engine::Log::Error("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值", key, EnumName<E>(), *v);
    return E{};
}

template <class F>
void RefBase::ForEachPiece(std::string_view text, char separator, F&& visit)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            visit(text.substr(start));
            return;
        }
        visit(text.substr(start, at - start));
        start = at + 1;
    }
}

template <CellType T>
std::vector<T> RefBase::GetList(std::string_view key)
{
    std::vector<T> list;
    if (m_failure)
        return list;
    const std::string* v = Cell(key);
    if (!v) {
        ReportBadColumn(key, "");
        return list;
    }
    if (v->empty())
        return list;
    ForEachPiece(*v, ';', [&](std::string_view piece) {
        const std::string text(piece);
        std::optional<T> value = ValueConverter::ParseValue<T>(&text);
        if (!value)
            ReportBadColumn(key, *v);
        list.push_back(value ? std::move(*value) : T{});
    });
    return list;
}

template <CellType T>
std::vector<T> RefBase::GetList(const std::string* orgi, char separator)
{
    std::vector<T> list;
    if (!orgi || orgi->empty()) {
        engine::Log::Error("原字符串{0}：为空", orgi ? *orgi : std::string());
        return list;
    }
    ForEachPiece(*orgi, separator, [&](std::string_view piece) {
        const std::string text(piece);
        std::optional<T> value = ValueConverter::ParseValue<T>(&text);
        if (!value)
            engine::Log::Error("字符串转换失败,原字符串为{0}", *orgi);
        list.push_back(value ? std::move(*value) : T{});
    });
    return list;
}

} // namespace game
