#include "engine/resources/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {

// The process-wide table of component names; filled at start-up, read by template builds.
std::map<std::string, ComponentRegistry::Entry, std::less<>>& Entries()
{
    static std::map<std::string, ComponentRegistry::Entry, std::less<>> s_entries;
    return s_entries;
}

} // namespace

void ComponentRegistry::Add(std::string name, Entry entry)
{
    Entries()[std::move(name)] = std::move(entry);
}

bool ComponentRegistry::Remove(std::string_view name)
{
    const auto it = Entries().find(name);
    if (it == Entries().end())
        return false;
    Entries().erase(it);
    return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name)
{
    const auto it = Entries().find(name);
    return it == Entries().end() ? nullptr : &it->second;
}

} // namespace engine
