#pragma once
#include <exception>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Signal.h"

namespace engine {

// The listeners of a widget's event (a button's click, a toggle's change...): a Signal whose persistent
// listeners are the bindings a scene file makes and whose others are those the game adds. invoke() calls the
// persistent ones first, then the run-time ones, each in the order added, every one that was there when the
// event fired; a listener that throws is logged and the others still run. removeAllListeners() removes the
// run-time listeners only. A copy of the list (a copied widget) keeps the persistent listeners and none of
// the run-time ones.
template <class... Args>
class ListenerList {
public:
    using Listener = typename Signal<Args...>::Listener;

    // Returns an id for removeListener.
    int addListener(Listener listener) { return signal_.add(std::move(listener)); }
    int addPersistent(Listener listener) { return signal_.addPersistent(std::move(listener)); }
    void removeListener(int id) { signal_.remove(id); }
    void removeAllListeners() { signal_.removeRunTime(); }

    void invoke(Args... args) {
        signal_.forEach([&](Listener& listener) {
            try {
                listener(args...);
            } catch (const std::exception& ex) {
                Log::error(std::string("Exception in a listener: ") + ex.what());
            }
        });
    }

    std::size_t count() const { return signal_.size(); }
    std::size_t persistentCount() const { return signal_.persistentSize(); }

private:
    Signal<Args...> signal_{Signal<Args...>::Removal::AfterRunningEmits};
};

}  // namespace engine
