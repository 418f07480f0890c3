// Engine core: per-frame dispatch, sleeping routines, copying templates, tag and type look-ups, a button click.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Spinner : Component {
    float angle = 0;
    float speed = 1.5f;
    void update() { angle += speed; }
};

// Frame of a world whose 10,000 components each take a per-frame callback.
void BM_UpdateDispatch(benchmark::State& state) {
    const int count = int(state.range(0));
    World world;
    for (int i = 0; i < count; ++i) world.createObject("Spinner").addComponent<Spinner>();
    world.step(kFrame);  // starts
    for (auto _ : state) world.step(kFrame);
    // Shown inverted: seconds per callback (e.g. "3n" is 3 ns).
    state.counters["per_callback"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

struct Sleeper : Component {
    Routine sleep() {
        while (true) co_await WaitForSeconds(1000);
    }
};

// Frame of a world with 10,000 routines asleep (1000 s) and nothing else to do.
void BM_SleepingRoutines(benchmark::State& state) {
    const int count = int(state.range(0));
    World world;
    for (int i = 0; i < count; ++i) {
        Sleeper& s = world.createObject("Sleeper").addComponent<Sleeper>();
        s.startRoutine(s.sleep());
    }
    world.step(kFrame);
    for (auto _ : state) world.step(kFrame);
    state.counters["routines"] = double(world.scheduler().routineCount());
}
// 30,000 frames are 500 s of game time: nobody wakes during the run.
BENCHMARK(BM_SleepingRoutines)->Arg(10000)->Iterations(30000)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) world.step(kFrame);
}
BENCHMARK(BM_EmptyFrame);

// A part of a template that points at other parts of it and at something outside it.
struct Part : Component {
    Handle<GameObject> root;
    Handle<Part> next;
    std::vector<Handle<GameObject>> children;
    Handle<GameObject> outside;
    float health = 100;
    void update() { health -= 0.f; }
};
struct Marker : Component {
    int value = 7;
};

// A tree of `count` objects: each object has up to four children, a Part and a Marker.
GameObject& buildTemplate(World& world, int count, GameObject& outside) {
    std::vector<GameObject*> objects;
    objects.push_back(&world.createObject("Template", false));
    while (int(objects.size()) < count) {
        GameObject& o = world.createObject("Part" + std::to_string(objects.size()), false);
        o.transform().setParent(&objects[(objects.size() - 1) / 4]->transform());
        o.transform().setLocalPosition(Vec3(1, 0, 0));
        objects.push_back(&o);
    }
    std::vector<Part*> parts;
    for (GameObject* o : objects) {
        Part& p = o->addComponent<Part>();
        p.root = objects.front();
        p.outside = &outside;
        for (Transform* c : o->transform().children()) p.children.emplace_back(&c->gameObject());
        o->addComponent<Marker>();
        parts.push_back(&p);
    }
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) parts[i]->next = parts[i + 1];
    return *objects.front();
}

void BM_CopyTemplate(benchmark::State& state) {
    World world;
    for (int i = 0; i < 2000; ++i) world.createObject("Scenery");  // a populated scene around it
    GameObject& outside = world.createObject("Outside");
    GameObject& original = buildTemplate(world, int(state.range(0)), outside);
    for (auto _ : state) {
        GameObject& copy = world.instantiate(original, Vec3(5, 0, 5), kQuatIdentity);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        world.destroy(copy);
        world.step(0);
        state.ResumeTiming();
    }
    state.counters["objects"] = double(state.range(0));
}
BENCHMARK(BM_CopyTemplate)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// 10,000 objects over a handful of tags; 100 of them are enemies and one is the player.
void populateTags(World& world) {
    const char* tags[] = {"Untagged", "Road", "Building", "Pedestrian", "Vehicle"};
    for (int i = 0; i < 10000; ++i) {
        GameObject& o = world.createObject("Object");
        if (i % 100 == 50) o.setTag("Enemy");
        else if (i == 9999) o.setTag("Player");
        else o.setTag(tags[i % 5]);
    }
}

void BM_FindAllWithTag(benchmark::State& state) {
    World world;
    populateTags(world);
    std::size_t found = 0;
    for (auto _ : state) {
        auto all = world.findAllWithTag("Enemy");
        found = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_FindAllWithTag);

void BM_FindWithTag(benchmark::State& state) {
    World world;
    populateTags(world);
    for (auto _ : state) benchmark::DoNotOptimize(world.findWithTag("Player"));
}
BENCHMARK(BM_FindWithTag);

struct Scenery : Component {};
struct Car : Component {
    bool driven = false;
};

// 10,000 objects with scenery on each; 100 of them also carry a car, the last one the player's.
void populateCars(World& world) {
    for (int i = 0; i < 10000; ++i) {
        GameObject& o = world.createObject("Object");
        o.addComponent<Scenery>();
        if (i % 100 == 50) o.addComponent<Car>().driven = i == 9950;
    }
}

// Finding the 100 cars among 10,000 objects: all of them in creation order / each through forEachOfType /
// the first one driven (the traffic's question every frame).
void BM_FindObjectsOfType(benchmark::State& state) {
    World world;
    populateCars(world);
    std::size_t found = 0;
    for (auto _ : state) {
        auto all = world.findObjectsOfType<Car>();
        found = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["found"] = double(found);
}
BENCHMARK(BM_FindObjectsOfType);

void BM_ForEachOfType(benchmark::State& state) {
    World world;
    populateCars(world);
    for (auto _ : state) {
        int count = 0;
        world.forEachOfType<Car>([&](Car&) { ++count; });
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ForEachOfType);

void BM_FindFirstOfType(benchmark::State& state) {
    World world;
    populateCars(world);
    for (auto _ : state) benchmark::DoNotOptimize(world.findFirstOfType<Car>([](Car& c) { return c.driven; }));
}
BENCHMARK(BM_FindFirstOfType);

// A click on a shown button with a scene binding and two listeners the game added (a menu button).
void BM_ButtonClick(benchmark::State& state) {
    World world;
    Button& button = world.createObject("Button").addComponent<Button>();
    int clicks = 0;
    button.onClick.addPersistent([&] { ++clicks; });
    button.onClick.addListener([&] { ++clicks; });
    button.onClick.addListener([&] { ++clicks; });
    world.step(kFrame);
    for (auto _ : state) benchmark::DoNotOptimize(button.click());
    benchmark::DoNotOptimize(clicks);
}
BENCHMARK(BM_ButtonClick);

}  // namespace
