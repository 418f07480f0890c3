// Trigger detection over a square of city: moving car-sized bodies and trigger volumes (coins, checkpoints,
// mission spots), 10,000 and 5,000 over 2 km. Reports the time of one physics step; how it grows when both counts
// double, over a square twice as large (the same density: the detection's own growth) and over the same square
// (four times as many overlaps to report); and how testing every pair compares with the grid on the same scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kStepsPerLeg = 250;  // bodies turn back every 5 s and so stay inside the square

struct CountingVolume : Component {
    long* count;
    explicit CountingVolume(long* c) : count(c) {}
    void onTriggerEnter(Collider&) { ++*count; }
    void onTriggerExit(Collider&) { ++*count; }
};

struct City {
    long events = 0;  // outlives the world, whose teardown still ends pairs
    World world;
    PhysicsWorld& physics = world.service<PhysicsWorld>();
    std::vector<Rigidbody*> bodies;

    City(int bodyCount, int volumeCount, float side, Broadphase::Method method, bool moving = true) {
        const float half = side * 0.5f;
        physics.broadphase().method = method;
        Random::seed(2024);
        for (int i = 0; i < volumeCount; ++i) {
            GameObject& o = world.createObject("volume");
            o.transform().setPosition({Random::range(-half, half), 1.f, Random::range(-half, half)});
            o.transform().setEulerAngles({0.f, Random::range(0.f, 360.f), 0.f});
            if (i % 2) {
                auto& box = o.addComponent<BoxCollider>();
                box.setSize({8.f, 4.f, 8.f});
                box.setIsTrigger(true);
            } else {
                auto& sphere = o.addComponent<SphereCollider>();
                sphere.setRadius(4.f);
                sphere.setIsTrigger(true);
            }
            o.addComponent<CountingVolume>(&events);
        }
        for (int i = 0; i < bodyCount; ++i) {
            GameObject& o = world.createObject("car");
            const float yaw = Random::range(0.f, 360.f);
            o.transform().setPosition({Random::range(-half, half), 0.75f, Random::range(-half, half)});
            o.transform().setEulerAngles({0.f, yaw, 0.f});
            auto& body = o.addComponent<Rigidbody>();
            body.useGravity = false;
            const float speed = Random::range(5.f, 20.f);
            if (moving) body.velocity = o.transform().forward() * speed;
            o.addComponent<BoxCollider>().setSize({2.f, 1.5f, 4.5f});
            bodies.push_back(&body);
        }
    }

    void step(int index) {
        if (index % kStepsPerLeg == 0)
            for (Rigidbody* b : bodies) b->velocity = -b->velocity;
        physics.step(kStep);
    }
};

struct Scene {
    long bodies, volumes, side, method;
    auto operator<=>(const Scene&) const = default;
};

std::map<Scene, double>& secondsPerStep() {
    static std::map<Scene, double> measured;
    return measured;
}

constexpr long kGrid = long(Broadphase::Method::Grid);
constexpr long kBrute = long(Broadphase::Method::BruteForce);

void BM_TriggerDetection(benchmark::State& state) {
    const Scene scene{state.range(0), state.range(1), state.range(2), state.range(3)};
    City city(int(scene.bodies), int(scene.volumes), float(scene.side), static_cast<Broadphase::Method>(scene.method));
    int index = 1;
    for (int i = 0; i < 5; ++i) city.step(index++);  // settle the pairs and the scratch memory
    city.events = 0;
    long pairs = 0, tested = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        city.step(index++);
        pairs += long(city.physics.pairCount());
        tested += long(city.physics.testedPairCount());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perStep = seconds / double(state.iterations());
    auto& measured = secondsPerStep();
    measured[scene] = perStep;

    state.counters["shapes"] = double(city.physics.colliderCount());
    state.counters["pairs"] = double(pairs) / double(state.iterations());
    state.counters["tested/step"] = double(tested) / double(state.iterations());
    state.counters["events/step"] = double(city.events) / double(state.iterations());
    if (auto base = measured.find({10000, 5000, 2000, scene.method}); base != measured.end() && !(base->first == scene))
        state.counters["vsBase"] = perStep / base->second;
    if (scene.method == kBrute)
        if (auto grid = measured.find({scene.bodies, scene.volumes, scene.side, kGrid}); grid != measured.end())
            state.counters["vsGrid"] = perStep / grid->second;
}

// Base scene, then both counts doubled over twice the area and over the same square; vsBase is the ratio.
BENCHMARK(BM_TriggerDetection)
    ->ArgNames({"bodies", "volumes", "side", "brute"})
    ->Args({10000, 5000, 2000, kGrid})
    ->Args({20000, 10000, 2828, kGrid})
    ->Args({20000, 10000, 2000, kGrid})
    ->Unit(benchmark::kMillisecond);
// Every pair tested, on the same scenes; vsGrid is the ratio to the grid.
BENCHMARK(BM_TriggerDetection)
    ->ArgNames({"bodies", "volumes", "side", "brute"})
    ->Args({10000, 5000, 2000, kBrute})
    ->Args({20000, 10000, 2828, kBrute})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The base scene with every body at rest in its place: its pairs stay as they are, and none is tested again.
void BM_TriggerDetectionAtRest(benchmark::State& state) {
    City city(10000, 5000, 2000, Broadphase::Method::Grid, false);
    int index = 1;
    for (int i = 0; i < 5; ++i) city.step(index++);
    long tested = 0;
    for (auto _ : state) {
        city.step(index++);
        tested += long(city.physics.testedPairCount());
    }
    state.counters["pairs"] = double(city.physics.pairCount());
    state.counters["tested/step"] = double(tested) / double(state.iterations());
}
BENCHMARK(BM_TriggerDetectionAtRest)->Unit(benchmark::kMillisecond);

// The doubling on its own: both scenes in one process, stepped in turns, a window of steps of one and then of the
// other, so that a change in the machine's load falls on both. doublingRatio is the ratio of their median step
// times (the rows above time each scene in a stretch of its own, and a busy spell during one skews their ratio).
void BM_TriggerDetectionDoubling(benchmark::State& state) {
    constexpr int kWindow = 10;
    City base(10000, 5000, 2000, Broadphase::Method::Grid);
    City doubled(20000, 10000, 2828, Broadphase::Method::Grid);
    int baseIndex = 1, doubledIndex = 1;
    for (int i = 0; i < 5; ++i) base.step(baseIndex++), doubled.step(doubledIndex++);
    std::vector<double> baseSteps, doubledSteps;
    const auto window = [](City& city, int& index, std::vector<double>& steps) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kWindow; ++i) city.step(index++);
        steps.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kWindow);
    };
    for (auto _ : state) {
        window(base, baseIndex, baseSteps);
        window(doubled, doubledIndex, doubledSteps);
    }
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double baseMedian = median(baseSteps), doubledMedian = median(doubledSteps);
    state.counters["baseMs"] = baseMedian * 1e3;
    state.counters["doubledMs"] = doubledMedian * 1e3;
    state.counters["doublingRatio"] = doubledMedian / baseMedian;
}
BENCHMARK(BM_TriggerDetectionDoubling)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
