#pragma once
#include <cstdint>

namespace engine {

// The engine clock of the running world. Game logic reads time only from here.
struct Clock {
    double time = 0;          // game time since start (scaled)
    double unscaledTime = 0;  // real time since start
    double fixedTime = 0;     // game time of the current physics step
    float deltaTime = 0;      // scaled frame time (the fixed step inside physics steps)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;  // 0 while paused, 0.2 in slow motion
    float maximumDeltaTime = 1.f / 3.f;
    int maximumPhysicsSteps = 8;
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

// Static view of the current world's clock.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace engine
