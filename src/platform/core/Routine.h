#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for.
enum class WaitKind : std::uint8_t { None, GameSeconds, RealSeconds, Until, NextFrame, Child };

struct RoutinePromise;

// A timed routine: a C++20 coroutine that the frame loop resumes when what it waits for has come.
//   Routine Blink() { while (true) { lamp.setActive(!lamp.activeSelf()); co_await WaitForSeconds(0.5f); } }
//   startRoutine(Blink());
class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child and resumes the caller when it has finished.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<RoutinePromise> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;
    std::function<bool()> condition;
    std::uint32_t routineId = 0;  // the scheduler's slot, 0 while not scheduled
    std::uint32_t routineGeneration = 0;
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t waitSequence = 0;  // which scheduled wait may resume it

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { throw; }
};

// Identifies a started routine; stale handles are ignored.
struct RoutineHandle {
    std::uint32_t id = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time (frozen while the game-time scale is 0).
inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
// Waits this many seconds of real time, whatever the game-time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
// Waits until the condition holds, tested once a frame.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return {WaitKind::Until, 0, [c = std::move(condition)] { return !c(); }};
}
// Waits for the next frame.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }

}  // namespace engine
