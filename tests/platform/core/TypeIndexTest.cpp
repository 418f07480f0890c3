#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace engine {
namespace {

struct Vehicle : Component {};
struct Truck : Vehicle {};
struct Lamp : Component {};

// Finding components of a type goes through the world's index by type: it keeps creation order (objects,
// then their components), finds derived types, and leaves out inactive objects, templates and what was
// destroyed, as a look at every object would.
TEST(TypeIndex, FindsWhatALookAtEveryObjectWouldFindInTheSameOrder) {
    World world;
    GameObject& first = world.createObject("first");
    Vehicle& car = first.addComponent<Vehicle>();
    GameObject& second = world.createObject("second");
    Truck& truck = second.addComponent<Truck>();
    world.createObject("lamp").addComponent<Lamp>();
    GameObject& hidden = world.createObject("hidden");
    hidden.addComponent<Vehicle>();
    hidden.setActive(false);
    world.createObject("template", false).addComponent<Vehicle>();
    GameObject& doomed = world.createObject("doomed");
    doomed.addComponent<Vehicle>();
    Vehicle& late = first.addComponent<Vehicle>();  // added later to an older object: found with it

    EXPECT_EQ(world.findObjectsOfType<Vehicle>(),
              (std::vector<Vehicle*>{&car, &late, &truck, doomed.getComponent<Vehicle>()}));
    world.destroy(doomed);
    world.step(0.02f);
    EXPECT_EQ(world.findObjectsOfType<Vehicle>(), (std::vector<Vehicle*>{&car, &late, &truck}));
    EXPECT_EQ(world.findObjectOfType<Truck>(), &truck);
    EXPECT_EQ(world.findFirstOfType<Vehicle>([&](Vehicle& v) { return &v != &car; }), &late);

    hidden.setActive(true);
    world.destroy(*first.getComponent<Vehicle>());
    world.step(0.02f);
    EXPECT_EQ(world.findObjectsOfType<Vehicle>().size(), 3u);  // late, truck, hidden's
    EXPECT_EQ(world.findObjectOfType<Vehicle>(), &late);
    EXPECT_EQ(world.findObjectsOfType<Lamp>().size(), 1u);
}

}  // namespace
}  // namespace engine
