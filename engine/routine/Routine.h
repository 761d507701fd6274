#pragma once

#include "engine/routine/CoroutineSupport.h"
#include <exception>
#include <memory>
#include <utility>

#include "engine/routine/Wait.h"

namespace engine {

class RoutineRunner;
class Object;

// A resumable routine (a C++20 coroutine). It starts suspended; RoutineRunner::Start runs its
// first step at once. Copies share the same routine, so a caller can keep one to stop it later.
//
//   Routine Blink(Ref<GameObject> target) {
//       co_await WaitForSeconds{0.5};
//       ...
//   }
//
// Inside, `co_await` a WaitForSeconds, WaitForSecondsRealtime, WaitForNextFrame, the handle of
// another routine, another Routine (started on the same runner and awaited), or an
// AsyncOperation. Pass coroutine arguments by value.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;

    bool Valid() const { return m_frame != nullptr; }
    bool Done() const { return !m_frame || m_frame->handle.done(); }
    // Identity for comparing copies of the same routine.
    const void* Identity() const { return m_frame.get(); }
    bool operator==(const Routine& other) const { return m_frame == other.m_frame; }

private:
    friend class RoutineRunner;

    // Owns the coroutine frame; destroyed with the last copy.
    struct Frame {
        Handle handle;
        explicit Frame(Handle h) : handle(h) {}
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
        ~Frame()
        {
            if (handle)
                handle.destroy();
        }
    };

    explicit Routine(Handle handle) : m_frame(std::make_shared<Frame>(handle)) {}
    promise_type& Promise() const { return m_frame->handle.promise(); }

    std::shared_ptr<Frame> m_frame;
};

struct Routine::promise_type {
    detail::WaitRequest wait;
    std::exception_ptr error;
    // Set by the runner while the routine runs, so awaiting a Routine can start it.
    RoutineRunner* runner = nullptr;
    const Object* owner = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // Every awaited value turns into a recorded wait and a suspension.
    struct Suspend {
        bool ready = false;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    Suspend await_transform(WaitForSeconds w) { wait = w; return {}; }
    Suspend await_transform(WaitForSecondsRealtime w) { wait = w; return {}; }
    Suspend await_transform(WaitForNextFrame w) { wait = w; return {}; }
    Suspend await_transform(std::shared_ptr<AsyncOperation> op) { return AwaitOperation(std::move(op)); }
    Suspend await_transform(std::shared_ptr<const AsyncOperation> op) { return AwaitOperation(std::move(op)); }
    Suspend await_transform(RoutineHandle other);
    Suspend await_transform(Routine other);

private:
    Suspend AwaitOperation(std::shared_ptr<const AsyncOperation> op)
    {
        if (!op || op->IsDone())
            return {true};
        wait = std::move(op);
        return {};
    }
};

} // namespace engine
