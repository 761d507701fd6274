#pragma once

#include <string>

namespace game {

// The text of one reference table as the resources deliver it: the table's name (the file name
// without folder and extension, "task") and its UTF-8 text.
struct TableText {
    std::string name;
    std::string text;
};

} // namespace game
