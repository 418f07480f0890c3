#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace citygame {

// Something the game wrote during a run that a scenario can expect: a log line, an analytics event or a
// sound. An entry matches a name when one of its names (a sound has its kind and its clip) equals it.
struct StreamEntry {
    std::vector<std::string> names;
    std::string shown;  // how it reads in messages
    std::uint64_t frame = 0;
};

// The entries of one kind in the order written, and how far expectations have read them. `expect` takes
// the first match after the previous match and reads on from there, so each entry is matched once and in
// order; `expect no` looks over the same span without moving.
class EntryStream {
public:
    void add(StreamEntry entry) { entries_.push_back(std::move(entry)); }

    // The index of the first entry from the cursor that matches; consume() also moves the cursor past it.
    std::optional<std::size_t> consume(std::string_view name);
    std::optional<std::size_t> findPending(std::string_view name) const;
    // The last match among the entries already read past, for "it came earlier" hints.
    std::optional<std::size_t> findRead(std::string_view name) const;
    // The unread entries, the last `limit` of them, as "a, b, c" (or "nothing").
    std::string describePending(std::size_t limit) const;

    const StreamEntry& at(std::size_t index) const { return entries_.at(index); }
    std::size_t size() const { return entries_.size(); }
    std::size_t cursor() const { return cursor_; }

private:
    bool matches(std::size_t index, std::string_view name) const;

    std::vector<StreamEntry> entries_;
    std::size_t cursor_ = 0;
};

}  // namespace citygame
