/*
 * Splits the entries at a cursor into those read and those pending. Only consume moves it; the
 * other searches look ahead or back from it.
 */
#include "app/EntryStream.h"

#include <algorithm>

namespace citygame {

bool EntryStream::matches(std::size_t index, std::string_view name) const {
    const auto& names = entries_[index].names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<std::size_t> EntryStream::findPending(std::string_view name) const {
    for (std::size_t i = cursor_; i < entries_.size(); ++i)
        if (matches(i, name)) return i;
    return std::nullopt;
}

std::optional<std::size_t> EntryStream::consume(std::string_view name) {
    auto found = findPending(name);
    // Moves past skipped entries too: from cursor 0, a match at 2 sets it to 3, and entries 0 and
    // 1 count as read.
    if (found) cursor_ = *found + 1;
    return found;
}

std::optional<std::size_t> EntryStream::findRead(std::string_view name) const {
    for (std::size_t i = std::min(cursor_, entries_.size()); i-- > 0;)
        if (matches(i, name)) return i;
    return std::nullopt;
}

std::string EntryStream::describePending(std::size_t limit) const {
    const std::size_t pending = entries_.size() - std::min(cursor_, entries_.size());
    if (pending == 0) return "nothing";
    std::string out;
    // With 10 entries, cursor 4 and limit 3, first is 7: the text opens with "3 earlier, then "
    // and lists entries 7 to 9.
    std::size_t first = entries_.size() - std::min(pending, limit);
    if (first > cursor_) out = std::to_string(first - cursor_) + " earlier, then ";
    for (std::size_t i = first; i < entries_.size(); ++i) {
        if (i > first) out += ", ";
        out += entries_[i].shown + " (frame " + std::to_string(entries_[i].frame) + ")";
    }
    return out;
}

}  // namespace citygame
