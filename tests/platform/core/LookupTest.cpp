/*
 * Checks how components, objects and message receivers are found in a small tree of game objects.
 * The fixture builds a fresh World for each test, with one inactive branch, so most look-ups can
 * be asked both with and without inactive objects. Components with operations are described once
 * for the whole program, and sendMessage later reaches those operations by name. The later tests
 * add objects of their own for templates, type families and messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Registration.h"

namespace engine {
namespace {

struct Health : Component {
    float amount = 100;
    int deaths = 0;
    void ApplyDamage(float damage) { amount -= damage; }
    void OnDead() { ++deaths; }
};
struct Shield : Component {
    float absorbed = 0;
    void ApplyDamage(float damage) { absorbed += damage; }
};
struct Scenery : Component {};
// A family of types: look-ups for a base find what derives from it, and a class that is no component is cast to.
struct Steerable {
    virtual ~Steerable() = default;
};
struct Vehicle : Component {};
// Steerable is a second base, so its part of a Car may lie at another address than the Component
// part. A look-up by Steerable has to adjust the pointer, not merely reinterpret it.
struct Car final : Vehicle, Steerable {};
struct Boat : Vehicle {};

// The lambda runs during static initialisation, and only its side effect matters; the bool exists
// to give it something to initialise. The operation names given here are the strings that
// sendMessage is called with below.
[[maybe_unused]] const bool described = [] {
    describe<Health>("LookupTestHealth").op("ApplyDamage", &Health::ApplyDamage).op("OnDead", &Health::OnDead);
    describe<Shield>("LookupTestShield").op("ApplyDamage", &Shield::ApplyDamage);
    describe<Scenery>("LookupTestScenery");
    return true;
}();

// Root
//   Body        (Health)
//     Hidden    (inactive, Shield)
//       Deep    (Health)
//   Arm         (Shield)
class LookupTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so anything logged while building the tree is gone
    // before the test body checks the log.
    void SetUp() override { Log::clear(); }
    World world;
    // Members are initialised in declaration order: world has to come before the objects, and each
    // parent before its children. Reordering these lines would use references that are not yet
    // bound.
    GameObject& root = world.createObject("Root");
    GameObject& body = make("Body", root);
    GameObject& hidden = make("Hidden", body);
    GameObject& deep = make("Deep", hidden);
    GameObject& arm = make("Arm", root);
    Health& bodyHealth = body.addComponent<Health>();
    Shield& hiddenShield = hidden.addComponent<Shield>();
    Health& deepHealth = deep.addComponent<Health>();
    Shield& armShield = arm.addComponent<Shield>();
    // A member initialiser placed last hides the branch only after all objects and components
    // exist. Deep is not switched off itself, but counts as inactive because Hidden is its parent.
    bool hide = [this] {
        hidden.setActive(false);
        return true;
    }();

    GameObject& make(const char* name, GameObject& parent) {
        GameObject& o = world.createObject(name);
        o.transform().setParent(&parent.transform());
        return o;
    }
};

TEST_F(LookupTest, ComponentsOnTheObjectAndItsParents) {
    EXPECT_EQ(body.getComponent<Health>(), &bodyHealth);
    EXPECT_EQ(body.getComponent<Shield>(), nullptr);
    EXPECT_EQ(body.getComponent<Component>(), &bodyHealth) << "by base type";
    // Deep has a Health of its own, but it is inactive through Hidden, so the search climbs past
    // both to Body.
    EXPECT_EQ(deep.getComponentInParent<Health>(), &bodyHealth) << "inactive objects are passed over";
    EXPECT_EQ(deep.getComponentInParent<Health>(true), &deepHealth) << "self first";
    EXPECT_EQ(deep.getComponentInParent<Shield>(true), &hiddenShield);
    EXPECT_EQ(deep.getComponentInParent<Shield>(), nullptr);
    EXPECT_EQ(arm.getComponentInParent<Health>(), nullptr);
}

TEST_F(LookupTest, ComponentsInTheChildrenInactiveOnlyWhenAsked) {
    EXPECT_EQ(root.getComponentInChildren<Shield>(), &armShield);
    // Hidden lies under Body, which comes before Arm, so its Shield is met first once inactive
    // objects count.
    EXPECT_EQ(root.getComponentInChildren<Shield>(true), &hiddenShield) << "depth first, in child order";
    EXPECT_EQ(root.getComponentsInChildren<Health>(), (std::vector<Health*>{&bodyHealth}));
    EXPECT_EQ(root.getComponentsInChildren<Health>(true), (std::vector<Health*>{&bodyHealth, &deepHealth}));
    EXPECT_EQ(root.getComponentsInChildren<Shield>(true), (std::vector<Shield*>{&hiddenShield, &armShield}));
    EXPECT_EQ(hidden.getComponentInChildren<Health>(), nullptr);
}

TEST_F(LookupTest, ObjectsByNameAndPathFindOnlyActiveOnes) {
    EXPECT_EQ(world.find("Arm"), &arm);
    EXPECT_EQ(world.find("Deep"), nullptr);
    EXPECT_EQ(world.find("/Root/Body"), &body);
    EXPECT_EQ(world.find("Root/Arm"), &arm);
    EXPECT_EQ(world.find("/Root/Body/Hidden/Deep"), nullptr);
    EXPECT_EQ(world.find("/Body"), nullptr) << "a path starts at a root";
    EXPECT_EQ(world.find("Nothing"), nullptr);

    // Both objects are now called "Arm". The older one wins while it is active, and the newer one
    // is found once the older is switched off.
    GameObject& twin = world.createObject("Arm");
    EXPECT_EQ(world.find("Arm"), &arm) << "the first one";
    arm.setActive(false);
    EXPECT_EQ(world.find("Arm"), &twin);
}

TEST_F(LookupTest, ObjectsByTagAreTheActiveOnes) {
    using ::testing::UnorderedElementsAre;
    GameObject& template_ = world.createObject("Template", false);
    for (GameObject* o : {&template_, &arm, &deep, &body}) o->setTag("Enemy");
    // All four objects carry the tag, but template_ was created inactive and deep sits below the
    // inactive Hidden.
    EXPECT_THAT(world.findAllWithTag("Enemy"), UnorderedElementsAre(&arm, &body));
    GameObject* one = world.findWithTag("Enemy");
    // Which of several tagged objects comes back is left open, so either one passes.
    EXPECT_TRUE(one == &arm || one == &body);
    EXPECT_TRUE(body.compareTag("Enemy"));

    arm.setTag("Friend");
    EXPECT_EQ(world.findWithTag("Enemy"), &body);
    EXPECT_EQ(world.findWithTag("Friend"), &arm);
    // Activating the parent brings deep back into the results without tagging it again, while arm
    // stays out because its tag changed.
    hidden.setActive(true);
    EXPECT_THAT(world.findAllWithTag("Enemy"), UnorderedElementsAre(&deep, &body));

    // Destroying body takes its descendants along, so deep vanishes from the tag results too. The
    // check follows one step, so it does not depend on the object disappearing at once.
    world.destroy(body);
    world.step(0.02f);
    EXPECT_EQ(world.findAllWithTag("Enemy"), std::vector<GameObject*>{});
    EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
    EXPECT_EQ(world.findWithTag("NoSuchTag"), nullptr);
}

TEST_F(LookupTest, FirstActiveComponentOfATypeInTheLoadedScenes) {
    GameObject& shelf = world.createObject("Shelf", false);
    shelf.addComponent<Scenery>();
    EXPECT_EQ(world.findObjectOfType<Scenery>(), nullptr) << "templates are in no scene";
    EXPECT_EQ(world.findObjectOfType<Shield>(), &armShield);
    EXPECT_EQ(world.findObjectsOfType<Health>(), (std::vector<Health*>{&bodyHealth}));
    Scenery& placed = world.createObject("Placed").addComponent<Scenery>();
    EXPECT_EQ(world.findObjectOfType<Scenery>(), &placed);
}

// Each answer is learnt once per pair of types and kept; asking in a mixed order checks that no answer is kept
// for the wrong pair.
TEST_F(LookupTest, LookupsForABaseFindTheTypesDerivedFromItAndNoOthers) {
    GameObject& harbour = world.createObject("Harbour");
    Scenery& scenery = harbour.addComponent<Scenery>();
    Boat& boat = harbour.addComponent<Boat>();
    Car& car = harbour.addComponent<Car>();
    GameObject& shed = world.createObject("Shed");
    shed.addComponent<Scenery>();
    for (int round = 0; round < 2; ++round) {
        // Boat was added before Car, so a look-up by their shared base returns the Boat first;
        // Component in the same way gives the Scenery.
        EXPECT_EQ(harbour.getComponent<Vehicle>(), &boat);
        EXPECT_EQ(harbour.getComponent<Car>(), &car);
        EXPECT_EQ(harbour.getComponent<Steerable>(), static_cast<Steerable*>(&car));
        EXPECT_EQ(harbour.getComponents<Vehicle>(), (std::vector<Vehicle*>{&boat, &car}));
        EXPECT_EQ(harbour.getComponent<Component>(), &scenery);
        EXPECT_EQ(harbour.getComponent(componentType<Vehicle>()), &boat);
        EXPECT_EQ(shed.getComponent<Vehicle>(), nullptr);
        EXPECT_EQ(shed.getComponent<Boat>(), nullptr);
        EXPECT_EQ(world.findObjectsOfType<Vehicle>(), (std::vector<Vehicle*>{&boat, &car}));
        EXPECT_EQ(world.findObjectOfType<Boat>(), &boat);
    }
}

TEST_F(LookupTest, AMessageReachesEveryComponentThatHandlesIt) {
    GameObject& target = world.createObject("Target");
    Health& health = target.addComponent<Health>();
    Shield& shield = target.addComponent<Shield>();
    target.addComponent<Scenery>();

    // The result counts the components that handled the message: Health drops from 100 to 75,
    // Shield absorbs 25, and Scenery has no such operation.
    EXPECT_EQ(target.sendMessage("ApplyDamage", Value(25.f)), 2);
    EXPECT_FLOAT_EQ(health.amount, 75);
    EXPECT_FLOAT_EQ(shield.absorbed, 25);
    EXPECT_EQ(target.sendMessage("ApplyDamage", Value(5)), 2) << "an int is taken for a float";
    EXPECT_FLOAT_EQ(health.amount, 70);
    EXPECT_EQ(target.sendMessage("OnDead"), 1);
    EXPECT_EQ(health.deaths, 1);

    EXPECT_EQ(target.sendMessage("NobodyListens", Value(1)), 0);
    EXPECT_EQ(world.createObject("Empty").sendMessage("OnDead"), 0);
    EXPECT_TRUE(Log::entries().empty()) << "no receiver is no error";

    // A string cannot serve as the float argument: the failure is logged under the operation's
    // name and health stays at 70.
    target.sendMessage("ApplyDamage", Value(std::string("lots")));
    EXPECT_TRUE(testing::logged("ApplyDamage"));
    EXPECT_FLOAT_EQ(health.amount, 70);
}

}  // namespace
}  // namespace engine
