#pragma once

#include <functional>
#include <string>

namespace game {

// Answers a table request: the table's text, or nullptr when the table is missing (the source
// writes its own error line then). The text need live only for the call.
using TableCallback = std::function<void(const std::string* text)>;
// Where table texts come from: given a table name ("task"), calls the callback exactly once,
// now or later.
using TableSource = std::function<void(const std::string& name, const TableCallback& callback)>;

} // namespace game
