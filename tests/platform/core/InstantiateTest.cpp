/*
 * Tests copying an object tree. The fixture builds a car template that belongs to no scene, with a
 * body and a wheel below it, and fills a component with handles that point into the tree, at
 * itself and at a garage outside. The tests instantiate that tree or others and check that inner
 * references lead to the matching copies, outer ones stay put, flags and pose carry over, and
 * running state does not.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace engine {
namespace {

struct Wheel : Component {
    int size = 16;
};

// References of every kind a game component keeps.
struct Car : Component {
    Handle<GameObject> self;
    Handle<GameObject> body;
    Handle<Wheel> frontWheel;
    // Typed as the base, so the copy has to find the right wheel without knowing the derived type
    // from the handle.
    Handle<Component> anyWheel;
    Handle<Car> selfComponent;
    std::vector<Handle<GameObject>> parts;
    std::vector<Handle<Wheel>> wheels;
    Handle<GameObject> garage;  // outside the copied tree
    Handle<Wheel> spare;        // outside the copied tree
    Value lastArgument;
    int fuel = 0;
};

class InstantiateTest : public ::testing::Test {
protected:
    testing::Trace trace;
    World world;
    GameObject& garage = world.createObject("Garage");
    Wheel& spare = garage.addComponent<Wheel>();
    // The false argument keeps the template out of any scene, so searches such as findWithTag do
    // not see it.
    GameObject& original = world.createObject("Car", false);
    // child uses the world and the parent passed in, so these members depend on being declared in
    // this order: original, body, wheel object, wheel.
    GameObject& body = child(original, "Body");
    GameObject& wheelObject = child(body, "Wheel");
    Wheel& wheel = wheelObject.addComponent<Wheel>();
    Car& car = original.addComponent<Car>();

    GameObject& child(GameObject& parent, const char* name) {
        GameObject& o = world.createObject(name, false);
        o.transform().setParent(&parent.transform());
        return o;
    }

    void SetUp() override {
        car.self = &original;
        car.body = &body;
        car.frontWheel = &wheel;
        car.anyWheel = &wheel;
        car.selfComponent = &car;
        // Mixes handles from inside and outside the tree in one container, so the elements have to
        // be decided one by one.
        car.parts = {&body, &wheelObject, &garage};
        car.wheels = {&wheel, &spare};
        car.garage = &garage;
        car.spare = &spare;
        // Stored inside a variant, which is one more place where a handle must be found and
        // redirected.
        car.lastArgument = Handle<GameObject>(&body);
        car.fuel = 40;
        wheel.size = 18;
    }
};

TEST_F(InstantiateTest, ReferencesInsideTheCopiedTreePointAtTheCopiesAndOthersStay) {
    GameObject& copy = world.instantiate(original, Vec3(1, 2, 3), kQuatIdentity);
    Car* c = copy.getComponent<Car>();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(copy.transform().childCount(), 1u);
    GameObject& bodyCopy = copy.transform().child(0).gameObject();
    GameObject& wheelCopy = bodyCopy.transform().child(0).gameObject();
    Wheel* wheelComponentCopy = wheelCopy.getComponent<Wheel>();
    ASSERT_NE(wheelComponentCopy, nullptr);

    // Comparing addresses is what matters here: a handle left at the original would still be valid
    // and show the same name.
    EXPECT_EQ(c->self.get(), &copy);
    EXPECT_EQ(c->body.get(), &bodyCopy);
    EXPECT_EQ(c->frontWheel.get(), wheelComponentCopy);
    EXPECT_EQ(c->anyWheel.get(), wheelComponentCopy);
    EXPECT_EQ(c->selfComponent.get(), c);
    EXPECT_EQ(c->parts, (std::vector<Handle<GameObject>>{&bodyCopy, &wheelCopy, &garage}));
    EXPECT_EQ(c->wheels, (std::vector<Handle<Wheel>>{wheelComponentCopy, &spare}));
    EXPECT_EQ(c->garage.get(), &garage);
    EXPECT_EQ(c->spare.get(), &spare);
    EXPECT_EQ(std::get<Handle<GameObject>>(c->lastArgument).get(), &bodyCopy);
    EXPECT_EQ(c->fuel, 40);
    EXPECT_EQ(wheelComponentCopy->size, 18);

    // The template itself is untouched.
    EXPECT_EQ(car.self.get(), &original);
    EXPECT_EQ(car.frontWheel.get(), &wheel);
    EXPECT_EQ(car.parts[0].get(), &body);
}

TEST_F(InstantiateTest, CopiesNamesTagsActiveFlagsAndEnabledFlags) {
    original.setTag("Vehicle");
    // The flags are turned off on the deepest object and its component, so a copy that only
    // carried them over at the root would fail.
    wheelObject.setActive(false);
    wheel.setEnabled(false);
    body.transform().setLocalPosition(Vec3(0, 1, 0));
    GameObject& copy = world.instantiate(original, Vec3(0.f), kQuatIdentity);
    GameObject& bodyCopy = copy.transform().child(0).gameObject();
    GameObject& wheelCopy = bodyCopy.transform().child(0).gameObject();

    EXPECT_EQ(copy.name(), "Car");
    EXPECT_EQ(wheelCopy.path(), "/Car/Body/Wheel");
    EXPECT_EQ(world.findWithTag("Vehicle"), &copy) << "the template is in no scene";
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_FALSE(wheelCopy.activeSelf());
    EXPECT_FALSE(wheelCopy.getComponent<Wheel>()->enabled());
    EXPECT_TRUE(copy.inWorld());
    EXPECT_FALSE(original.inWorld());
    EXPECT_EQ(bodyCopy.transform().localPosition(), Vec3(0, 1, 0));
}

TEST_F(InstantiateTest, PlacesTheCopyAtTheWorldPoseGivenUnderTheParentGiven) {
    GameObject& holder = world.createObject("Holder");
    // The holder is moved and turned away from the origin, so that world pose and local pose
    // differ and cannot be mixed up unnoticed.
    holder.transform().setPosition(Vec3(10, 0, 0));
    holder.transform().setRotation(eulerToQuat(Vec3(0, 90, 0)));
    const Vec3 position(1, 2, 3);
    const Quat rotation = eulerToQuat(Vec3(0, 45, 0));

    GameObject& copy = world.instantiate(original, position, rotation, &holder.transform());

    EXPECT_EQ(copy.transform().parent(), &holder.transform());
    EXPECT_EQ(copy.scene(), holder.scene());
    const Vec3 p = copy.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(copy.transform().eulerAngles().y, 45, 1e-3);
    // The world yaw of 45 under a parent yaw of 90 leaves 45 - 90 = -45, which reads as 315.
    EXPECT_NEAR(copy.transform().localEulerAngles().y, 315, 1e-3);

    // Given only a parent, the copy keeps the original's local pose under it.
    original.transform().setLocalPosition(Vec3(0, 0, 2));
    GameObject& local = world.instantiate(original, &holder.transform());
    EXPECT_EQ(local.transform().parent(), &holder.transform());
    const Vec3 q = local.transform().position();
    // The local offset of 2 along z turns into 2 along x under the yaw of 90, and the holder's own
    // 10 makes 12.
    EXPECT_NEAR(q.x, 12, 1e-4);  // the holder's forward is world +x
    EXPECT_NEAR(q.z, 0, 1e-4);
    EXPECT_NEAR(local.transform().localPosition().z, 2, 1e-4);
}

TEST_F(InstantiateTest, CopiesOfASceneObjectStartFreshAndDoNotShareRoutinesOrCalls) {
    GameObject& live = world.createObject("Live");
    live.addComponent<testing::Recorder>(trace, "r");
    // Lets the live object start first; the trace is then cleared, so a start seen later can only
    // come from the copy.
    world.step(0.02f);
    trace.clear();
    GameObject& copy = world.instantiate(live, Vec3(0.f), kQuatIdentity);
    world.step(0.02f);
    EXPECT_EQ(testing::countOf(trace, "r.start"), 1) << "only the copy starts";
    EXPECT_EQ(testing::countOf(trace, "r.awake"), 1);
    // Both recorders write under the label r, so one frame gives two updates, one from the live
    // object and one from the copy.
    EXPECT_EQ(testing::countOf(trace, "r.update"), 2);
    EXPECT_NE(copy.getComponent<testing::Recorder>(), live.getComponent<testing::Recorder>());
}

TEST_F(InstantiateTest, ACopyMadeWhileAnotherCopyIsBeingMadeKeepsItsOwnReferences) {
    // A component whose copy constructor itself copies a template (pools filling themselves).
    struct Nested : Component {
        Handle<GameObject> self;
        Handle<GameObject> made;
        Nested() = default;
        // self is copied as it is and still points at the source when the constructor ends; the
        // outer instantiate has to redirect it afterwards.
        Nested(const Nested& other) : Component(other), self(other.self) {
            // Starts a second instantiate while the first is under way, so the record of which
            // original belongs to which copy must be kept separately for the two.
            if (other.made) made = &World::current().instantiate(*other.made, Vec3(0.f), kQuatIdentity);
        }
    };
    GameObject& inner = world.createObject("Inner", false);
    inner.addComponent<Car>().self = &inner;
    GameObject& outer = world.createObject("Outer", false);
    Nested& n = outer.addComponent<Nested>();
    n.self = &outer;
    n.made = &inner;

    GameObject& copy = world.instantiate(outer, Vec3(0.f), kQuatIdentity);
    Nested* nc = copy.getComponent<Nested>();
    ASSERT_NE(nc, nullptr);
    // The outer copy must still be redirected correctly after the inner one has come and gone.
    EXPECT_EQ(nc->self.get(), &copy);
    ASSERT_TRUE(nc->made);
    EXPECT_NE(nc->made.get(), &inner);
    // The inner copy must point at itself, neither at the template nor at anything from the outer
    // tree.
    EXPECT_EQ(nc->made->getComponent<Car>()->self.get(), nc->made.get());
}

}  // namespace
}  // namespace engine
