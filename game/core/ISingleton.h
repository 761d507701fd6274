#pragma once

namespace game {

// Marks the plain singletons.
class ISingleton {
public:
    virtual ~ISingleton() = default;
};

} // namespace game
