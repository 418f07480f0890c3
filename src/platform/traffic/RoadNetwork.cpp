/*
 * Turns junctions and two-way roads into a packed table of exits and answers lane and pavement
 * queries from it. The exits of junction j lie in exits_ from exitStart_[j] up to exitStart_[j +
 * 1]. Lane positions are computed from the junctions on demand, but the table is not, so rebuild()
 * must run again after junctions or roads change.
 */
#include "platform/traffic/RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Registration.h"

namespace engine {

Handle<RoadNetwork> RoadNetwork::instance;

void RoadNetwork::awake() {
    instance = this;
    rebuild();
}

void RoadNetwork::rebuild() {
    ++revision_;
    const std::size_t n = junctions.size();
    // Counts are stored one place up so that the running sum turns them into starts. Three
    // junctions with roads 0-1 and 1-2 count as {0, 1, 2, 1}, become {0, 1, 3, 4}, and exits_ ends
    // up as {1, 0, 2, 1}.
    exitStart_.assign(n + 1, 0);
    // Both passes over the roads must apply this same test, or the second would write more exits
    // than the first made room for.
    const auto valid = [n](const RoadLink& r) {
        return r.from >= 0 && r.to >= 0 && std::size_t(r.from) < n && std::size_t(r.to) < n && r.from != r.to;
    };
    for (const RoadLink& r : roads)
        if (valid(r)) ++exitStart_[std::size_t(r.from) + 1], ++exitStart_[std::size_t(r.to) + 1];
    for (std::size_t j = 0; j < n; ++j) exitStart_[j + 1] += exitStart_[j];
    exits_.assign(std::size_t(exitStart_[n]), 0);
    // The next free slot of each junction, advanced as its exits are written.
    std::vector<int> fill(exitStart_.begin(), exitStart_.end() - 1);
    for (const RoadLink& r : roads) {
        if (!valid(r)) continue;
        exits_[std::size_t(fill[std::size_t(r.from)]++)] = r.to;
        exits_[std::size_t(fill[std::size_t(r.to)]++)] = r.from;
    }
}

Vec3 RoadNetwork::laneDirection(const LaneRef& lane) const {
    Vec3 d = junctions[std::size_t(lane.to)] - junctions[std::size_t(lane.from)];
    d.y = 0;
    float length = glm::length(d);
    // Junctions at the same place in plan have no direction, so a fixed one avoids dividing by
    // zero.
    return length > 1e-4f ? d / length : kVecForward;
}

Vec3 RoadNetwork::laneOffset(const LaneRef& lane) const {
    const Vec3 d = laneDirection(lane);
    const Vec3 right{d.z, 0, -d.x};
    // Lane 0 lies half a lane right of the centre line and lane 1 one and a half, so opposite
    // directions use opposite sides.
    return right * ((float(lane.lane) + 0.5f) * laneWidth);
}

Vec3 RoadNetwork::laneStart(const LaneRef& lane) const {
    return junctions[std::size_t(lane.from)] + laneOffset(lane) + laneDirection(lane) * junctionRadius;
}

Vec3 RoadNetwork::laneEnd(const LaneRef& lane) const {
    return junctions[std::size_t(lane.to)] + laneOffset(lane) - laneDirection(lane) * junctionRadius;
}

float RoadNetwork::laneLength(const LaneRef& lane) const {
    Vec3 d = junctions[std::size_t(lane.to)] - junctions[std::size_t(lane.from)];
    d.y = 0;
    // Zero when the two junction areas touch or overlap.
    return std::max(0.f, glm::length(d) - 2 * junctionRadius);
}

LaneRef RoadNetwork::nextLane(const LaneRef& lane, std::uint64_t pick) const {
    const int at = lane.to;
    const int onward = exitCount(at) - 1;  // every exit but the way back (streets are two-way)
    if (onward <= 0) return {at, lane.from, lane.lane};
    // With four exits, three lead onward; pick 7 gives 7 % 3 = 1, the second exit that does not
    // lead back. A dead end turns round above.
    int index = int(pick % std::uint64_t(onward));
    for (const int* e = exitsBegin(at); e != exitsEnd(at); ++e) {
        if (*e == lane.from) continue;
        if (index-- == 0) return {at, *e, lane.lane};
    }
    // Reached when several roads join the same two junctions: more than one exit leads back, so
    // fewer lead onward than were counted.
    return {at, lane.from, lane.lane};
}

LaneRef RoadNetwork::nearestLane(Vec3 position, Vec3 forward, float& along) const {
    LaneRef best;
    float bestDistance = std::numeric_limits<float>::max();
    forward = projectOnPlane(forward, kVecUp);
    for (int from = 0; from < junctionCount(); ++from)
        for (const int* e = exitsBegin(from); e != exitsEnd(from); ++e)
            for (int lane = 0; lane < std::max(1, lanesPerDirection); ++lane) {
                const LaneRef ref{from, *e, lane};
                const Vec3 direction = laneDirection(ref);
                // A dot product of 0.5 is 60 degrees, so lanes pointing further off are skipped. A
                // vertical or zero `forward` turns this filter off.
                if (glm::length(forward) > 1e-4f && glm::dot(glm::normalize(forward), direction) < 0.5f) continue;
                const Vec3 start = laneStart(ref);
                const float s = std::clamp(glm::dot(position - start, direction), 0.f, laneLength(ref));
                const float distance = glm::length(projectOnPlane(position - (start + direction * s), kVecUp));
                if (distance < bestDistance) bestDistance = distance, best = ref, along = s;
            }
    // When no lane qualifies this is a default LaneRef, and `along` keeps the caller's value.
    return best;
}

Vec3 RoadNetwork::pavementCorner(int j, int sx, int sz) const {
    return junctions[std::size_t(j)] + Vec3(float(sx) * pavementOffset, 0, float(sz) * pavementOffset);
}

int RoadNetwork::neighbour(int j, int dx, int dz) const {
    const Vec3 from = junctions[std::size_t(j)];
    for (const int* e = exitsBegin(j); e != exitsEnd(j); ++e) {
        const Vec3 d = junctions[std::size_t(*e)] - from;
        // A road counts as lying along an axis when its sideways drift is under a thousandth of
        // its length: below 0.1 over 100.
        const bool alongX = std::abs(d.z) < 1e-3f * std::abs(d.x), alongZ = std::abs(d.x) < 1e-3f * std::abs(d.z);
        if (dx != 0 && alongX && (d.x > 0) == (dx > 0)) return *e;
        if (dz != 0 && alongZ && (d.z > 0) == (dz > 0)) return *e;
    }
    return -1;
}

// Height is ignored, and -1 means there are no junctions.
int RoadNetwork::nearestJunction(Vec3 position) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int j = 0; j < junctionCount(); ++j) {
        const float d = glm::length(projectOnPlane(junctions[std::size_t(j)] - position, kVecUp));
        if (d < bestDistance) bestDistance = d, best = j;
    }
    return best;
}

LaneRef RoadNetwork::laneAt(std::uint64_t pick) const {
    const std::uint64_t directions = std::uint64_t(exits_.size());
    const std::uint64_t lanes = std::uint64_t(std::max(1, lanesPerDirection));
    if (directions == 0) return {};
    // Numbers every lane of every exit. With the starts {0, 1, 3, 4} and two lanes, pick 13 gives
    // 13 % 8 = 5: exit 2, lane 1. Exit 2 lies between starts 1 and 3, so the lane leaves junction
    // 1.
    const std::uint64_t k = pick % (directions * lanes);
    const std::size_t exit = std::size_t(k / lanes);
    int from = 0;
    while (std::size_t(exitStart_[std::size_t(from) + 1]) <= exit) ++from;
    return {from, exits_[exit], int(k % lanes)};
}

RESET_STATICS(RoadNetwork) { RoadNetwork::instance.reset(); }

}  // namespace engine
