#pragma once

#include <any>
#include <vector>

namespace game {

// The payload of a message: values read by position, of the types the message kind promises.
using Objs = std::vector<std::any>;

} // namespace game
