#pragma once

#include <future>
#include <utility>

namespace engine {

// Work that runs on a thread of its own while the caller does something else (such as waiting for
// a window to open), and its result once the caller needs it. What the work throws comes out of
// Take. A task is waited for when it goes, taken or not. The browser build has no threads: there
// the work runs inside Take.
template <class T>
class BackgroundTask {
public:
    template <class Work>
    explicit BackgroundTask(Work&& work) : m_result(std::async(kLaunch, std::forward<Work>(work)))
    {
    }

    // Waits for the work and hands over its result, or rethrows what it threw; once only.
    T Take() { return m_result.get(); }

private:
#ifdef __EMSCRIPTEN__
    static constexpr std::launch kLaunch = std::launch::deferred;
#else
    static constexpr std::launch kLaunch = std::launch::async;
#endif

    std::future<T> m_result;
};

} // namespace engine
