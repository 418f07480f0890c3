// Area activation over a city of blocks: a frame with nothing changing, a frame of a car driving across the
// areas, and the switch between the detailed world and its dummies.
#include <benchmark/benchmark.h>

#include <vector>

#include "ambient/AreaDetector.h"
#include "ambient/AreaTrigger.h"
#include "ambient/Object_on_off_handling.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kBlock = 100;  // metres between the centres of two areas
constexpr int kPropsPerArea = 8;

struct AreaCity {
    World world;
    Handle<GameObject> car;
    Handle<Object_on_off_handling> detail;
};

// `side` x `side` areas, each a trigger volume over its block with its content (props) as first child; a car
// with a detector and the player's trigger standing in the first area.
void build(AreaCity& city, int side) {
    World& w = city.world;
    auto& detail = w.createObject("DetailSwitch").addComponent<Object_on_off_handling>();
    city.detail = &detail;
    for (int i = 0; i < side; ++i)
        for (int k = 0; k < side; ++k) {
            GameObject& area = w.createObject("Area");
            area.setTag("AreaTrigger");
            area.transform().setPosition({i * kBlock, 0, k * kBlock});
            auto& box = area.addComponent<BoxCollider>();
            box.setSize({kBlock * 0.8f, 6, kBlock * 0.8f});
            box.setIsTrigger(true);
            GameObject& content = w.createObject("Content");
            content.transform().setParent(&area.transform(), false);
            content.setActive(false);
            for (int p = 0; p < kPropsPerArea; ++p) {
                GameObject& prop = w.createObject("Prop");
                prop.transform().setParent(&content.transform(), false);
                prop.transform().setLocalPosition({float(p * 4 - 16), 0, 0});
                detail.Props.emplace_back(&prop);
            }
            area.addComponent<AreaTrigger>().areaContent = &content;
            GameObject& dummy = w.createObject("Dummy");
            dummy.setActive(false);
            detail.Dummy.emplace_back(&dummy);
        }
    auto mover = [&](const char* name, const char* tag) -> GameObject& {
        GameObject& o = w.createObject(name);
        o.setTag(tag);
        o.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
        auto& body = o.addComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        return o;
    };
    GameObject& car = mover("Car", "Vehicle");
    car.addComponent<AreaDetector>();
    city.car = &car;
    mover("PlayerTrigger", "PlayerTrigger");
    for (int i = 0; i < 10; ++i) w.step(kFrame);
}

// Nothing moves: every area, the detector and the switch are in place and no frame changes any of them.
void BM_AreaActivationIdle(benchmark::State& state) {
    Registration::resetStatics();
    AreaCity city;
    build(city, int(state.range(0)));
    for (auto _ : state) city.world.step(kFrame);
    state.counters["areas"] = double(state.range(0) * state.range(0));
    Registration::resetStatics();
}
BENCHMARK(BM_AreaActivationIdle)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

// A car at 20 m/s crossing the city east to west and back: its detector enters and leaves an area every few
// seconds, showing and hiding that area's content.
void BM_AreaActivationDriving(benchmark::State& state) {
    Registration::resetStatics();
    AreaCity city;
    const int side = int(state.range(0));
    build(city, side);
    Transform& car = city.car->transform();
    float x = 0, dx = 20 * kFrame;
    for (auto _ : state) {
        x += dx;
        if (x > (side - 1) * kBlock || x < 0) dx = -dx;
        car.setPosition({x, 0, 0});
        city.world.step(kFrame);
    }
    state.counters["areas"] = double(side * side);
    Registration::resetStatics();
}
BENCHMARK(BM_AreaActivationDriving)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

// Boarding and leaving the helicopter: every detailed prop hidden and every dummy shown, and back.
void BM_DetailSwitch(benchmark::State& state) {
    Registration::resetStatics();
    AreaCity city;
    build(city, int(state.range(0)));
    bool ground = false;
    for (auto _ : state) {
        city.detail->ObjectOff(ground);
        ground = !ground;
    }
    state.counters["objects"] = double(city.detail->Props.size() + city.detail->Dummy.size());
    Registration::resetStatics();
}
BENCHMARK(BM_DetailSwitch)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
