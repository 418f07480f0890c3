#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <utility>

namespace engine {

// A list of listeners to one event: the log's lines, analytics events, the ad and sound records, a
// widget's event, a phase of the frame. add() returns an id for remove(); ids are never reused.
// emit() calls the listeners present when it starts: the persistent ones first (the bindings a scene file
// makes), then the others, each in the order added. One added meanwhile waits for the next emit. One removed
// meanwhile is not called, unless the signal was made with Removal::AfterRunningEmits: then the emits already
// running still call it (a widget's event calls every listener it had when it fired). A listener may emit
// again, add or remove listeners. Listeners keep their place in memory while they run, and a steady list
// allocates nothing to emit.
// A copy holds the persistent listeners, under their ids, and none of the others.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    enum class Removal { AtOnce, AfterRunningEmits };

    Signal() = default;
    explicit Signal(Removal removal) : removal_(removal) {}
    Signal(const Signal& other) : nextId_(other.nextId_), removal_(other.removal_) { copyPersistent(other); }
    Signal& operator=(const Signal& other) {
        if (this != &other) {
            clear();
            copyPersistent(other);
            nextId_ = std::max(nextId_, other.nextId_);  // an id handed out before never matches a new listener
        }
        return *this;
    }

    // 0, and nothing added, for an empty listener.
    int add(Listener listener) { return add(std::move(listener), false); }
    int addPersistent(Listener listener) { return add(std::move(listener), true); }
    void remove(int id) {
        if (id == 0) return;
        for (Slot& slot : slots_)
            if (slot.id == id) {
                drop(slot);
                if (emitting_ == 0) compact();
                return;
            }
    }
    // Removes every listener but the persistent ones.
    void removeRunTime() { dropWhere(false); }
    void clear() { dropWhere(true); }
    std::size_t size() const { return live_; }
    std::size_t persistentSize() const { return persistent_; }
    bool empty() const { return live_ == 0; }

    void emit(Args... args) {
        forEach([&](Listener& listener) { listener(args...); });
    }
    // Calls call(listener) for each listener emit() would call: the caller decides how to run one (for
    // example, catching what it throws).
    template <class Call>
    void forEach(Call&& call) {
        Emitting guard(*this);
        const std::uint64_t serial = ++emits_;
        const std::size_t count = slots_.size();
        const auto pass = [&](bool persistent) {
            for (std::size_t i = 0; i < count; ++i) {
                Slot& slot = slots_[i];
                if (slot.persistent == persistent && slot.calledUntil >= serial) call(slot.listener);
            }
        };
        if (persistent_ != 0) pass(true);
        pass(false);
    }

private:
    static constexpr std::uint64_t always = std::numeric_limits<std::uint64_t>::max();
    struct Slot {
        int id;  // 0 once removed
        bool persistent;
        std::uint64_t calledUntil;  // the last emit that calls it: `always` while it is in the list
        Listener listener;
    };
    struct Emitting {
        Signal& signal;
        explicit Emitting(Signal& s) : signal(s) { ++signal.emitting_; }
        ~Emitting() {
            if (--signal.emitting_ == 0 && signal.live_ != signal.slots_.size()) signal.compact();
        }
    };

    int add(Listener listener, bool persistent) {
        if (!listener) return 0;
        slots_.push_back({nextId_, persistent, always, std::move(listener)});
        ++live_;
        if (persistent) ++persistent_;
        return nextId_++;
    }
    void drop(Slot& slot) {
        slot.id = 0;
        slot.calledUntil = removal_ == Removal::AfterRunningEmits && emitting_ != 0 ? emits_ : 0;
        --live_;
        if (slot.persistent) --persistent_;
    }
    void dropWhere(bool persistentToo) {
        for (Slot& slot : slots_)
            if (slot.id != 0 && (persistentToo || !slot.persistent)) drop(slot);
        if (emitting_ == 0) compact();
    }
    void copyPersistent(const Signal& other) {
        for (const Slot& slot : other.slots_)
            if (slot.id != 0 && slot.persistent) {
                slots_.push_back({slot.id, true, always, slot.listener});
                ++live_;
                ++persistent_;
            }
    }
    void compact() {
        std::erase_if(slots_, [](const Slot& slot) { return slot.id == 0; });
    }

    std::deque<Slot> slots_;  // a deque keeps a running listener in place while others are added
    std::size_t live_ = 0;
    std::size_t persistent_ = 0;
    int nextId_ = 1;
    int emitting_ = 0;
    std::uint64_t emits_ = 0;  // emits started so far
    Removal removal_ = Removal::AtOnce;
};

}  // namespace engine
