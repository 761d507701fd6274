#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace engine {

// Runs routines: starts them (the first step inside Start), resumes each when its wait is over
// (once a frame, in ResumeDue), and stops them by handle, by routine or by name. A routine that
// waits on another resumes in the frame the other ends. A routine whose owner is destroyed stops.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time);
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Starts `routine` and runs its first step before returning. A routine that is empty,
    // finished or already running is not started again and gives an empty handle.
    RoutineHandle Start(Routine routine, std::string name = {}, const Object* owner = nullptr);

    // Stopping does not stop the routines a routine started. Unknown handles and names are ignored.
    void Stop(RoutineHandle handle);
    void Stop(const Routine& routine);
    // Stops every routine of that name (only those of `owner`, when one is given).
    void Stop(std::string_view name, const Object* owner = nullptr);
    void StopAll();

    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const { return m_entries.size(); }

    // Resumes every routine whose wait is over. Routines started during the call wait for the
    // next one.
    void ResumeDue();

private:
    struct Entry {
        std::string name;
        Routine routine;
        const Object* owner = nullptr;
        std::shared_ptr<const Liveness> ownerLiveness;  // empty: no owner
        detail::WaitRequest wait;
        double until = 0.0;           // for the timed waits
        std::uint64_t waitFrame = 0;  // the frame in which the wait began
    };

    using Entries = std::map<std::uint64_t, Entry>;  // by id, which is the start order

    bool IsDue(const Entry& entry) const;
    // Runs one step of the routine and files its next wait, or ends it.
    void Step(std::uint64_t id);
    void Step(Entries::iterator it);
    void Finish(std::uint64_t id);
    void ResumeWaitersOf(std::uint64_t id);

    const Time& m_time;
    Entries m_entries;
    std::uint64_t m_nextId = 0;
    // Counts the routines added and removed, so a pass knows when its place in m_entries may be
    // gone and must be looked up again.
    std::uint64_t m_changes = 0;
};

} // namespace engine
