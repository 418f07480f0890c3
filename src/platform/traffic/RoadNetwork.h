#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"

namespace engine {

// A street between two junctions of a road network, by their indices; traffic drives it both ways.
struct RoadLink {
    int from = 0;
    int to = 0;
};

// One lane of a street, driven from junction `from` to junction `to`: lane 0 is the inner lane, right of the
// centre line, lane 1 the next one out, and so on.
struct LaneRef {
    int from = -1;
    int to = -1;
    int lane = 0;
    bool valid() const { return from >= 0 && to >= 0; }
};

// Where a lane lies, worked out once: its start and end, its flat unit direction and its length.
struct LaneGeometry {
    Vec3 start{0.f}, end{0.f}, direction{0, 0, 1};
    float length = 0;
};

// The streets of the city as traffic sees them: junctions joined by straight two-way streets, with
// `lanesPerDirection` lanes of `laneWidth` each way; traffic keeps to the right. A lane runs from the edge of
// one junction (`junctionRadius` from its centre) to the edge of the next.
class RoadNetwork : public Component {
public:
    static Handle<RoadNetwork> instance;

    std::vector<Vec3> junctions;
    std::vector<RoadLink> roads;
    int lanesPerDirection = 2;
    float laneWidth = 3.5f;
    float junctionRadius = 10.f;
    // People walk the pavements: lines this far from the streets' centre lines, meeting at each junction's
    // corners. Corners and walking along a street assume streets that run along x or z.
    float pavementOffset = 8.5f;

    void awake();

    // Works out the junctions' exits; awake does it, code that changes the streets calls it again.
    void rebuild();
    // Goes up at each rebuild: what was worked out from the streets before is to be worked out again.
    std::uint64_t revision() const { return revision_; }

    int junctionCount() const { return int(junctions.size()); }
    // The junctions one street away from junction j.
    const int* exitsBegin(int j) const { return exits_.data() + exitStart_[std::size_t(j)]; }
    const int* exitsEnd(int j) const { return exits_.data() + exitStart_[std::size_t(j) + 1]; }
    int exitCount(int j) const { return int(exitsEnd(j) - exitsBegin(j)); }

    // Where a lane starts and ends, its flat unit direction and its length.
    Vec3 laneStart(const LaneRef& lane) const;
    Vec3 laneEnd(const LaneRef& lane) const;
    Vec3 laneDirection(const LaneRef& lane) const;
    float laneLength(const LaneRef& lane) const;
    LaneGeometry laneGeometry(const LaneRef& lane) const {
        return {laneStart(lane), laneEnd(lane), laneDirection(lane), laneLength(lane)};
    }
    // The lane after `lane` at its end junction: exit number `pick` (mod the exits that do not go back),
    // the same lane number; back along the same street only at a dead end.
    LaneRef nextLane(const LaneRef& lane, std::uint64_t pick) const;
    // The lane nearest to `position` that runs within 60 degrees of `forward`, and how far along it the
    // position lies; an invalid lane when the network has none.
    LaneRef nearestLane(Vec3 position, Vec3 forward, float& along) const;
    // Corner (sx, sz) of junction j, sx and sz each -1 or 1: the pavement corner on that side of both streets.
    Vec3 pavementCorner(int j, int sx, int sz) const;
    // The junction one street from j in the direction (dx, dz) (one of them 0, the other -1 or 1); -1 if none.
    int neighbour(int j, int dx, int dz) const;
    // The junction nearest to a point.
    int nearestJunction(Vec3 position) const;

    // Lane number `pick` of all lanes of the network (mod their number).
    LaneRef laneAt(std::uint64_t pick) const;

private:
    Vec3 laneOffset(const LaneRef& lane) const;

    std::uint64_t revision_ = 0;
    std::vector<int> exitStart_{0};
    std::vector<int> exits_;
};

}  // namespace engine
