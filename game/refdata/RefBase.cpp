/*
 * Gives row classes typed access to the cells of one row. LoadByLine points the record at the row,
 * the getters look cells up through that pointer, and the binder checks Failure afterwards before
 * it stores the record. Once a failure is recorded, later getters return neutral values without
 * reading.
 */
#include "game/refdata/RefBase.h"

#include <utility>

namespace game {

std::string RefBase::GetFirstKeyName() const { return "refbase"; }

void RefBase::LoadByLine(const RowMap& _value, int _line)
{
    // Only the address is kept, so the row must outlive the getter calls; the binder calls
    // ClearData after LoadByLine.
    m_lineValue = &_value;
    line = _line;
}

const std::string* RefBase::Cell(std::string_view key) const
{
    return m_lineValue ? m_lineValue->Find(key) : nullptr;
}

void RefBase::ReportBadColumn(std::string_view key, std::string_view value) const
{
    engine::Log::Error("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", engine::TypeNameOf(*this), line, key, value);
}

void RefBase::Fail(std::string kind, std::string message)
{
    if (!m_failure)
        m_failure = BindFailure{std::move(kind), std::move(message), engine::TypeNameOf(*this) + ".LoadByLine"};
}

std::int32_t RefBase::GetInt(std::string_view key)
{
    if (m_failure)
        return 0;
    const std::string* v = Cell(key);
    if (!v) {
        ReportBadColumn(key, "");
        return 0;
    }
    return ValueConverter::ToInt32(*v).value_or(0);
}

std::int32_t RefBase::GetAmount(std::string_view key, std::int32_t lowest, std::int32_t highest)
{
    // A missing or non-numeric cell arrives as 0, so it passes when the range includes 0; with 0
    // to 100, -5 refuses the row.
    const std::int32_t value = GetInt(key);
    if (value < lowest || value > highest) {
        Fail("OutOfRange", fmt::format("column {0} holds {1}, outside {2} to {3}", key, value, lowest, highest));
        return 0;
    }
    return value;
}

float RefBase::GetFloat(std::string_view key)
{
    if (m_failure)
        return 0.0f;
    const std::string* v = Cell(key);
    if (!v) {
        ReportBadColumn(key, "");
        return 0.0f;
    }
    return ValueConverter::ToFloat(*v).value_or(0.0f);
}

bool RefBase::GetBool(std::string_view key)
{
    if (m_failure)
        return false;
    const std::string* v = Cell(key);
    if (!v) {
        ReportBadColumn(key, "");
        return false;
    }
    // A blank cell means false and is not reported, unlike text that ToBool cannot convert.
    if (v->empty())
        return false;
    if (const auto value = ValueConverter::ToBool(*v))
        return *value;
    ReportBadColumn(key, *v);
    return false;
}

std::string RefBase::GetString(std::string_view key)
{
    if (m_failure)
        return {};
    const std::string* v = Cell(key);
    if (!v) {
        ReportBadColumn(key, "");
        return {};
    }
    return *v;
}

} // namespace game
