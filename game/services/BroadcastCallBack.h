#pragma once

#include <functional>
#include <type_traits>

#include "game/services/Objs.h"

namespace game {

namespace detail {
// The class a pointer to member belongs to.
template <class>
struct MemberClass;
template <class M, class C>
struct MemberClass<M C::*> {
    using Type = C;
};
} // namespace detail

// A message handler: one method bound to one receiver. Two handlers are equal when they bind the
// same method to the same receiver, so an owner unregisters with a handler built afresh:
//   Send::RegisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&RoadCtrl::TotalReset>(this));
//   Send::UnregisterMsg(SendType::TotalReset, BroadcastCallBack::Bind<&RoadCtrl::TotalReset>(this));
// The method takes `const Objs&` (or `Objs`) and returns nothing.
class BroadcastCallBack {
public:
    template <auto Method>
    static BroadcastCallBack Bind(typename detail::MemberClass<decltype(Method)>::Type* receiver)
    {
        // The receiver is kept as a pointer to the method's own class, so handlers built from a
        // derived or a base pointer to one object are equal.
        return BroadcastCallBack(static_cast<void*>(receiver), &Invoke<Method>);
    }

    void operator()(const Objs& objs) const { m_invoke(m_receiver, objs); }

    bool operator==(const BroadcastCallBack& other) const = default;

private:
    using Trampoline = void (*)(void* receiver, const Objs& objs);

    BroadcastCallBack(void* receiver, Trampoline invoke) : m_receiver(receiver), m_invoke(invoke) {}

    // One function per bound method: its address is the method's identity.
    template <auto Method>
    static void Invoke(void* receiver, const Objs& objs)
    {
        using Class = typename detail::MemberClass<decltype(Method)>::Type;
        std::invoke(Method, static_cast<Class*>(receiver), objs);
    }

    void* m_receiver;
    Trampoline m_invoke;
};

} // namespace game
