#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/WindowMgr.h"

namespace game {

// The base of each concrete window class T (class MainWindow : public BaseWindowWrapper<MainWindow>):
// static access to the one window of that class.
template <class T>
class BaseWindowWrapper : public engine::Cloneable<T, BaseWindow> {
public:
    // The window of class T, built hidden and closed on first use; nullptr when it cannot be built.
    static T* Instance()
    {
        if (!instance_)
            instance_ = dynamic_cast<T*>(WindowMgr::Instance().GetWindow(engine::TypeNameOf<T>()));
        return instance_.Get();
    }

private:
    static inline engine::Ref<T> instance_;
};

} // namespace game
