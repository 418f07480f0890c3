#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    RoutinePromise& p = h.promise();
    p.wait = kind;
    p.wakeAt = amount;
    p.condition = std::move(condition);
    p.scheduler->schedule(Routine::Handle::from_promise(p));
}

bool Routine::await_suspend(std::coroutine_handle<RoutinePromise> parent) {
    Routine::Handle child = release();
    if (!child) return false;
    return parent.promise().scheduler->startChild(Routine::Handle::from_promise(parent.promise()), child);
}

RoutineScheduler::~RoutineScheduler() {
    entries_.forEachUsed([](std::uint32_t, Entry& e) {
        if (e.handle) e.handle.destroy();
    });
}

std::uint32_t RoutineScheduler::allocate(Routine::Handle handle, Component* owner) {
    const std::uint32_t id = entries_.acquire();
    Entry& e = entries_[id];
    e.handle = handle;
    e.owner = owner;
    e.parent = e.child = 0;
    e.running = e.stopRequested = false;
    handle.promise().scheduler = this;
    handle.promise().routineId = id;
    handle.promise().routineGeneration = entries_.generation(id);
    byOwner_[owner].push_back(id);
    ++liveRoutines_;
    return id;
}

RoutineHandle RoutineScheduler::start(Routine routine, Component* owner) {
    Routine::Handle handle = routine.release();
    if (!handle) return {};
    std::uint32_t id = allocate(handle, owner);
    RoutineHandle result{id, entries_.generation(id)};
    resume(id);
    return valid(result.id, result.generation) ? result : RoutineHandle{};
}

bool RoutineScheduler::startChild(Routine::Handle parent, Routine::Handle child) {
    std::uint32_t parentId = parent.promise().routineId;
    if (entries_[parentId].stopRequested) {  // stopped while running: it ends at this wait, the child never runs
        child.destroy();
        return true;
    }
    std::uint32_t id = allocate(child, entries_[parentId].owner);
    std::uint32_t generation = entries_.generation(id);
    entries_[id].parent = parentId;
    entries_[parentId].child = id;
    parent.promise().wait = WaitKind::None;
    resume(id);
    if (entries_[parentId].stopRequested) return true;  // the child ended the parent's run: it suspends for good
    if (!valid(id, generation)) return false;           // finished at once: the parent goes straight on
    parent.promise().wait = WaitKind::Child;
    parent.promise().waitSequence = ++sequence_;
    return true;
}

void RoutineScheduler::schedule(Routine::Handle handle) {
    RoutinePromise& p = handle.promise();
    p.waitSequence = ++sequence_;
    Ticket t{p.routineId, p.routineGeneration, p.waitSequence, frame_};
    // Time stands still within a frame, so only waits of no length could end in the frame they began.
    WaitKind kind = p.wait;
    if ((kind == WaitKind::GameSeconds || kind == WaitKind::RealSeconds) && !(p.wakeAt > 0)) kind = WaitKind::NextFrame;
    switch (kind) {
        case WaitKind::GameSeconds:
            gameTimers_.push(Timer{gameTime_ + p.wakeAt, t.sequence, t.id, t.generation});
            break;
        case WaitKind::RealSeconds:
            realTimers_.push(Timer{realTime_ + p.wakeAt, t.sequence, t.id, t.generation});
            break;
        case WaitKind::Until:
            until_.push_back(t);
            break;
        case WaitKind::NextFrame:
            nextFrame_.push_back(t);
            break;
        default:
            break;
    }
}

void RoutineScheduler::resume(std::uint32_t id) {
    Entry& e = entries_[id];
    Routine::Handle handle = e.handle;
    handle.promise().wait = WaitKind::None;
    handle.promise().condition = nullptr;
    handle.promise().waitSequence = 0;
    e.running = true;
    try {
        handle.resume();
    } catch (const std::exception& ex) {
        Log::error(std::string("Exception in routine: ") + ex.what());
    } catch (...) {
        Log::error("Exception in routine");
    }
    Entry& after = entries_[id];  // entries_ may have grown
    after.running = false;
    if (after.stopRequested || handle.done()) finish(id);
}

void RoutineScheduler::finish(std::uint32_t id) {
    if (!entries_.used(id)) return;
    Entry& e = entries_[id];
    bool completed = e.handle.done() && !e.stopRequested;
    std::uint32_t parent = e.parent;
    std::uint32_t child = e.child;
    e.handle.destroy();
    e.handle = {};
    // The owner's list stays, empty, for its next routine: only forget() lets go of it.
    if (auto owned = byOwner_.find(e.owner); owned != byOwner_.end()) std::erase(owned->second, id);
    entries_.release(id);
    --liveRoutines_;
    if (child && entries_.used(child) && entries_[child].parent == id) stop({child, entries_.generation(child)});
    if (parent && entries_.used(parent) && entries_[parent].child == id) {
        entries_[parent].child = 0;
        if (completed && entries_[parent].handle.promise().wait == WaitKind::Child) resume(parent);
    }
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (!valid(handle.id, handle.generation)) return;
    Entry& e = entries_[handle.id];
    if (e.running) {
        e.stopRequested = true;
        return;
    }
    e.stopRequested = true;
    finish(handle.id);
}

void RoutineScheduler::stopAllOf(const Component* owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    std::vector<std::uint32_t> ids = it->second;
    for (std::uint32_t id : ids)
        if (entries_.used(id)) stop({id, entries_.generation(id)});
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const { return valid(handle.id, handle.generation); }

void RoutineScheduler::collectDue(TimerQueue& queue, double now, std::vector<Ticket>& out) {
    while (!queue.empty() && queue.top().wakeAt <= now) {
        out.push_back({queue.top().id, queue.top().generation, queue.top().sequence});
        queue.pop();
    }
}

void RoutineScheduler::resumeDueRoutines() {
    // Everything due is gathered first, so a routine that waits again resumes in a later frame.
    scratch_.clear();
    collectDue(gameTimers_, gameTime_, scratch_);
    collectDue(realTimers_, realTime_, scratch_);
    waitingFrame_.clear();
    for (const Ticket& t : nextFrame_) (t.frame < frame_ ? scratch_ : waitingFrame_).push_back(t);
    nextFrame_.swap(waitingFrame_);
    // The waiting list and its scratch swap places each frame, so a steady wait allocates nothing.
    std::vector<Ticket> conditions;
    conditions.swap(untilScratch_);
    conditions.clear();
    conditions.swap(until_);
    std::vector<Ticket> due;
    due.swap(scratch_);
    for (Ticket t : due)
        if (waiting(t)) resume(t.id);
    for (Ticket t : conditions) {
        if (!waiting(t)) continue;
        auto& promise = entries_[t.id].handle.promise();
        bool ready = false;
        entries_[t.id].running = true;  // a condition that stops its own routine must not free it mid-test
        try {
            ready = !promise.condition || promise.condition();
        } catch (const std::exception& ex) {
            Log::error(std::string("Exception in routine condition: ") + ex.what());
            entries_[t.id].stopRequested = true;
        } catch (...) {
            Log::error("Exception in routine condition");
            entries_[t.id].stopRequested = true;
        }
        entries_[t.id].running = false;
        if (entries_[t.id].stopRequested) {
            finish(t.id);
            continue;
        }
        if (ready) resume(t.id);
        else until_.push_back(t);
    }
    untilScratch_.swap(conditions);
    scratch_.swap(due);
}

void RoutineScheduler::forget(const Component* owner) {
    stopAllOf(owner);
    cancelInvoke(owner, nullptr);
    byOwner_.erase(owner);
    callsByOwner_.erase(owner);
}

void RoutineScheduler::invoke(Component* owner, std::string_view name, std::function<void()> call, float delay,
                              float interval) {
    const std::uint32_t id = calls_.acquire();
    Call& c = calls_[id];
    c.owner = owner;
    c.name.assign(name);  // into the slot's own storage, kept from its last call
    c.call = std::move(call);
    c.interval = interval;
    callsByOwner_[owner].push_back(id);
    callTimers_.push(Timer{gameTime_ + std::max(0.f, delay), sequence_++, id, calls_.generation(id)});
}

void RoutineScheduler::releaseCall(std::uint32_t id) {
    Call& c = calls_[id];
    // The owner's list stays, empty, for its next call (a call that arms itself again allocates nothing): only
    // forget() lets go of it.
    if (auto owned = callsByOwner_.find(c.owner); owned != callsByOwner_.end()) std::erase(owned->second, id);
    c.call = nullptr;
    calls_.release(id);
}

void RoutineScheduler::cancelInvoke(const Component* owner, const std::string* name) {
    auto it = callsByOwner_.find(owner);
    if (it == callsByOwner_.end()) return;
    // From the back: releasing a call takes only its own id out of the list.
    std::vector<std::uint32_t>& owned = it->second;
    for (std::size_t i = owned.size(); i-- > 0;)
        if (!name || calls_[owned[i]].name == *name) releaseCall(owned[i]);
}

bool RoutineScheduler::isInvoking(const Component* owner, const std::string& name) const {
    auto it = callsByOwner_.find(owner);
    if (it == callsByOwner_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](std::uint32_t id) { return calls_[id].name == name; });
}

void RoutineScheduler::runDueInvokes() {
    // Gathered first, so a call made or re-armed now runs in a later frame.
    std::vector<Timer> due;
    due.swap(dueCalls_);
    while (!callTimers_.empty() && callTimers_.top().wakeAt <= gameTime_) {
        due.push_back(callTimers_.top());
        callTimers_.pop();
    }
    for (const Timer& t : due) {
        if (!calls_.holds(t.id, t.generation)) continue;
        Call& c = calls_[t.id];
        std::function<void()> call;
        if (c.interval > 0) {
            call = c.call;  // a copy: the call may cancel itself
            // The next time follows the planned one, so the rate holds whatever the frame length;
            // times a long frame passed over entirely are skipped, not made up.
            double next = t.wakeAt + c.interval;
            if (next <= gameTime_) next += std::floor((gameTime_ - next) / c.interval + 1) * c.interval;
            callTimers_.push(Timer{next, sequence_++, t.id, t.generation});
        } else {
            call = std::move(c.call);
            releaseCall(t.id);
        }
        try {
            call();
        } catch (const std::exception& ex) {
            Log::error(std::string("Exception in delayed call: ") + ex.what());
        } catch (...) {
            Log::error("Exception in delayed call");
        }
    }
    due.clear();
    dueCalls_.swap(due);
}

}  // namespace engine
