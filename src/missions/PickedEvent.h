#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The parameterless callback of a picked mission.
using Picked = std::function<void()>;

// A subscriber list for Picked callbacks. Adding and removing swap in a new list with compare-and-swap,
// so they may be called from any thread; nothing in the game raises the event.
class PickedEvent {
public:
    PickedEvent();

    // Returns the token that removes the subscriber again.
    int add(Picked callback);
    // Removes the subscriber of that token; false when there is none.
    bool remove(int token);
    std::size_t size() const;
    void clear();

private:
    struct Subscriber {
        int token;
        Picked callback;
    };
    using List = std::vector<Subscriber>;

    template <class Edit>
    bool update(Edit edit);

    std::atomic<std::shared_ptr<const List>> subscribers_;
    std::atomic<int> nextToken_{1};
};
