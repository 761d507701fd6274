#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added. A listener may carry a key (any
// address, such as the object that added it) by which it can be removed again.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener, const void* key = nullptr) { m_listeners.push_back({std::move(listener), key}); }
    // Removes every listener added with `key`; a null key removes nothing.
    void RemoveListener(const void* key)
    {
        if (key)
            std::erase_if(m_listeners, [key](const Entry& e) { return e.key == key; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t ListenerCount() const { return m_listeners.size(); }

    // Calls the listeners present when the call starts.
    void Invoke(Args... args) const
    {
        const auto snapshot = m_listeners;
        for (const Entry& e : snapshot)
            e.listener(args...);
    }

private:
    struct Entry {
        Listener listener;
        const void* key;
    };
    std::vector<Entry> m_listeners;
};

} // namespace engine
