#pragma once
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace citygame {

// A restless player: every few frames it does what a person at the keys might, among what the game shows it:
// holds and lets go of keys, moves the axes, presses a shown button, flips toggles, drags sliders, types a
// name, steers toward mission spots, cars, door handles, shop stands and coins, changes the app's focus, and
// now and then quits. Every choice is a line of a scenario script, carried out as `citygame run` would.
class SoakPlayer {
public:
    explicit SoakPlayer(std::uint64_t seed) : random_(seed) {}

    // The next lines to carry out in the world as it is now, taking no more than about secondsLeft.
    std::vector<std::string> next(const engine::World& world, double secondsLeft);
    // How long, in frames, the next session lasts before the player leaves it (if it has not quit).
    std::uint64_t sessionFrames();
    // A session ends with a quit, or (as a killed app) with none.
    bool quitsCleanly();

private:
    std::size_t pick(std::size_t count);
    double uniform(double low, double high);
    template <class T>
    std::vector<std::string> pathsOf(const engine::World& world);

    std::mt19937_64 random_;
    std::set<std::string> held_;
};

}  // namespace citygame
