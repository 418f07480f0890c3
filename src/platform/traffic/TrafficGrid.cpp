/*
 * Groups the added items by bucket with a counting sort, so that each bucket's items lie in one
 * unbroken run for queries to sweep.
 */
#include "platform/traffic/TrafficGrid.h"

#include <algorithm>

namespace engine {

void TrafficGrid::build() {
    // Kept a power of two so that mask_ can wrap bucket numbers; 100 items give 256 buckets.
    std::uint32_t buckets = 64;
    while (buckets < 2 * items_.size()) buckets *= 2;
    mask_ = buckets - 1;
    largestHalf_ = 0;
    for (const Item& item : items_) largestHalf_ = std::max({largestHalf_, item.halfX, item.halfZ});
    start_.assign(buckets + 1, 0);
    bucketOf_.resize(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        bucketOf_[i] = bucket(cellOf(items_[i].x), cellOf(items_[i].z));
        ++start_[bucketOf_[i] + 1];
    }
    // Running sums turn counts into starts: counts 2, 0, 3 become 0, 2, 2, 5.
    for (std::uint32_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
    fill_.assign(start_.begin(), start_.end() - 1);
    sorted_.resize(items_.size());
    middles_.resize(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const std::uint32_t to = fill_[bucketOf_[i]]++;
        sorted_[to] = items_[i];
        middles_[to] = {items_[i].x, items_[i].z};
    }
}

}  // namespace engine
