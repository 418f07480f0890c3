/*
 * Drives coroutines and named delayed calls from clocks and a frame counter that it reads but
 * never advances. start() runs a routine to its first wait, whose awaiter calls schedule() to file
 * a timer or ticket; resumeDueRoutines() later resumes it if that wait is still current. A child
 * started by startChild() resumes its parent when it completes. Delayed calls have their own pool
 * and run on game time through runDueInvokes().
 */
#pragma once
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/SlotPool.h"

namespace engine {

class Component;

// Runs timed routines and delayed calls. Sleepers wait in timer queues ordered by wake time,
// so a frame only touches the routines that are due.
class RoutineScheduler {
public:
    // The clocks and frame counter are kept by reference, so they must outlive the scheduler.
    RoutineScheduler(const double& gameTime, const double& realTime, const std::uint64_t& frame)
        : gameTime_(gameTime), realTime_(realTime), frame_(frame) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle start(Routine routine, Component* owner);
    // A routine that is running is only marked, and is destroyed once it next suspends or ends.
    // Stopping a parent also stops its child.
    void stop(RoutineHandle handle);
    void stopAllOf(const Component* owner);
    // Ends the routines and delayed calls of an owner that is going away.
    void forget(const Component* owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t routineCount() const { return liveRoutines_; }

    // A negative delay counts as 0, and an interval of 0 or less makes the call run once.
    void invoke(Component* owner, std::string_view name, std::function<void()> call, float delay, float interval);
    // A null name cancels all the owner's calls.
    void cancelInvoke(const Component* owner, const std::string* name);
    bool isInvoking(const Component* owner, const std::string& name) const;

    // A repeat planned for 1.0 with interval 0.5 that runs at 2.2 is next due at 2.5: the times
    // 1.5 and 2.0 are skipped.
    void runDueInvokes();
    void resumeDueRoutines();

    // Called from awaiters.
    void schedule(Routine::Handle handle);
    // Returns whether the parent stays suspended: false when the child finished at once.
    bool startChild(Routine::Handle parent, Routine::Handle child);

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        // For parent and child, 0 means none.
        std::uint32_t parent = 0;
        std::uint32_t child = 0;
        bool running = false;
        bool stopRequested = false;
    };
    struct Timer {
        double wakeAt;
        std::uint64_t sequence;
        std::uint32_t id;
        std::uint32_t generation;
        // Equal wake times fall back to the sequence, so the wait filed first runs first.
        bool operator>(const Timer& o) const { return wakeAt != o.wakeAt ? wakeAt > o.wakeAt : sequence > o.sequence; }
    };
    using TimerQueue = std::priority_queue<Timer, std::vector<Timer>, std::greater<Timer>>;
    struct Ticket {
        std::uint32_t id;
        std::uint32_t generation;
        std::uint64_t sequence = 0;
        std::uint64_t frame = 0;  // when it began waiting: a wait never ends in the frame it began
    };
    struct Call {
        Component* owner = nullptr;
        std::string name;
        std::function<void()> call;
        float interval = -1;
    };

    std::uint32_t allocate(Routine::Handle handle, Component* owner);
    void resume(std::uint32_t id);
    void finish(std::uint32_t id);
    bool valid(std::uint32_t id, std::uint32_t generation) const { return entries_.holds(id, generation); }
    // Resuming zeroes waitSequence and a new wait takes a higher number, so a ticket left from an
    // earlier wait no longer matches and is dropped.
    bool waiting(const Ticket& t) const {
        return valid(t.id, t.generation) && !entries_[t.id].running &&
               entries_[t.id].handle.promise().waitSequence == t.sequence;
    }
    void collectDue(TimerQueue& queue, double now, std::vector<Ticket>& out);
    void releaseCall(std::uint32_t id);

    const double& gameTime_;
    const double& realTime_;
    const std::uint64_t& frame_;
    SlotPool<Entry> entries_;
    std::unordered_map<const Component*, std::vector<std::uint32_t>> byOwner_;
    std::size_t liveRoutines_ = 0;
    TimerQueue gameTimers_, realTimers_, callTimers_;
    std::vector<Ticket> nextFrame_, until_, untilScratch_;
    std::uint64_t sequence_ = 0;
    SlotPool<Call> calls_;
    std::unordered_map<const Component*, std::vector<std::uint32_t>> callsByOwner_;
    std::vector<Ticket> scratch_, waitingFrame_;
    std::vector<Timer> dueCalls_;
};

}  // namespace engine
