#include "engine/routine/RoutineRunner.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A tiny tolerance so that waits summed from frame times of 1/60 s end in the frame they should.
constexpr double kTimeEpsilon = 1e-9;

} // namespace

Routine::promise_type::Suspend Routine::promise_type::await_transform(RoutineHandle other)
{
    if (!runner || !runner->IsRunning(other))
        return {true};
    wait = other;
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(Routine other)
{
    if (!runner)
        return {true};
    return await_transform(runner->Start(std::move(other), {}, owner));
}

RoutineRunner::RoutineRunner(const Time& time) : m_time(time) {}

RoutineRunner::~RoutineRunner() = default;

RoutineHandle RoutineRunner::Start(Routine routine, std::string name, const Object* owner)
{
    if (!routine.Valid() || routine.Done())
        return {};
    for (const auto& [id, entry] : m_entries)
        if (entry.routine == routine)
            return {};
    const std::uint64_t id = ++m_nextId;
    const auto inserted = m_entries.try_emplace(id).first;
    ++m_changes;
    Entry& entry = inserted->second;
    entry.name = std::move(name);
    entry.routine = std::move(routine);
    entry.owner = owner;
    if (owner)
        entry.ownerLiveness = owner->LivenessToken();
    entry.routine.Promise().runner = this;
    entry.routine.Promise().owner = owner;
    Step(inserted);
    return {id};
}

void RoutineRunner::Stop(RoutineHandle handle)
{
    // A routine stopped during its own step is only forgotten here; Step keeps its frame alive.
    if (m_entries.erase(handle.id) > 0)
        ++m_changes;
}

void RoutineRunner::Stop(const Routine& routine)
{
    for (const auto& [id, entry] : m_entries)
        if (entry.routine == routine) {
            Stop(RoutineHandle{id});
            return;
        }
}

void RoutineRunner::Stop(std::string_view name, const Object* owner)
{
    std::vector<std::uint64_t> named;
    for (const auto& [id, entry] : m_entries)
        if (!entry.name.empty() && entry.name == name && (!owner || entry.owner == owner))
            named.push_back(id);
    for (const std::uint64_t id : named)
        Stop(RoutineHandle{id});
}

void RoutineRunner::StopAll()
{
    std::vector<std::uint64_t> all;
    for (const auto& [id, entry] : m_entries)
        all.push_back(id);
    for (const std::uint64_t id : all)
        Stop(RoutineHandle{id});
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const
{
    return m_entries.contains(handle.id);
}

bool RoutineRunner::IsDue(const Entry& entry) const
{
    return std::visit(
        [&](const auto& wait) -> bool {
            using W = std::decay_t<decltype(wait)>;
            if constexpr (std::is_same_v<W, WaitForNextFrame>)
                return m_time.FrameCount() > entry.waitFrame;
            else if constexpr (std::is_same_v<W, WaitForSeconds>)
                return m_time.GameTime() + kTimeEpsilon >= entry.until;
            else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>)
                return m_time.UnscaledTime() + kTimeEpsilon >= entry.until;
            else if constexpr (std::is_same_v<W, RoutineHandle>)
                return !IsRunning(wait);
            else
                return wait->IsDone();
        },
        entry.wait);
}

void RoutineRunner::ResumeDue()
{
    // Routines started during the pass have higher ids and wait for the next one. Steps may
    // start and stop routines: then the place after the current id is looked up again.
    const std::uint64_t lastId = m_nextId;
    auto it = m_entries.begin();
    while (it != m_entries.end() && it->first <= lastId) {
        const std::uint64_t id = it->first;
        const std::uint64_t changes = m_changes;
        if (it->second.ownerLiveness && !it->second.ownerLiveness->alive)
            Finish(id);
        else if (IsDue(it->second))
            Step(it);
        it = m_changes == changes ? std::next(it) : m_entries.upper_bound(id);
    }
}

void RoutineRunner::Step(std::uint64_t id)
{
    const auto it = m_entries.find(id);
    if (it != m_entries.end())
        Step(it);
}

void RoutineRunner::Step(Entries::iterator it)
{
    const std::uint64_t id = it->first;
    Entry& entry = it->second;
    // The end of an awaited routine resumes its waiters at once, possibly before this frame's
    // pass has seen that the waiter's owner is gone: a destroyed owner runs no further step.
    if (entry.ownerLiveness && !entry.ownerLiveness->alive) {
        Finish(id);
        return;
    }
    const Routine routine = entry.routine;  // keeps the frame alive through a stop during the step
    entry.wait = WaitForNextFrame{};        // a routine that runs waits for nothing
    const std::uint64_t changes = m_changes;
    routine.m_frame->handle.resume();

    if (m_changes != changes) {
        it = m_entries.find(id);
        if (it == m_entries.end())
            return;  // stopped during its step
    }
    auto& promise = routine.Promise();
    if (promise.error) {
        const std::exception_ptr error = std::exchange(promise.error, nullptr);
        const std::string name = it->second.name;
        Finish(id);
        // A failing routine ends; the frame goes on.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error("Routine '{0}' failed in frame {1}: {2}", name, m_time.FrameCount(), e.what());
        } catch (...) {
            Log::Error("Routine '{0}' failed in frame {1}: unknown exception", name, m_time.FrameCount());
        }
        return;
    }
    if (routine.Done()) {
        Finish(id);
        return;
    }
    Entry& waiting = it->second;
    waiting.wait = promise.wait;
    waiting.waitFrame = m_time.FrameCount();
    if (const auto* seconds = std::get_if<WaitForSeconds>(&waiting.wait))
        waiting.until = m_time.GameTime() + seconds->seconds;
    else if (const auto* real = std::get_if<WaitForSecondsRealtime>(&waiting.wait))
        waiting.until = m_time.UnscaledTime() + real->seconds;
}

void RoutineRunner::Finish(std::uint64_t id)
{
    if (m_entries.erase(id) > 0) {
        ++m_changes;
        ResumeWaitersOf(id);
    }
}

void RoutineRunner::ResumeWaitersOf(std::uint64_t id)
{
    std::vector<std::uint64_t> waiters;
    for (const auto& [otherId, entry] : m_entries) {
        const auto* awaited = std::get_if<RoutineHandle>(&entry.wait);
        if (awaited && awaited->id == id)
            waiters.push_back(otherId);
    }
    for (const std::uint64_t waiter : waiters)
        if (m_entries.contains(waiter))
            Step(waiter);
}

} // namespace engine
