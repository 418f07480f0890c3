#include "platform/physics/Broadphase.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

constexpr float kCellLimit = float(1 << 27);  // finest cells beyond this are clamped (2e9 units at 16 per cell)

inline std::int32_t cellOf(float v, float inverseSize) {
    const float f = std::min(std::max(v * inverseSize, -kCellLimit), kCellLimit);
    const auto i = static_cast<std::int32_t>(f);
    return i - (f < static_cast<float>(i));  // floor
}

constexpr std::int32_t kExactCells = 1 << 22;  // cell numbers floats hold exactly, with room to spare

// Whether scaled coordinates lo and hi still fall into the cells first and first + wide of the finest level: the
// same as cellOf(lo) == first and cellOf(hi) == first + wide, without the rounding.
inline bool stillIn(float lo, float hi, std::int32_t first, std::int32_t wide) {
    const float a = static_cast<float>(first), b = static_cast<float>(first + wide);
    return (lo >= a) & (lo < a + 1.f) & (hi >= b) & (hi < b + 1.f);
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
    if (method == Method::BruteForce)
        bruteForce(boxes, kinds, out);
    else
        grid(boxes, kinds, staticRevision, out);
}

void Broadphase::bruteForce(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds,
                            std::vector<Pair>& out) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        if (kinds[i] == kSkipped) continue;
        for (std::uint32_t j = i + 1; j < n; ++j)
            if (kinds[j] != kSkipped && !(kinds[i] == kStatic && kinds[j] == kStatic) &&
                boxes[i].intersects(boxes[j]))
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
    for (std::size_t k = 0; k < statics_.size(); ++k) staticBoxes_[k] = boxes[statics_[k].item];
    staticIndex_.build(statics_);
    staticLevels_.tally();
    std::stable_sort(finerStatics_.begin(), finerStatics_.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return levelOf_[a] < levelOf_[b]; });
}

// Only the items whose cells changed since the last call leave the sorted list and come back in their new cells:
// the list is copied in stretches between the few places where an entry leaves or comes in.
void Broadphase::enterMoving(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds) {
    const auto n = static_cast<std::uint32_t>(boxes.size());
    const float inverse = inverseCellSize();
    if (cellSize != movingCellSize_) {
        placed_.clear();
        moving_.clear();
        movingCellSize_ = cellSize;
    }
    const auto all = static_cast<std::uint32_t>(std::max<std::size_t>(n, placed_.size()));
    placed_.resize(all);
    fresh_.clear();
    leaving_.clear();
    movingItems_.clear();
    movingHuge_.clear();
    movingLevels_.clear();
    for (std::uint32_t i = 0; i < all; ++i) {
        Footprint now;
        Footprint& was = placed_[i];
        if (i < n && kinds[i] == kMoving) {
            const Bounds& box = boxes[i];
            // Most boxes stay in the finest cells they were in: then nothing about them changes here.
            if (was.entered && was.level == 0 && std::abs(was.x0) < kExactCells && std::abs(was.z0) < kExactCells &&
                stillIn(box.min.x * inverse, box.max.x * inverse, was.x0, was.wideX) &&
                stillIn(box.min.z * inverse, box.max.z * inverse, was.z0, was.wideZ)) {
                levelOf_[i] = 0;
                movingItems_.push_back(i);
                ++movingLevels_.count[0];
                continue;
            }
            now = footprintOf(box, inverse);
            levelOf_[i] = now.level;
            if (now.level == kHuge) {
                movingHuge_.push_back(i);
            } else {
                movingItems_.push_back(i);
                ++movingLevels_.count[now.level];
            }
        }
        if (now == was) continue;
        if (was.entered && was.level != kHuge) appendEntries(i, was, leaving_);
        if (now.entered && now.level != kHuge) appendEntries(i, now, fresh_);
        was = now;
    }
    placed_.resize(n);
    movingLevels_.tally();
    if (leaving_.empty() && fresh_.empty()) return;

    std::sort(leaving_.begin(), leaving_.end());
    std::sort(fresh_.begin(), fresh_.end());
    merged_.clear();
    auto kept = moving_.cbegin();
    auto leaving = leaving_.cbegin();
    auto coming = fresh_.cbegin();
    while (leaving != leaving_.cend() || coming != fresh_.cend()) {
        const bool leaves = coming == fresh_.cend() || (leaving != leaving_.cend() && *leaving < *coming);
        const Entry& at = leaves ? *leaving++ : *coming++;
        // Galloping search: the places are spread over the list, each a little after the last.
        std::size_t reach = 1;
        const auto left = static_cast<std::size_t>(moving_.cend() - kept);
        while (reach < left && kept[reach] < at) reach *= 2;
        const auto to = std::lower_bound(kept + reach / 2, kept + std::min(reach, left), at);
        merged_.insert(merged_.end(), kept, to);
        kept = to;
        if (!leaves)
            merged_.push_back(at);
        else if (kept != moving_.cend() && !(at < *kept))
            ++kept;  // the entry that leaves
    }
    merged_.insert(merged_.end(), kept, moving_.cend());
    moving_.swap(merged_);
}

// ---------------------------------------------------------------- finding pairs

void Broadphase::grid(std::span<const Bounds> boxes, std::span<const std::uint8_t> kinds,
                      std::uint64_t staticRevision, std::vector<Pair>& out) {
    levelOf_.resize(boxes.size());
    if (!staticsBuilt_ || staticRevision != staticRevision_ || cellSize != staticCellSize_) {
        enterStatics(boxes, kinds);
        staticsBuilt_ = true;
        staticRevision_ = staticRevision;
        staticCellSize_ = cellSize;
    }
    enterMoving(boxes, kinds);
    movingBoxes_.resize(moving_.size());
    for (std::size_t k = 0; k < moving_.size(); ++k) movingBoxes_[k] = boxes[moving_[k].item];
    pairsInSharedCells(out);
    pairsAcrossLevels(boxes, out);
    pairsWithHuge(boxes, kinds, out);
}

// Two boxes of one level that share cells meet in each; only the cell that is the lowest of either box in x and
// of either box in z (the low corner of their overlap) takes the pair.
void Broadphase::pairsInSharedCells(std::vector<Pair>& out) const {
    // Written without branches on the outcome of each test: most tests fail, in no pattern a predictor can learn.
    const auto takes = [](const Entry& p, const Entry& q) { return (p.lowX | q.lowX) & (p.lowZ | q.lowZ); };
    const auto overlap = [](const Bounds& a, const Bounds& b) {
        return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.z <= b.max.z) & (b.min.z <= a.max.z) &
               (a.min.y <= b.max.y) & (b.min.y <= a.max.y);
    };
    const std::size_t movingCount = moving_.size(), staticCount = statics_.size();
    std::size_t found = out.size();
    // One run of moving entries of a cell at a time, with the run of static entries of the same cell.
    for (std::size_t a = 0, b = 0; a < movingCount;) {
        const std::uint64_t cell = moving_[a].cell;
        std::size_t aEnd = a + 1;
        while (aEnd < movingCount && moving_[aEnd].cell == cell) ++aEnd;
        while (b < staticCount && statics_[b].cell < cell) ++b;
        std::size_t bEnd = b;
        while (bEnd < staticCount && statics_[bEnd].cell == cell) ++bEnd;
        const std::size_t most = (aEnd - a) * (aEnd - a - 1) / 2 + (aEnd - a) * (bEnd - b);
        if (out.size() < found + most) out.resize(std::max(out.size() * 2, found + most));
        for (std::size_t p = a; p < aEnd; ++p) {
            const Entry& e = moving_[p];
            const Bounds& box = movingBoxes_[p];
            for (std::size_t q = p + 1; q < aEnd; ++q) {
                out[found] = {e.item, moving_[q].item};
                found += takes(e, moving_[q]) & overlap(box, movingBoxes_[q]);
            }
            for (std::size_t q = b; q < bEnd; ++q) {
                out[found] = {e.item, statics_[q].item};
                found += takes(e, statics_[q]) & overlap(box, staticBoxes_[q]);
            }
        }
        a = aEnd;
        b = bEnd;
    }
    out.resize(found);
}

// Each box against the coarser levels of the other items: a moving box against coarser moving and static ones,
// a static box against coarser moving ones.
void Broadphase::pairsAcrossLevels(std::span<const Bounds> boxes, std::vector<Pair>& out) {
    if (movingLevels_.usedCount == 0) return;
    const std::uint32_t finest = movingLevels_.used[0];
    const std::uint32_t coarsest = movingLevels_.used[movingLevels_.usedCount - 1];
    const bool staticsAbove = staticLevels_.usedCount > 0 && staticLevels_.used[staticLevels_.usedCount - 1] > finest;
    const bool staticsBelow = !finerStatics_.empty() && levelOf_[finerStatics_.front()] < coarsest;
    const bool movingAcross = movingLevels_.usedCount > 1 || staticsBelow;
    if (movingAcross) movingIndex_.build(moving_);
    if (movingAcross || staticsAbove)
        for (const std::uint32_t i : movingItems_) {
            const std::uint32_t level = levelOf_[i];
            for (std::uint32_t u = 0; u < movingLevels_.usedCount; ++u)
                if (movingLevels_.used[u] > level) query(movingIndex_, movingLevels_.used[u], i, boxes, out);
            for (std::uint32_t u = 0; u < staticLevels_.usedCount; ++u)
                if (staticLevels_.used[u] > level) query(staticIndex_, staticLevels_.used[u], i, boxes, out);
        }
    if (staticsBelow)
        for (const std::uint32_t s : finerStatics_) {
            if (levelOf_[s] >= coarsest) break;
            for (std::uint32_t u = 0; u < movingLevels_.usedCount; ++u)
                if (movingLevels_.used[u] > levelOf_[s]) query(movingIndex_, movingLevels_.used[u], s, boxes, out);
        }
}

// The shared cell must be the low corner of the overlap, as within a level; the finer box's cells, shifted to
// the coarser level m, are where it is looked for.
void Broadphase::query(const CellIndex& index, std::uint32_t m, std::uint32_t item, std::span<const Bounds> boxes,
                       std::vector<Pair>& out) const {
    const Cells c = finestCells(boxes[item], inverseCellSize());
    const std::int32_t x0 = c.x0 >> m, x1 = c.x1 >> m, z0 = c.z0 >> m, z1 = c.z1 >> m;
    const Bounds& box = boxes[item];
    for (std::int32_t x = x0; x <= x1; ++x)
        for (std::int32_t z = z0; z <= z1; ++z) {
            const std::uint64_t cell = cellKey(x, z, m);
            const std::uint32_t bucket = index.bucketOf(cell);
            for (std::uint32_t k = index.bucketStart[bucket]; k < index.bucketStart[bucket + 1]; ++k) {
                const Entry& q = index.entries[k];
                if (q.cell != cell || !(x == x0 || q.lowX) || !(z == z0 || q.lowZ)) continue;
                if (box.intersects(boxes[q.item])) out.push_back({item, q.item});
            }
        }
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
