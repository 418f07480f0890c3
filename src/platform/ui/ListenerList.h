#pragma once
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

// The listeners of a widget's event (a button's click, a toggle's change...). Persistent listeners are the
// bindings a scene file makes; run-time listeners are those the game adds. invoke() calls the persistent ones
// first, then the run-time ones, each in the order added; a listener that throws is logged and the others still
// run. removeAllListeners() removes the run-time listeners only. A copy of the list (a copied widget) keeps the
// persistent listeners and none of the run-time ones.
template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList& other) : persistent_(other.persistent_), nextId_(other.nextId_) {}
    ListenerList& operator=(const ListenerList& other) {
        persistent_ = other.persistent_;
        runtime_.clear();
        nextId_ = other.nextId_;
        return *this;
    }

    // Returns an id for removeListener.
    int addListener(Listener listener) { return add(runtime_, std::move(listener)); }
    int addPersistent(Listener listener) { return add(persistent_, std::move(listener)); }
    void removeListener(int id) {
        std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
        std::erase_if(persistent_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { runtime_.clear(); }

    void invoke(Args... args) const {
        // Listeners may add or remove listeners: the ones present when the event fires are called.
        std::vector<Entry> calls = persistent_;
        calls.insert(calls.end(), runtime_.begin(), runtime_.end());
        for (const Entry& e : calls) {
            try {
                e.call(args...);
            } catch (const std::exception& ex) {
                Log::error(std::string("Exception in a listener: ") + ex.what());
            }
        }
    }

    std::size_t count() const { return persistent_.size() + runtime_.size(); }
    std::size_t persistentCount() const { return persistent_.size(); }

private:
    struct Entry {
        int id;
        Listener call;
    };
    int add(std::vector<Entry>& list, Listener listener) {
        if (!listener) return 0;
        list.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }

    std::vector<Entry> persistent_;
    std::vector<Entry> runtime_;
    int nextId_ = 1;
};

}  // namespace engine
