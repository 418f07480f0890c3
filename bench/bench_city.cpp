// The city: a frame of the shipped play scene, a stress city of 1,000 traffic cars and 10,000 people (and the
// same doubled at the same density), heap allocations in a steady frame, loading the city, and how much faster
// than real time a headless play-through runs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "ambient/DanceHandle.h"
#include "ambient/MyAnimalController.h"
#include "ambient/PavementWalker.h"
#include "app/GameRegistration.h"
#include "platform/core/BlockAllocator.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/traffic/RoadNetwork.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/traffic/TrafficSpawner.h"

// Every heap allocation of the process, so a benchmark can count those of its measured frames.
namespace {
std::atomic<long> allocations{0};
}
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// Objects aligned beyond the default (transforms, bodies) come through these.
void* operator new(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;

// The play scene as shipped, loaded from its files, with the player standing in the plaza.
std::unique_ptr<World> loadPlayScene() {
    Registration::resetStatics();
    registerGameComponents();
    auto world = std::make_unique<World>();
    std::string error;
    if (!registerGameScenes(*world, gameDataDirectory(), error) || !world->loadSceneNow(2)) return nullptr;
    return world;
}

// Runs frames, counting the allocations, the time and the pairs of shapes tested of `frames` of them after
// `warmUp` seconds.
void measureFrames(benchmark::State& state, World& world, float warmUp) {
    for (float t = 0; t < warmUp; t += kFrame) world.step(kFrame);
    const PhysicsWorld& physics = world.service<PhysicsWorld>();
    long frames = 0, tested = 0;
    // Blocks for objects and components count too: a frame that makes one allocates, if not from the heap.
    const auto made = [] { return allocations.load() + long(BlockAllocator::blocksHandedOut()); };
    const long before = made();
    for (auto _ : state) {
        world.step(kFrame);
        ++frames;
        tested += long(physics.testedPairCount());
    }
    state.counters["allocations/frame"] = double(made() - before) / double(std::max(1L, frames));
    state.counters["pairsTested/frame"] = double(tested) / double(std::max(1L, frames));
}

void BM_ShippedCityFrame(benchmark::State& state) {
    auto world = loadPlayScene();
    if (!world) return state.SkipWithError("the play scene did not load");
    measureFrames(state, *world, 20.f);
    state.counters["traffic"] = double(TrafficSpawner::instance->traffic().size());
    Registration::resetStatics();
}
BENCHMARK(BM_ShippedCityFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

// A grid city of `side` x `side` junctions 100 m apart with `cars` traffic cars and `people` walkers all over it.
void buildStressCity(World& w, int side, int cars, int people) {
    auto& roads = w.createObject("Roads").addComponent<RoadNetwork>();
    for (int i = 0; i < side; ++i)
        for (int k = 0; k < side; ++k) roads.junctions.push_back({float(i) * 100.f, 0, float(k) * 100.f});
    for (int i = 0; i < side; ++i)
        for (int k = 0; k + 1 < side; ++k) {
            roads.roads.push_back({i * side + k, i * side + k + 1});
            roads.roads.push_back({k * side + i, (k + 1) * side + i});
        }
    GameObject& car = w.createObject("TrafficCar", false);
    car.setTag("otherVehicle");
    car.transform().setPosition({0, 0.7f, 0});
    auto& body = car.addComponent<Rigidbody>();
    body.mass = 1200;
    body.isKinematic = true;
    body.useGravity = false;
    car.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
    car.addComponent<TrafficDriver>().status = TrafficStatus::AI;

    const float middle = float(side - 1) * 50.f;
    GameObject& player = w.createObject("Player");
    player.transform().setPosition({middle + 8.5f, 0, middle + 8.5f});
    auto& spawner = w.createObject("TrafficSpawner").addComponent<TrafficSpawner>();
    spawner.player = &player;
    spawner.carTemplates.push_back(&car);
    spawner.trafficCount = cars;
    spawner.viewDistance = 0;
    spawner.spawnDistance = spawner.keepDistance = float(side) * 200.f;

    for (int i = 0; i < people; ++i) {
        GameObject& walker = w.createObject("Walker");
        const int j = int(Random::next() % std::uint64_t(side * side));
        const float sx = (Random::next() & 1) ? 8.5f : -8.5f, sz = (Random::next() & 1) ? 8.5f : -8.5f;
        walker.transform().setPosition(roads.junctions[std::size_t(j)] + Vec3(sx, 0, sz));
        walker.addComponent<NavMeshAgent>().speed = 1.4f;
        walker.addComponent<PavementWalker>().pauseSeconds = 2;
    }

    // Animals wandering between the corners of a block, and dancers dancing at corners: one in a hundred and
    // one in two hundred of the people.
    for (int i = 0; i < people / 100; ++i) {
        const Vec3 corner = roads.junctions[std::size_t(Random::next() % std::uint64_t(side * side))];
        GameObject& animal = w.createObject("Dog");
        animal.transform().setPosition(corner + Vec3(20, 0, 20));
        auto& controller = animal.addComponent<MyAnimalController>();
        for (Vec3 at : {Vec3(15, 0, 15), Vec3(85, 0, 15), Vec3(85, 0, 85), Vec3(15, 0, 85)}) {
            GameObject& point = w.createObject("Waypoint");
            point.transform().setPosition(corner + at);
            controller.waypoints.emplace_back(&point);
        }
        animal.addComponent<NavMeshAgent>().speed = 1.2f;
        auto& animalBody = animal.addComponent<Rigidbody>();
        animalBody.isKinematic = true;
        animalBody.useGravity = false;
        animal.addComponent<CapsuleCollider>().setRadius(0.6f);
        controller.wanderingAI = true;
    }
    for (int i = 0; i < people / 200; ++i) {
        const Vec3 corner = roads.junctions[std::size_t(Random::next() % std::uint64_t(side * side))];
        GameObject& dancer = w.createObject("Dancer");
        dancer.transform().setPosition(corner + Vec3(12, 0, 12));
        dancer.addComponent<Rigidbody>().freezeRotation = true;
        dancer.addComponent<CapsuleCollider>().setRadius(0.3f);
        GameObject& hips = w.createObject("Hips");
        hips.transform().setParent(&dancer.transform(), false);
        hips.transform().setLocalPosition({0, 1, 0});
        hips.addComponent<Rigidbody>().isKinematic = true;
        for (float dx : {-0.3f, 0.3f}) {
            GameObject& limb = w.createObject("Limb");
            limb.transform().setParent(&hips.transform(), false);
            limb.transform().setLocalPosition({dx, 0, 0});
            limb.addComponent<Rigidbody>().isKinematic = true;
            limb.addComponent<BoxCollider>().setEnabled(false);
        }
        dancer.addComponent<DanceHandle>().playerRoot = &hips;
    }
}

// The stress city at `scale` (1: 1,000 cars and 10,000 people; 2: both doubled, on twice the area), with the
// traffic or the people left out when asked, so each half's doubling can be measured on its own too.
void measureStressCity(benchmark::State& state, bool withCars, bool withPeople) {
    const int scale = int(state.range(0));
    const int side = scale == 1 ? 10 : 14;  // 100 and 196 junctions
    Registration::resetStatics();
    registerGameComponents();
    World world;
    world.registerScene(SceneInfo{0, "stress", [&](World& w) {
        buildStressCity(w, side, withCars ? 1000 * scale : 0, withPeople ? 10000 * scale : 0);
    }});
    world.loadSceneNow(0);
    // As long a play as the shipped city's before measuring: by then the step's lists have grown to their size.
    measureFrames(state, world, 20.f);
    if (TrafficSpawner::instance) state.counters["traffic"] = double(TrafficSpawner::instance->traffic().size());
    Registration::resetStatics();
}

void BM_StressCityFrame(benchmark::State& state) { measureStressCity(state, true, true); }
BENCHMARK(BM_StressCityFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MinTime(3);
void BM_StressTrafficFrame(benchmark::State& state) { measureStressCity(state, true, false); }
BENCHMARK(BM_StressTrafficFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MinTime(3);
void BM_StressPeopleFrame(benchmark::State& state) { measureStressCity(state, false, true); }
BENCHMARK(BM_StressPeopleFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MinTime(3);

// Reading, checking and building the play scene with the whole city from its files.
void BM_LoadCity(benchmark::State& state) {
    std::size_t objects = 0;
    for (auto _ : state) {
        auto world = loadPlayScene();
        if (!world) return state.SkipWithError("the play scene did not load");
        objects = world->objects().size();
        state.PauseTiming();
        world.reset();
        Registration::resetStatics();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BM_LoadCity)->Unit(benchmark::kMillisecond);

// A minute of game time headless, frame by frame; the counter is simulated seconds per wall-clock second.
void BM_HeadlessPlayRealTimeFactor(benchmark::State& state) {
    auto world = loadPlayScene();
    if (!world) return state.SkipWithError("the play scene did not load");
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 3600; ++frame) world->step(kFrame);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += 60;
    }
    state.counters["realTimeFactor"] = simulated / wall;
    Registration::resetStatics();
}
BENCHMARK(BM_HeadlessPlayRealTimeFactor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
