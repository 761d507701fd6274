#pragma once

#include "engine/routine/CoroutineSupport.h"
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace engine {

// Work that spans frames and is driven from outside them (a script's commands, the window's own
// loop): a C++20 coroutine that hands control back to its driver with `co_await HandBack{}` and
// carries on where it left off when the driver resumes it. A desktop program's driver resumes at
// once; a page's driver first lets the browser run, since nothing may block there. A task may
// `co_await` another task: it runs at once, and its hand-backs are the caller's.
//
//   Task<int> Count() { co_await HandBack{}; co_return 2; }
//   Task<> Outer() { const int n = co_await Count(); ... }
//
// A task starts suspended; the owner of the outermost one calls Resume until it returns false,
// or RunToEnd. Destroying a task destroys the coroutines it is waiting on.
struct HandBack {};

template <class T = void>
class Task;

namespace detail {

// Shared by every task of one chain: the coroutine that handed back last, to resume next.
struct TaskChain {
    std::coroutine_handle<> paused;
};

struct TaskPromiseBase {
    TaskChain ownChain;
    TaskChain* chain = &ownChain;          // the outermost task's, once awaited by another
    std::coroutine_handle<> continuation;  // the caller, waiting on this task since a hand-back
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }

    // A finished task resumes its caller if the caller had to wait for it.
    struct Finish {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> self) const noexcept
        {
            if (auto caller = self.promise().continuation)
                caller.resume();
        }
        void await_resume() const noexcept {}
    };
    Finish final_suspend() noexcept { return {}; }

    struct Pause {
        TaskChain* chain;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> self) const noexcept { chain->paused = self; }
        void await_resume() const noexcept {}
    };
    Pause await_transform(HandBack) { return {chain}; }

    template <class U>
    struct Await {
        Task<U> task;
        TaskChain* chain;
        bool await_ready() const noexcept { return false; }
        // The awaited task runs now; only if it handed back does the caller wait for it, so a
        // loop of tasks that finish at once does not nest.
        bool await_suspend(std::coroutine_handle<> caller)
        {
            auto& promise = task.m_handle.promise();
            promise.chain = chain;
            task.m_handle.resume();
            if (task.m_handle.done())
                return false;
            promise.continuation = caller;
            return true;
        }
        U await_resume() { return task.TakeResult(); }
    };
    template <class U>
    Await<U> await_transform(Task<U> task)
    {
        return {std::move(task), chain};
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    void return_value(T v) { value = std::move(v); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    void return_void() {}
};

} // namespace detail

template <class T>
class Task {
public:
    struct promise_type : detail::TaskPromise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };

    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    // Runs the task until it hands back or ends; true while there is more to do.
    bool Resume()
    {
        auto& chain = m_handle.promise().ownChain;
        std::coroutine_handle<> next = chain.paused ? std::exchange(chain.paused, {}) : m_handle;
        if (!m_handle.done())
            next.resume();
        return !m_handle.done();
    }
    bool Done() const { return m_handle.done(); }
    // The value it ended with; rethrows what escaped it. Only once it is done.
    T TakeResult()
    {
        auto& promise = m_handle.promise();
        if (promise.error)
            std::rethrow_exception(promise.error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*promise.value);
    }
    // Resumes at every hand-back until it ends, as a program that may block does.
    T RunToEnd()
    {
        while (Resume()) {
        }
        return TakeResult();
    }

private:
    template <class U>
    friend struct detail::TaskPromiseBase::Await;

    explicit Task(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    void Destroy()
    {
        if (m_handle)
            m_handle.destroy();
    }

    std::coroutine_handle<promise_type> m_handle;
};

} // namespace engine
