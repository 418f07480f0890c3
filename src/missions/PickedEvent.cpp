/*
 * Keeps callbacks in an immutable list that is replaced whole on a change. add() and remove() hand
 * an edit to update(), which copies the list, applies the edit and publishes the copy; size()
 * reads whichever list is current.
 */
#include "missions/PickedEvent.h"

#include <algorithm>

PickedEvent::PickedEvent() : subscribers_(std::make_shared<const List>()) {}

template <class Edit>
bool PickedEvent::update(Edit edit) {
    std::shared_ptr<const List> current = subscribers_.load();
    while (true) {
        auto next = std::make_shared<List>(*current);
        if (!edit(*next)) return false;
        // On failure current is reloaded with the newer list and the edit runs again on a fresh
        // copy, so an edit must change nothing but its list.
        if (subscribers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return true;
    }
}

int PickedEvent::add(Picked callback) {
    int token = nextToken_.fetch_add(1);
    update([&](List& list) {
        list.push_back(Subscriber{token, callback});
        return true;
    });
    return token;
}

bool PickedEvent::remove(int token) {
    return update([&](List& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Subscriber& s) { return s.token == token; });
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    });
}

std::size_t PickedEvent::size() const { return subscribers_.load()->size(); }

void PickedEvent::clear() { subscribers_.store(std::make_shared<const List>()); }
