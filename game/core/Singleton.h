#pragma once

#include <memory>

#include "game/core/ISingleton.h"

namespace game {

// One instance of T per process, created on first use with T's default constructor and kept
// until the process ends.   class ShopMgr : public Singleton<ShopMgr> { ... };
template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance()
    {
        if (!s_instance)
            s_instance.reset(new T());  // T's constructor may be protected; the holder is its friend
        return *s_instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> s_instance;
};

} // namespace game
