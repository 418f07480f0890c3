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

// What a caller keeps of the indexed finds holds while the index's revision does: every component added, marked
// destroyed (alone or with its object) or freed moves the revision on; switching objects on or off does not, and
// the indexed finds keep inactive objects and templates.
TEST(TypeIndex, IndexedFindsKeepInactiveObjectsAndTheRevisionMovesOnEveryChangeOfTheIndex) {
    World world;
    GameObject& shown = world.createObject("shown");
    Vehicle& car = shown.addComponent<Vehicle>();
    GameObject& hidden = world.createObject("hidden");
    Truck& truck = hidden.addComponent<Truck>();
    hidden.setActive(false);
    Vehicle& kept = world.createObject("template", false).addComponent<Vehicle>();
    const auto indexed = [&] {
        std::vector<Vehicle*> out;
        world.forEachIndexedOfType<Vehicle>([&](Vehicle& v) { out.push_back(&v); });
        std::sort(out.begin(), out.end());
        return out;
    };
    auto expected = std::vector<Vehicle*>{&car, &truck, &kept};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(indexed(), expected);

    std::uint64_t revision = world.typeIndexRevision();
    const auto movedOn = [&] {
        const bool moved = world.typeIndexRevision() != revision;
        revision = world.typeIndexRevision();
        return moved;
    };
    hidden.setActive(true);
    shown.setActive(false);
    EXPECT_FALSE(movedOn());
    GameObject& extra = world.createObject("extra");
    extra.addComponent<Vehicle>();
    EXPECT_TRUE(movedOn());
    world.destroy(car);
    EXPECT_TRUE(movedOn()) << "marked destroyed";
    world.step(0.02f);
    EXPECT_TRUE(movedOn()) << "freed";
    world.destroy(extra);
    world.step(0.02f);
    EXPECT_TRUE(movedOn());
    expected = {&truck, &kept};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(indexed(), expected);
}

}  // namespace
}  // namespace engine
