/*
 * Turns tab-separated text into a ParsedTable whose rows are keyed by their first column, and logs
 * rows that could not be bound to records. One pass over the text takes the names from the field
 * line and rows from the content line onward, so the field line has to come first. An unusable row
 * is logged and skipped while the rest still load, but without field names the pass ends with no
 * rows.
 */
#include "engine/core/Utf8.h"
#include "game/refdata/D2TableMgr.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "game/refdata/Utf8Text.h"

namespace game {
namespace {

// Splits at every tab, keeping empty columns; a line always yields at least one column.
template <class F>
void ForEachColumn(std::string_view line, F&& visit)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            visit(line.substr(start));
            return;
        }
        visit(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::size_t CountColumns(std::string_view line)
{
    // Columns are one more than tabs, matching ForEachColumn: "a\t\tb" has two tabs and three
    // columns, the middle one empty.
    return 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
}

// The editor's line number (counting every line feed) of byte `offset`.
std::size_t EditorLineOf(std::string_view text, std::size_t offset)
{
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

} // namespace

ParsedTable D2TableMgr::LoadTable(const TableText* tableText, std::int32_t fieldLine, std::int32_t contentLine)
{
    // An absent resource has already been reported by whoever failed to load it.
    if (!tableText)
        return {};
    return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

ParsedTable D2TableMgr::LoadTableByText(const std::string& tableName, std::string_view tableText,
                                        std::int32_t fieldLine, std::int32_t contentLine)
{
    ParsedTable table;
    // Done before any offset is taken, so the byte positions logged below count from after the
    // mark.
    tableText = Utf8Text::SkipByteOrderMark(tableText);
    table.Reserve(static_cast<std::size_t>(std::count(tableText.begin(), tableText.end(), '\n')));

    std::shared_ptr<const RowMap::Fields> fields;
    std::int64_t n = 0;  // numbers only the non-empty pieces between line feeds
    std::size_t start = 0;
    // The bound includes size() so that a last line without a line feed is read. After it, start
    // is size() + 1 and the loop ends; a trailing line feed just gives an empty piece.
    while (start <= tableText.size()) {
        std::size_t end = tableText.find('\n', start);
        if (end == std::string_view::npos)
            end = tableText.size();
        const std::string_view piece = tableText.substr(start, end - start);
        const std::size_t pieceStart = start;
        start = end + 1;
        if (piece.empty())
            continue;
        ++n;
        // One bad byte costs its own line, not the table: the other rows still load.
        if (const auto bad = engine::FindInvalidUtf8(piece)) {
            engine::Log::Error("ParseTable text is not valid UTF-8 (line {0}, byte {1}), name:{2}; the line is skipped",
                               EditorLineOf(tableText, pieceStart + *bad), pieceStart + *bad, tableName);
            if (n == fieldLine)
                return table;  // without its field names no row can be read
            continue;
        }
        if (Utf8Text::Trim(piece).empty())
            continue;
        if (n == fieldLine) {
            std::vector<std::string> names;
            names.reserve(CountColumns(piece));
            ForEachColumn(piece, [&](std::string_view column) { names.emplace_back(Utf8Text::Trim(column)); });
            if (names.empty()) {
                engine::Log::Error("ParseTable fieldCnt <= 0, name:{0}", tableName);
                return table;
            }
            // Every row holds this one list through the shared pointer instead of its own copy of
            // the names.
            fields = std::make_shared<const RowMap::Fields>(std::move(names));
            continue;
        }
        if (n < contentLine)
            continue;
        if (!fields) {
            engine::Log::Error("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", fieldLine, tableName);
            return table;
        }
        const std::size_t valueCount = CountColumns(piece);
        // A lone column counts as a blank row only when the table has more fields. With three
        // fields, "7" is skipped but "7\tx" is kept with two values; in a one-field table "7" is a
        // valid row.
        if (valueCount <= 1 && valueCount < fields->Count()) {
            engine::Log::Error("这是一个空行,表:{0} , 行:{1}", tableName, n);
            continue;
        }
        std::vector<std::string> values;
        values.reserve(fields->Count());
        std::string_view key;
        // Columns beyond the field count are dropped. The key is the first column as written,
        // before trimming, while the stored value is trimmed.
        ForEachColumn(piece, [&](std::string_view column) {
            if (values.empty())
                key = column;
            if (values.size() < fields->Count())
                values.emplace_back(Utf8Text::Trim(column));
        });
        std::string keyText(key);
        // The first row with a key wins; a later duplicate is logged and left out.
        if (table.Contains(keyText)) {
            engine::Log::Error("An item with the same key has already been added. {0} : 键:{1} , 行:{2}", tableName,
                               keyText, n);
            continue;
        }
        table.Add(std::move(keyText), RowMap(fields, std::move(values)));
    }
    return table;
}

} // namespace game

namespace game {

void D2TableMgr::ReportRowFailure(const std::string& tableName, int row, const BindFailure& failure)
{
    // Two lines are logged for one failure: the first gives its kind, message and place in the
    // binding, the second points whoever edits the table to the table and row, with likely causes.
    engine::Log::Error("{0}: {1} (at {2}, table {3}, row {4})", failure.kind, failure.message, failure.where,
                       tableName, row);
    engine::Log::Error("{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行", tableName, row);
}

} // namespace game
