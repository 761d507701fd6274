#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// A non-owning handle to a scene object or component. It compares as empty from the moment the
// object is destroyed, so game code can keep handles without dangling.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
        : m_object(object), m_liveness(object ? object->LivenessToken() : nullptr)
    {
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {
    }

    // The object, or nullptr once it is destroyed.
    T* Get() const { return m_liveness && m_liveness->alive ? m_object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* m_object = nullptr;
    std::shared_ptr<const Liveness> m_liveness;
};

} // namespace engine
