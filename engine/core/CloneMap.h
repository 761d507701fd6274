#pragma once

#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// The originals of an Instantiate mapped to their copies, so copied components can re-point the
// references that pointed inside the copied tree. References outside the tree stay as they are.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { m_copies[&original] = &copy; }

    template <class T>
    void Remap(Ref<T>& ref) const
    {
        if (T* original = ref.Get()) {
            const auto it = m_copies.find(original);
            if (it != m_copies.end())
                ref = Ref<T>(dynamic_cast<T*>(it->second));
        }
    }
    template <class T>
    void Remap(T*& pointer) const
    {
        if (pointer) {
            const auto it = m_copies.find(pointer);
            if (it != m_copies.end())
                pointer = dynamic_cast<T*>(it->second);
        }
    }

private:
    std::unordered_map<const Object*, Object*> m_copies;
};

} // namespace engine
