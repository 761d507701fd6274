#pragma once

#include <future>
#include <system_error>
#include <utility>

namespace engine {

// Work that runs on a thread of its own while the caller does something else (such as waiting for
// a window to open), and its result once the caller needs it. What the work throws comes out of
// Take. A task is waited for when it goes, taken or not. Where there is no thread to be had (the
// browser build has none; a process may be out of them) the work runs inside Take.
template <class T>
class BackgroundTask {
public:
    template <class Work>
    explicit BackgroundTask(Work&& work) : m_result(Launch(std::forward<Work>(work)))
    {
    }

    // Waits for the work and hands over its result, or rethrows what it threw; once only.
    T Take() { return m_result.get(); }

private:
    template <class Work>
    static std::future<T> Launch(Work&& work)
    {
#ifndef __EMSCRIPTEN__
        try {
            return std::async(std::launch::async, work);  // a copy: `work` stays for the fallback
        } catch (const std::system_error&) {
        }
#endif
        return std::async(std::launch::deferred, std::forward<Work>(work));
    }

    std::future<T> m_result;
};

} // namespace engine
