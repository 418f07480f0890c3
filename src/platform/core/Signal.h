#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// A list of listeners to one event: the log's lines, analytics events, the ad and sound records, a
// widget's event, a phase of the frame. add() returns an id for remove(); ids are never reused.
// emit() calls, in the order added, the listeners present when it starts; one added meanwhile waits for
// the next emit, one removed meanwhile is not called. A listener may emit again, add or remove listeners.
// Listeners keep their place in memory while they run, and a steady list allocates nothing to emit.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    // A copied list starts with no listeners of its own.
    Signal(const Signal& other) : nextId_(other.nextId_) {}
    Signal& operator=(const Signal& other) {
        if (this != &other) {
            clear();
            nextId_ = std::max(nextId_, other.nextId_);  // an id handed out before never matches a new listener
        }
        return *this;
    }

    // 0, and nothing added, for an empty listener.
    int add(Listener listener) {
        if (!listener) return 0;
        slots_.push_back({nextId_, std::move(listener)});
        ++live_;
        return nextId_++;
    }
    void remove(int id) {
        for (Slot& slot : slots_)
            if (slot.id == id && id != 0) {
                slot.id = 0;
                --live_;
                if (emitting_ == 0) compact();
                return;
            }
    }
    void clear() {
        for (Slot& slot : slots_) slot.id = 0;
        live_ = 0;
        if (emitting_ == 0) compact();
    }
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    void emit(Args... args) {
        forEach([&](Listener& listener) { listener(args...); });
    }
    // Calls call(listener) for each listener emit() would call: the caller decides how to run one (for
    // example, catching what it throws).
    template <class Call>
    void forEach(Call&& call) {
        Emitting guard(*this);
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (slots_[i].id != 0) call(slots_[i].listener);
    }

private:
    struct Slot {
        int id;
        Listener listener;
    };
    struct Emitting {
        Signal& signal;
        explicit Emitting(Signal& s) : signal(s) { ++signal.emitting_; }
        ~Emitting() {
            if (--signal.emitting_ == 0 && signal.live_ != signal.slots_.size()) signal.compact();
        }
    };
    void compact() {
        std::erase_if(slots_, [](const Slot& slot) { return slot.id == 0; });
    }

    std::deque<Slot> slots_;  // a deque keeps a running listener in place while others are added
    std::size_t live_ = 0;
    int nextId_ = 1;
    int emitting_ = 0;
};

}  // namespace engine
