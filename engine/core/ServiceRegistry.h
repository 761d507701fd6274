#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace engine {

// The platform services of a World (key-value store, physics, audio, ...), by interface type.
// The composition root provides them; code asks for the interface and never names a backend.
//   world.Services().Provide<KeyValueStore>(std::make_unique<SqliteKeyValueStore>(path));
//   KeyValueStore* store = world.Services().Get<KeyValueStore>();
class ServiceRegistry {
public:
    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;

    // Installs `service` as the implementation of `Interface`, replacing any earlier one.
    template <class Interface>
    Interface& Provide(std::unique_ptr<Interface> service)
    {
        Interface& ref = *service;
        m_services.insert_or_assign(std::type_index(typeid(Interface)), Holder(service.release(), &Delete<Interface>));
        return ref;
    }

    // The implementation of `Interface`, or nullptr when none was provided.
    template <class Interface>
    Interface* Get() const
    {
        const auto it = m_services.find(std::type_index(typeid(Interface)));
        return it == m_services.end() ? nullptr : static_cast<Interface*>(it->second.get());
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    template <class Interface>
    static void Delete(void* p)
    {
        std::default_delete<Interface>()(static_cast<Interface*>(p));
    }

    std::unordered_map<std::type_index, Holder> m_services;
};

} // namespace engine
