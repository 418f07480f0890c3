/*
 * Keeps components in order, each with the function to call on it, and stores a component's
 * position in the component itself under this list's slot. That index makes a second add a no-op
 * and lets remove blank its entry without searching. A walk skips the blanks, and compact later
 * closes them while keeping the order. Compact must not run during a walk, because it shifts
 * entries under the walker's index.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

// The components that receive one per-frame callback, in the order they went live.
// Removal leaves a hole that is closed when nobody is walking the list.
class DispatchList {
public:
    using Callback = void (*)(Component&);
    explicit DispatchList(int slot) : slot_(slot) {}

    void add(Component& c, Callback fn) {
        if (c.listIndex_[slot_] >= 0) return;
        c.listIndex_[slot_] = static_cast<std::int32_t>(entries_.size());
        entries_.push_back({&c, fn});
    }
    void remove(Component& c) {
        std::int32_t i = c.listIndex_[slot_];
        if (i < 0) return;
        entries_[i].component = nullptr;
        c.listIndex_[slot_] = -1;
        ++holes_;
    }
    template <class Call>
    void run(Call&& call) {
        // The count is fixed up front, so components added during the walk wait for the next one.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copied, since an add from the callback may reallocate the vector.
            Entry e = entries_[i];
            if (e.component) call(*e.component, e.fn);
        }
    }
    void compact() {
        if (holes_ == 0) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].component) continue;
            entries_[out] = entries_[i];
            entries_[out].component->listIndex_[slot_] = static_cast<std::int32_t>(out);
            ++out;
        }
        entries_.resize(out);
        holes_ = 0;
    }
    std::size_t size() const { return entries_.size() - holes_; }

private:
    struct Entry {
        Component* component;
        Callback fn;
    };
    int slot_;
    std::vector<Entry> entries_;
    std::size_t holes_ = 0;
};

}  // namespace engine
