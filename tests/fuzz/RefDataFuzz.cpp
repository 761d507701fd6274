// Feeds arbitrary bytes to the table parser, the row binder and the value converter, and checks
// what they promise of their output.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Utf8.h"
#include "game/progression/TaskType.h"
#include "game/progression/UnLockType.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefTask.h"
#include "game/refdata/Utf8Text.h"
#include "game/refdata/ValueConverter.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using fuzz::Check;

// Reads one column of every kind, so each getter sees every cell the fuzzer invents.
class RefFuzz : public game::RefBase {
public:
    std::string GetFirstKeyName() const override { return "Id"; }
    void LoadByLine(const game::RowMap& _value, int _line) override
    {
        RefBase::LoadByLine(_value, _line);
        m_int = GetInt("Int");
        m_float = GetFloat("Float");
        m_bool = GetBool("Bool");
        m_text = GetString("Text");
        m_unlock = GetEnum<game::UnLockType>("Unlock");
        m_ints = GetList<std::int32_t>("Ints");
        m_floats = GetList<float>("Floats");
    }

private:
    std::int32_t m_int = 0;
    float m_float = 0;
    bool m_bool = false;
    std::string m_text;
    game::UnLockType m_unlock{};
    std::vector<std::int32_t> m_ints;
    std::vector<float> m_floats;
};

// A value the parser hands out: trimmed, without tabs or line feeds, valid UTF-8.
void CheckValue(std::string_view value)
{
    Check(value.find('\t') == std::string_view::npos && value.find('\n') == std::string_view::npos);
    Check(game::Utf8Text::Trim(value) == value);
    Check(!engine::FindInvalidUtf8(value));
}

void ConvertEveryWay(const std::string& cell)
{
    using game::ValueConverter;
    (void)ValueConverter::ParseValue<std::int32_t>(&cell);
    (void)ValueConverter::ParseValue<std::int64_t>(&cell);
    (void)ValueConverter::ParseValue<bool>(&cell);
    (void)ValueConverter::ParseValue<game::TaskType>(&cell);
    const auto text = ValueConverter::ParseValue<std::string>(&cell);
    Check(text.has_value());
    if (const auto number = ValueConverter::ParseValue<float>(&cell))
        Check(*number == *number);  // never NaN
}

void CheckTable(const game::ParsedTable& table)
{
    std::set<std::string> keys;
    for (const auto& row : table) {
        Check(keys.insert(row.key).second);
        Check(row.key.find('\t') == std::string::npos && row.key.find('\n') == std::string::npos);
        for (const std::string& name : row.values.Names()) {
            CheckValue(name);
            const std::string* value = row.values.Find(name);
            Check(value != nullptr);
            CheckValue(*value);
            ConvertEveryWay(*value);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The raw bytes as one cell, for the converter alone (they need not be valid UTF-8).
    ConvertEveryWay(std::string(text.substr(0, 64)));

    const game::ParsedTable table = game::D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
    CheckTable(table);
    game::RecordTable<std::int32_t, RefFuzz> records;
    Check(game::D2TableMgr::LoadByTable(records, table));
    Check(records.Size() <= table.Size());
    game::RecordTable<std::int32_t, game::RefTask> tasks;
    game::D2TableMgr::LoadByTable(tasks, table);

    // Other field and content lines, chosen by the first byte, including odd ones (0, -1, equal).
    if (size > 0) {
        const int fieldLine = data[0] % 5 - 1;
        const int contentLine = (data[0] / 5) % 5 - 1;
        CheckTable(game::D2TableMgr::LoadTableByText("fuzz", text.substr(1), fieldLine, contentLine));
    }
    return 0;
}
