#pragma once

#include "engine/core/Component.h"

namespace game {

// A marker a scene may carry; it has no fields and no behaviour, and nothing looks it up.
class EventMgr : public engine::Cloneable<EventMgr> {};

} // namespace game
