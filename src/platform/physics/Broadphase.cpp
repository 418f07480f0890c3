#include "platform/physics/Broadphase.h"

#include <algorithm>
#include <bit>
#if defined(__SSE__)
#include <xmmintrin.h>
#define BROADPHASE_SSE 1
#endif

namespace engine {

namespace {

constexpr float kCellLimit = float(1 << 27);  // finest cells beyond this are clamped (2e9 units at 16 per cell)

inline std::int32_t cellOf(float v, float inverseSize) {
    const float f = std::min(std::max(v * inverseSize, -kCellLimit), kCellLimit);
    const auto i = static_cast<std::int32_t>(f);
    return i - (f < static_cast<float>(i));  // floor
}

// The first place from `from` on where value is not less, found by galloping: in a walk over a sorted list, the
// places looked for are spread over the list, each a little after the last.
template <class It, class T, class Less>
It gallop(It from, It end, const T& value, Less less) {
    std::size_t reach = 1;
    const auto left = static_cast<std::size_t>(end - from);
    while (reach < left && less(from[reach], value)) reach *= 2;
    return std::lower_bound(from + reach / 2, from + std::min(reach, left), value, less);
}

}  // namespace

Broadphase::PackedBox Broadphase::PackedBox::low(const Bounds& b) {
    return {{b.min.x, b.min.y, b.min.z, 0.f, -b.max.x, -b.max.y, -b.max.z, 0.f}};
}

Broadphase::PackedBox Broadphase::PackedBox::reach(const Bounds& b) {
    return {{b.max.x, b.max.y, b.max.z, 0.f, -b.min.x, -b.min.y, -b.min.z, 0.f}};
}

namespace {

// Whether the box given as low overlaps the one given as reach (see PackedBox): 1 or 0.
inline int overlaps(const float* low, const float* reach) {
#if BROADPHASE_SSE
    const __m128 in0 = _mm_cmple_ps(_mm_load_ps(low), _mm_load_ps(reach));
    const __m128 in1 = _mm_cmple_ps(_mm_load_ps(low + 4), _mm_load_ps(reach + 4));
    return _mm_movemask_ps(_mm_and_ps(in0, in1)) == 15;
#else
    int all = 1;
    for (int lane = 0; lane < 8; ++lane) all &= low[lane] <= reach[lane];
    return all;
#endif
}

// The same for two boxes given as low: a box's reach is its low with the halves swapped and negated.
inline int overlapsLow(const float* low, const float* otherLow) {
#if BROADPHASE_SSE
    const __m128 sign = _mm_set1_ps(-0.f);
    const __m128 in0 = _mm_cmple_ps(_mm_load_ps(low), _mm_xor_ps(_mm_load_ps(otherLow + 4), sign));
    const __m128 in1 = _mm_cmple_ps(_mm_load_ps(low + 4), _mm_xor_ps(_mm_load_ps(otherLow), sign));
    return _mm_movemask_ps(_mm_and_ps(in0, in1)) == 15;
#else
    const float reach[8] = {-otherLow[4], -otherLow[5], -otherLow[6], -otherLow[7],
                            -otherLow[0], -otherLow[1], -otherLow[2], -otherLow[3]};
    return overlaps(low, reach);
#endif
}

// Resizes, leaving room to spare when the list outgrows what it holds: resizing a short list past its capacity
// would otherwise allocate exactly what is asked, and again at every new high.
template <class T>
void resizeWithRoom(std::vector<T>& list, std::size_t size) {
    if (size > list.capacity()) list.reserve(std::max<std::size_t>(size + size / 2, 64));
    list.resize(size);
}

}  // namespace

std::uint64_t Broadphase::cellKey(std::int32_t x, std::int32_t z, std::uint32_t level) {
    const auto ux = static_cast<std::uint64_t>(x + (1 << 28));  // 29 bits each, then 5 for the level
    const auto uz = static_cast<std::uint64_t>(z + (1 << 28));
    return ux << 34 | uz << 5 | level;
}

void Broadphase::findPairs(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds,
                           std::uint64_t staticRevision, std::vector<Pair>& out) {
    out.clear();
    if (method == Method::BruteForce) bruteForce(boxes, kinds, out);
    else grid(boxes, kinds, staticRevision, out);
}

void Broadphase::bruteForce(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds,
                            std::vector<Pair>& out) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        if (kinds[i] == kSkipped) continue;
        for (std::uint32_t j = i + 1; j < n; ++j)
            if (kinds[j] != kSkipped && !(kinds[i] == kStatic && kinds[j] == kStatic) && boxes[i].intersects(boxes[j]))
                out.push_back({i, j});
    }
}

// ---------------------------------------------------------------- entering boxes

void Broadphase::Levels::tally() {
    usedCount = 0;
    for (std::uint32_t l = 0; l < kLevels; ++l)
        if (count[l]) used[usedCount++] = l;
}

void Broadphase::CellIndex::build(std::span<const Entry> from) {
    std::uint32_t buckets = 16;
    shift = 60;
    while (buckets < from.size()) buckets <<= 1, --shift;
    bucketStart.assign(buckets + 1, 0);
    for (const Entry& e : from) ++bucketStart[bucketOf(e.cell) + 1];
    for (std::uint32_t b = 0; b < buckets; ++b) bucketStart[b + 1] += bucketStart[b];
    entries.resize(from.size());
    std::vector<std::uint32_t>& cursor = bucketStart;  // advanced while scattering, then restored
    for (const Entry& e : from) entries[cursor[bucketOf(e.cell)]++] = e;
    for (std::uint32_t b = buckets; b > 0; --b) cursor[b] = cursor[b - 1];
    cursor[0] = 0;
}

inline Broadphase::Cells Broadphase::finestCells(const Bounds& b, float inverse) {
    return {cellOf(b.min.x, inverse), cellOf(b.min.z, inverse), cellOf(b.max.x, inverse), cellOf(b.max.z, inverse)};
}

inline Broadphase::Footprint Broadphase::footprintOf(const Bounds& b, float inverse) {
    const Cells c = finestCells(b, inverse);
    std::uint32_t level = 0;
    while (level + 1 < kLevels && ((c.x1 >> level) - (c.x0 >> level) > 1 || (c.z1 >> level) - (c.z0 >> level) > 1))
        ++level;
    Footprint f;
    f.x0 = c.x0 >> level;
    f.z0 = c.z0 >> level;
    const std::int32_t wideX = (c.x1 >> level) - f.x0, wideZ = (c.z1 >> level) - f.z0;
    f.level = wideX > 1 || wideZ > 1 ? kHuge : static_cast<std::uint8_t>(level);
    f.wideX = static_cast<std::uint8_t>(wideX > 0);
    f.wideZ = static_cast<std::uint8_t>(wideZ > 0);
    f.entered = true;
    return f;
}

void Broadphase::appendEntries(std::uint32_t item, const Footprint& f, std::vector<Entry>& out) {
    for (std::int32_t x = f.x0; x <= f.x0 + f.wideX; ++x)
        for (std::int32_t z = f.z0; z <= f.z0 + f.wideZ; ++z)
            out.push_back({cellKey(x, z, f.level), item, x == f.x0, z == f.z0});
}

void Broadphase::enterStatics(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    const float inverse = inverseCellSize();
    statics_.clear();
    staticHuge_.clear();
    finerStatics_.clear();
    staticLevels_.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        if (kinds[i] != kStatic) continue;
        const Footprint f = footprintOf(boxes[i], inverse);
        levelOf_[i] = f.level;
        if (f.level == kHuge) {
            staticHuge_.push_back(i);
            continue;
        }
        appendEntries(i, f, statics_);
        ++staticLevels_.count[f.level];
        finerStatics_.push_back(i);
    }
    std::sort(statics_.begin(), statics_.end());
    staticBoxes_.resize(statics_.size());
    staticRuns_.clear();
    for (std::size_t k = 0; k < statics_.size(); ++k) {
        staticBoxes_[k] = PackedBox::reach(boxes[statics_[k].item]);
        const auto at = static_cast<std::uint32_t>(k);
        if (staticRuns_.empty() || staticRuns_.back().cell != statics_[k].cell)
            staticRuns_.push_back({statics_[k].cell, at, at});
        ++staticRuns_.back().end;
    }
    staticIndex_.build(statics_);
    staticLevels_.tally();
    std::stable_sort(finerStatics_.begin(), finerStatics_.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return levelOf_[a] < levelOf_[b]; });
    staticLevelStart_[0] = 0;
    for (std::uint32_t l = 0; l < kLevels; ++l)
        staticLevelStart_[l + 1] = staticLevelStart_[l] + staticLevels_.count[l];
}

// A moving box still inside its loose box keeps its cells and its pairs. One that left it (or is new, or every
// box when the static boxes changed) is loosened again; only when that moves it into other cells does it leave
// the sorted list and come back.
void Broadphase::enterMoving(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds, bool everyBox) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    const float inverse = inverseCellSize();
    const float margin = slack > 0.f ? slack : 0.f;
    if (cellSize != movingCellSize_ || margin != movingSlack_) {
        placed_.clear();
        moving_.clear();
        loosePairCount_ = 0;
        movingCellSize_ = cellSize;
        movingSlack_ = margin;
    }
    const auto all = static_cast<std::uint32_t>(std::max<std::size_t>(n, placed_.size()));
    ++calls_;
    placed_.resize(all);
    loose_.resize(all);
    lastEntered_.resize(all);
    entered_.assign(all, kKept);
    enteredCount_ = movedCount_ = 0;
    fresh_.clear();
    queries_.clear();
    reentered_.clear();
    movingHuge_.clear();
    movingLevels_.clear();
    for (std::uint32_t i = 0; i < all; ++i) {
        Footprint& was = placed_[i];
        const bool moving = i < n && kinds[i] == kMoving;
        if (moving && !everyBox && was.entered && was.level != kHuge) {
            const Bounds& box = boxes[i];
            const float* loose = loose_[i].lanes;
            if ((loose[0] <= box.min.x) & (loose[1] <= box.min.y) & (loose[2] <= box.min.z) & (loose[4] <= -box.max.x) &
                (loose[5] <= -box.max.y) & (loose[6] <= -box.max.z)) {
                levelOf_[i] = was.level;
                ++movingLevels_.count[was.level];
                continue;
            }
        }
        if (!moving && !was.entered) continue;
        entered_[i] = kEnteredAgain;  // its pairs are found anew, or it left
        ++enteredCount_;
        Footprint now;
        if (moving) {
            const Bounds loosened = loosen(boxes[i], i, margin);
            loose_[i] = PackedBox::low(loosened);
            now = footprintOf(loosened, inverse);
            levelOf_[i] = now.level;
            if (now.level == kHuge) {
                movingHuge_.push_back(i);
            } else {
                ++movingLevels_.count[now.level];
                reentered_.push_back(i);
            }
        }
        if (now == was) continue;
        entered_[i] = kMovedCells;
        ++movedCount_;
        if (now.entered && now.level != kHuge) appendEntries(i, now, fresh_);
        was = now;
    }
    placed_.resize(n);
    loose_.resize(n);
    lastEntered_.resize(n);
    movingLevels_.tally();
    mergeMoving();
}

// The box widened by the margin, and stretched ahead along the way it moved since it was last entered, so that
// a box moving steadily stays in its loose box for about kLookAhead calls. The stretch is bounded: a box that
// jumped far is not stretched across the city.
Bounds Broadphase::loosen(const Bounds& box, std::uint32_t item, float margin) {
    Bounds loose = box.expanded(margin);
    LastEntered& last = lastEntered_[item];
    if (last.call != 0 && last.call < calls_) {
        const Vec3 ahead = (box.min - last.min) * (float(kLookAhead) / float(calls_ - last.call));
        const float most = margin * float(kLookAhead);
        for (int axis = 0; axis < 3; ++axis) {
            const float reach = std::clamp(ahead[axis], -most, most);  // NaN compares false: no stretch
            if (reach > 0.f) loose.max[axis] += reach;
            if (reach < 0.f) loose.min[axis] += reach;
        }
    }
    last = {box.min, calls_};
    return loose;
}

// The sorted list rebuilt in one pass: the entries of the items that moved cells (or left) drop out, their new
// entries come in, and the places of the entries of the items entered again are noted for finding their pairs.
void Broadphase::mergeMoving() {
    if (movedCount_ == 0) {  // the list stays as it is; only the places of the boxes entered again are needed
        queries_.clear();
        if (enteredCount_ == 0) return;
        for (std::size_t k = 0; k < moving_.size(); ++k)
            if (entered_[moving_[k].item] != kKept) queries_.push_back(static_cast<std::uint32_t>(k));
        return;
    }
    std::sort(fresh_.begin(), fresh_.end());
    resizeWithRoom(merged_, moving_.size() + fresh_.size());
    resizeWithRoom(queries_, merged_.size());
    std::size_t count = 0, queried = 0;
    auto coming = fresh_.cbegin();
    for (const Entry& e : moving_) {
        for (; coming != fresh_.cend() && *coming < e; ++coming) {
            queries_[queried++] = static_cast<std::uint32_t>(count);
            merged_[count++] = *coming;
        }
        const std::uint8_t entered = entered_[e.item];
        queries_[queried] = static_cast<std::uint32_t>(count);
        queried += entered == kEnteredAgain;
        merged_[count] = e;
        count += entered != kMovedCells;
    }
    for (; coming != fresh_.cend(); ++coming) {
        queries_[queried++] = static_cast<std::uint32_t>(count);
        merged_[count++] = *coming;
    }
    merged_.resize(count);
    queries_.resize(queried);
    moving_.swap(merged_);
}

// ---------------------------------------------------------------- finding pairs

void Broadphase::grid(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds, std::uint64_t staticRevision,
                      std::vector<Pair>& out) {
    levelOf_.resize(boxes.size());
    // Room for a few pairs an item, made as the items come: a city whose traffic bunches up at its junctions reaches
    // new highs of pairs long after it started, and each would grow the lists in the middle of play.
    const std::size_t room = kPairRoomPerItem * boxes.size();
    if (loosePairs_.size() < room) loosePairs_.resize(room);
    if (out.capacity() < room) out.reserve(room);
    bool staticsChanged = false;
    if (!staticsBuilt_ || staticRevision != staticRevision_ || cellSize != staticCellSize_) {
        enterStatics(boxes, kinds);
        staticsBuilt_ = true;
        staticRevision_ = staticRevision;
        staticCellSize_ = cellSize;
        staticsChanged = true;
    }
    enterMoving(boxes, kinds, staticsChanged);
    pairsOfLooseBoxes(boxes, out);
    pairsWithHuge(boxes, kinds, out);
}

// The kept pairs of loose boxes of one level and those of the boxes entered again; reported where the boxes
// themselves overlap.
void Broadphase::pairsOfLooseBoxes(std::span<const Bounds> boxes, std::vector<Pair>& out) {
    std::size_t kept = enteredCount_ == 0 ? loosePairCount_ : 0;  // with no box entered again, all are kept
    for (std::size_t k = kept; k < loosePairCount_; ++k) {
        const Pair p = loosePairs_[k];
        loosePairs_[kept] = p;
        kept += !(entered_[p.a] | entered_[p.b]);
    }
    loosePairCount_ = kept;
    findLoosePairs();
    findLoosePairsAcrossLevels(boxes);
    // Written without branches on the outcome of each test: many tests fail, in no pattern a predictor can learn.
    std::size_t found = out.size();
    resizeWithRoom(out, found + loosePairCount_);
    constexpr std::size_t kAhead = 16;  // the boxes of a later pair, asked for while this one is tested
    for (std::size_t k = 0; k < loosePairCount_; ++k) {
        if (k + kAhead < loosePairCount_) {
            __builtin_prefetch(&boxes[loosePairs_[k + kAhead].a]);
            __builtin_prefetch(&boxes[loosePairs_[k + kAhead].b]);
        }
        const Pair p = loosePairs_[k];
        const Bounds& a = boxes[p.a];
        const Bounds& b = boxes[p.b];
        out[found] = p;
        found += (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.z <= b.max.z) & (b.min.z <= a.max.z) &
                 (a.min.y <= b.max.y) & (b.min.y <= a.max.y);
    }
    out.resize(found);
}

// The loose pairs of the items entered again: each of their cells against the moving and static entries of the
// same cell. Two boxes sharing cells meet in each; only the cell that is the lowest of either box in x and of
// either box in z (the low corner of their overlap) takes the pair, and of two items entered again the lower
// one reports it.
void Broadphase::findLoosePairs() {
    const auto takes = [](const Entry& p, const Entry& q) { return (p.lowX | q.lowX) & (p.lowZ | q.lowZ); };
    const auto byCell = [](const auto& item, std::uint64_t cell) { return item.cell < cell; };
    // loosePairs_ only grows: its first loosePairCount_ items are the pairs, the rest room to write into.
    std::size_t found = loosePairCount_;
    auto runAt = staticRuns_.cbegin();
    for (std::size_t k = 0; k < queries_.size();) {
        // The queries of one cell, and the run of moving entries they are part of.
        const std::uint64_t cell = moving_[queries_[k]].cell;
        std::size_t kEnd = k + 1;
        while (kEnd < queries_.size() && moving_[queries_[kEnd]].cell == cell) ++kEnd;
        auto movingAt = moving_.cbegin() + queries_[k];
        while (movingAt != moving_.cbegin() && movingAt[-1].cell == cell) --movingAt;
        auto movingEnd = moving_.cbegin() + queries_[kEnd - 1] + 1;
        while (movingEnd != moving_.cend() && movingEnd->cell == cell) ++movingEnd;
        runAt = gallop(runAt, staticRuns_.cend(), cell, byCell);
        const bool statics = runAt != staticRuns_.cend() && runAt->cell == cell;
        const std::size_t b = statics ? runAt->begin : 0, bEnd = statics ? runAt->end : 0;
        const auto others = static_cast<std::size_t>(movingEnd - movingAt) + (bEnd - b);
        if (loosePairs_.size() < found + (kEnd - k) * others)
            loosePairs_.resize(std::max(loosePairs_.size() * 2, found + (kEnd - k) * others));
        for (std::size_t q = k; q < kEnd; ++q) {
            const Entry& e = moving_[queries_[q]];
            const std::uint32_t i = e.item;
            const float* low = loose_[i].lanes;
            for (auto m = movingAt; m != movingEnd; ++m) {
                const std::uint32_t j = m->item;
                const int reports = (j != i) & !((entered_[j] != kKept) & (j < i));
                loosePairs_[found] = {i, j};
                found += reports & takes(e, *m) & overlapsLow(low, loose_[j].lanes);
            }
            for (std::size_t s = b; s < bEnd; ++s) {
                loosePairs_[found] = {i, statics_[s].item};
                found += takes(e, statics_[s]) & overlaps(low, staticBoxes_[s].lanes);
            }
        }
        k = kEnd;
    }
    loosePairCount_ = found;
}

// Calls fn(x, z, cell, x0, z0) for each cell of level m that the finest cells c cover, (x0, z0) the lowest.
template <class Fn>
void Broadphase::forEachInCells(const Cells& c, std::uint32_t m, Fn&& fn) {
    const std::int32_t x0 = c.x0 >> m, x1 = c.x1 >> m, z0 = c.z0 >> m, z1 = c.z1 >> m;
    for (std::int32_t x = x0; x <= x1; ++x)
        for (std::int32_t z = z0; z <= z1; ++z) fn(x, z, cellKey(x, z, m), x0, z0);
}

// The loose pairs of the items entered again with the boxes of the other levels, static and moving, found in the
// cells the item's loose box covers on each such level and kept like those of one level. A moving box meets a
// static one only from its own side, and of two moving boxes entered again the finer one reports the pair: a box
// that stays in its loose box queries no level at all. Where a level is looked at through more cells than it has
// boxes (a large box over a fine level), its boxes are gone through instead.
void Broadphase::findLoosePairsAcrossLevels(std::span<const Bounds> boxes) {
    std::uint32_t levels = 0;  // a bit for each level any box is on
    for (std::uint32_t u = 0; u < staticLevels_.usedCount; ++u) levels |= 1u << staticLevels_.used[u];
    for (std::uint32_t u = 0; u < movingLevels_.usedCount; ++u) levels |= 1u << movingLevels_.used[u];
    if (std::popcount(levels) <= 1) return;
    const float inverse = inverseCellSize();
    movingByLevelBuilt_ = false;
    std::size_t found = loosePairCount_;
    const auto keep = [&](std::uint32_t i, std::uint32_t j) {
        if (found == loosePairs_.size()) loosePairs_.resize(std::max<std::size_t>(64, loosePairs_.size() * 2));
        loosePairs_[found++] = {i, j};
    };
    for (const std::uint32_t i : reentered_) {
        const std::uint32_t level = levelOf_[i];
        if ((levels & ~(1u << level)) == 0) continue;
        const float* low = loose_[i].lanes;
        const Bounds loose{{low[0], low[1], low[2]}, {-low[4], -low[5], -low[6]}};
        const Cells c = finestCells(loose, inverse);
        const auto cellsOn = [&c](std::uint32_t m) {
            return std::uint64_t((c.x1 >> m) - (c.x0 >> m) + 1) * std::uint64_t((c.z1 >> m) - (c.z0 >> m) + 1);
        };
        for (std::uint32_t u = 0; u < staticLevels_.usedCount; ++u) {
            const std::uint32_t m = staticLevels_.used[u];
            if (m == level) continue;
            if (cellsOn(m) > staticLevels_.count[m]) {
                for (std::uint32_t k = staticLevelStart_[m]; k < staticLevelStart_[m + 1]; ++k)
                    if (loose.intersects(boxes[finerStatics_[k]])) keep(i, finerStatics_[k]);
                continue;
            }
            forEachInCells(c, m,
                           [&](std::int32_t x, std::int32_t z, std::uint64_t cell, std::int32_t x0, std::int32_t z0) {
                               const std::uint32_t bucket = staticIndex_.bucketOf(cell);
                               for (std::uint32_t k = staticIndex_.bucketStart[bucket];
                                    k < staticIndex_.bucketStart[bucket + 1]; ++k) {
                                   const Entry& q = staticIndex_.entries[k];
                                   if (q.cell != cell || !(x == x0 || q.lowX) || !(z == z0 || q.lowZ)) continue;
                                   if (loose.intersects(boxes[q.item])) keep(i, q.item);
                               }
                           });
        }
        for (std::uint32_t u = 0; u < movingLevels_.usedCount; ++u) {
            const std::uint32_t m = movingLevels_.used[u];
            if (m == level) continue;
            const bool finer = m < level;  // both entered again: the finer one reports it
            const auto meets = [&](std::uint32_t j) {
                if (finer && entered_[j] != kKept) return;
                if (overlapsLow(low, loose_[j].lanes)) keep(i, j);
            };
            if (cellsOn(m) > movingLevels_.count[m]) {
                if (!movingByLevelBuilt_) listMovingByLevel();
                for (std::uint32_t k = movingLevelStart_[m]; k < movingLevelStart_[m + 1]; ++k)
                    meets(movingByLevel_[k]);
                continue;
            }
            forEachInCells(
                c, m, [&](std::int32_t x, std::int32_t z, std::uint64_t cell, std::int32_t x0, std::int32_t z0) {
                    auto q = std::lower_bound(moving_.cbegin(), moving_.cend(), cell,
                                              [](const Entry& e, std::uint64_t key) { return e.cell < key; });
                    for (; q != moving_.cend() && q->cell == cell; ++q)
                        if ((x == x0 || q->lowX) && (z == z0 || q->lowZ)) meets(q->item);
                });
        }
    }
    loosePairCount_ = found;
}

// The moving items of each level (counting sort), for going through a level's boxes.
void Broadphase::listMovingByLevel() {
    movingLevelStart_.fill(0);
    for (const Entry& e : moving_)
        if (e.lowX && e.lowZ) ++movingLevelStart_[levelOf_[e.item] + 1];
    for (std::uint32_t l = 0; l < kLevels; ++l) movingLevelStart_[l + 1] += movingLevelStart_[l];
    movingByLevel_.resize(movingLevelStart_[kLevels]);
    std::array<std::uint32_t, kLevels + 1> cursor = movingLevelStart_;
    for (const Entry& e : moving_)
        if (e.lowX && e.lowZ) movingByLevel_[cursor[levelOf_[e.item]]++] = e.item;
    movingByLevelBuilt_ = true;
}

// Boxes too large for any level, tested against every box they may pair with.
void Broadphase::pairsWithHuge(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds,
                               std::vector<Pair>& out) const {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    for (const std::uint32_t i : movingHuge_)
        for (std::uint32_t j = 0; j < n; ++j) {
            if (j == i || kinds[j] == kSkipped) continue;
            if (kinds[j] == kMoving && levelOf_[j] == kHuge && j < i) continue;  // the lower one reports it
            if (boxes[i].intersects(boxes[j])) out.push_back({i, j});
        }
    for (const std::uint32_t i : staticHuge_)
        for (std::uint32_t j = 0; j < n; ++j) {
            if (kinds[j] != kMoving || levelOf_[j] == kHuge) continue;  // a huge moving box reports it
            if (boxes[i].intersects(boxes[j])) out.push_back({i, j});
        }
}

}  // namespace engine
