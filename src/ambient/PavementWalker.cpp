/*
 * Walks a figure endlessly from one junction corner to another. start finds the nearest corner and
 * launches the walk routine, which sends the agent to the corner, waits out the walking time,
 * pauses, and has chooseNext pick the next one. The corner is held as junction_ with sx_ and sz_,
 * the sides of its centre along x and z. Each walker draws its choices and pauses from its own
 * random state.
 */
#include "ambient/PavementWalker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/RoadNetwork.h"

void PavementWalker::start() {
    agent_ = gameObject().getComponent<engine::NavMeshAgent>();
    const engine::RoadNetwork* roads = engine::RoadNetwork::instance.get();
    // Leaving before the count below means that a figure unable to walk uses up no stream number.
    if (!agent_.get() || !roads || roads->junctionCount() == 0) return;
    random_ = engine::Random::streamSeed(0x77616c6b00000000ull + walkersStarted_++);  // each walker its own stream
    const engine::Vec3 at = transform().position();
    junction_ = roads->nearestJunction(at);
    const engine::Vec3 centre = roads->junctions[std::size_t(junction_)];
    // A walker at x = 95 by a junction centred at x = 100 gets sx_ = -1; standing exactly on the
    // centre line counts as 1.
    sx_ = at.x < centre.x ? -1 : 1;
    sz_ = at.z < centre.z ? -1 : 1;
    startRoutine(walk());
}

std::uint64_t PavementWalker::nextRandom() {
    // SplitMix64: the state advances by a fixed odd step and the shifts and multiplications mix a
    // copy of it, so the state itself must not be overwritten with the result.
    std::uint64_t z = (random_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

bool PavementWalker::chooseNext(const engine::RoadNetwork& roads) {
    // Four ways on from a corner: along either street to the next junction, or across either street.
    for (int tries = 0; tries < 8; ++tries) {
        switch (nextRandom() % 4) {
            case 0:
                if (int next = roads.neighbour(junction_, sx_, 0); next >= 0) {
                    // The side flips because the walker arrives at the near side of the next
                    // junction: leaving the +x side of one at x = 0, it reaches the -x side of one
                    // at x = 100.
                    junction_ = next, sx_ = -sx_;
                    return true;
                }
                break;
            case 1:
                if (int next = roads.neighbour(junction_, 0, sz_); next >= 0) {
                    junction_ = next, sz_ = -sz_;
                    return true;
                }
                break;
            case 2:
                sx_ = -sx_;  // across the street that runs along z
                return true;
            default:
                sz_ = -sz_;  // across the street that runs along x
                return true;
        }
    }
    // Crossing always succeeds, so this needs eight draws in a row that each hit a street with no
    // neighbour; walk then ends for good.
    return false;
}

engine::Routine PavementWalker::walk() {
    while (true) {
        const engine::RoadNetwork* roads = engine::RoadNetwork::instance.get();
        engine::NavMeshAgent* agent = agent_.get();
        // Looked up again on each round, so the walk ends quietly if the roads or the agent have
        // gone.
        if (!roads || !agent || junction_ >= roads->junctionCount()) co_return;
        engine::Vec3 corner = roads->pavementCorner(junction_, sx_, sz_);
        // Keeps the walker's own height; only x and z come from the road network.
        corner.y = transform().position().y;
        agent->setDestination(corner);
        // The agent walks straight at its speed: it is there after the distance over the speed.
        const float speed = std::max(agent->speed, 0.1f);
        // With 12 left to go at speed 1.5 this waits 8.05 seconds. The lower bound of 0.1 on the
        // speed keeps a stopped agent from causing a division by zero.
        co_await engine::WaitForSeconds(agent->remainingDistance() / speed + 0.05f);
        // A draw from 0 to 999 becomes a fraction below 1: with pauseSeconds = 2, a draw of 500
        // pauses for 1 second. Pauses of 0.05 seconds or less are skipped.
        const float pause = float(nextRandom() % 1000) / 1000.f * pauseSeconds;
        if (pause > 0.05f) co_await engine::WaitForSeconds(pause);
        if (!chooseNext(*roads)) co_return;
    }
}

std::uint64_t PavementWalker::walkersStarted_ = 0;

// Starting from 0 again gives the first walker after a reset the same stream number as before.
RESET_STATICS(PavementWalker) { PavementWalker::walkersStarted_ = 0; }

DESCRIBE_COMPONENT(PavementWalker) {
    engine::describe<PavementWalker>("PavementWalker").FIELD(PavementWalker, pauseSeconds);
}
