#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class NavMeshAgent;
class RoadNetwork;
}  // namespace engine

// A civilian walking the pavements: from the junction corner nearest to where it stands, it walks on its
// navigation agent to a neighbouring corner (along the street, or across it at the crossing), and on again,
// choosing at random, pausing up to `pauseSeconds` at each corner.
class PavementWalker : public engine::Component {
public:
    float pauseSeconds = 2;

    void start();

    // The corner it is at or walking to: the junction and the side of each street (-1 or 1).
    int junction() const { return junction_; }

    // Walkers started since the statics were reset: each takes the next stream of the random source.
    static std::uint64_t walkersStarted_;

private:
    engine::Routine walk();
    // Picks the next corner from the one it is at; false when none can be reached.
    bool chooseNext(const engine::RoadNetwork& roads);
    std::uint64_t nextRandom();

    engine::Handle<engine::NavMeshAgent> agent_;
    int junction_ = -1, sx_ = 1, sz_ = 1;
    std::uint64_t random_ = 0;
};
