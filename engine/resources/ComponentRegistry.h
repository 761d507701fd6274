#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/resources/ComponentFields.h"

namespace engine {

// Component classes by the name templates use for them. Each module registers its components at
// start-up; registering a name again replaces the entry.
//   ComponentRegistry::Register<Blade>("Blade", [](Blade& b, ComponentFields& f) { f.Read("speed", b.speed); });
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Reader = std::function<void(Component&, ComponentFields&)>;

    struct Entry {
        Factory create;
        Reader read;  // may be empty: a component without fields
    };

    template <class T>
        requires std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>
    static void Register(std::string name, std::function<void(T&, ComponentFields&)> reader = {})
    {
        Reader read;
        if (reader)
            read = [reader = std::move(reader)](Component& c, ComponentFields& f) { reader(static_cast<T&>(c), f); };
        Add(std::move(name), Entry{[] { return std::make_unique<T>(); }, std::move(read)});
    }

    static void Add(std::string name, Entry entry);
    static bool Remove(std::string_view name);
    // The entry of that name, or nullptr.
    static const Entry* Find(std::string_view name);
};

} // namespace engine
