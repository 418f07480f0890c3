/*
 * Checks the arithmetic of transforms: how local and world values turn into each other through the
 * parents, what a change of parent keeps, and the range of angles read back. It also checks two
 * effects on the world around them, the list of moved transforms and the active state taken over
 * from a new parent. Numbers are compared with a tolerance, and rotations as quaternions, because
 * different angles can mean the same rotation.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/physics/BoxCollider.h"

namespace engine {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quaternion and its negative are the same rotation, and their dot product is -1, so the
// absolute value is compared with 1.
void expectSameRotation(Quat a, Quat b) { EXPECT_NEAR(std::abs(dot4(a, b)), 1.f, 1e-5f); }

struct ParentPose {
    const char* name;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
};
// The scales are uniform, because a turned parent with unequal scales would shear its child and no
// plain position, rotation and scale could keep the world pose.
const ParentPose kParentPoses[] = {
    {"moved", {5, 0, -2}, {0, 0, 0}, {1, 1, 1}},
    {"turned", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}},
    {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 2, 2}},
    {"all of it", {3, 1, 4}, {20, 135, 10}, {2, 2, 2}},
};

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
    for (const ParentPose& pose : kParentPoses) {
        for (bool keepWorldPose : {true, false}) {
            SCOPED_TRACE(std::string(pose.name) + (keepWorldPose ? ", keeping world pose" : ", keeping local values"));
            World world;
            Transform& parent = world.createObject("Parent").transform();
            parent.setPosition(pose.position);
            parent.setEulerAngles(pose.euler);
            parent.setLocalScale(pose.scale);
            Transform& child = world.createObject("Child").transform();
            const Vec3 position(1, 2, 3);
            const Quat rotation = eulerToQuat(Vec3(0, 30, 0));
            child.setPosition(position);
            child.setRotation(rotation);

            // The child was a root until now, so its world values were also its local ones and the
            // same numbers serve both cases. Under the parent scaled by 2, keeping the world pose
            // leaves it at (1, 2, 3) with a lossy scale of 1, so its local scale becomes 0.5;
            // keeping local values moves it to (2, 4, 6).
            child.setParent(&parent, keepWorldPose);

            EXPECT_EQ(child.parent(), &parent);
            if (keepWorldPose) {
                expectNear(child.position(), position);
                expectSameRotation(child.rotation(), rotation);
                expectNear(child.lossyScale(), Vec3(1.f));
            } else {
                expectNear(child.localPosition(), position);
                expectSameRotation(child.localRotation(), rotation);
                expectNear(child.position(), parent.transformPoint(position));
                expectSameRotation(child.rotation(), parent.rotation() * rotation);
            }
            const Vec3 somewhere(-4, 7, 0.5f);
            expectNear(child.inverseTransformPoint(child.transformPoint(somewhere)), somewhere);

            child.setParent(nullptr, true);
            EXPECT_EQ(child.parent(), nullptr);
            expectNear(child.localPosition(), child.position());
        }
    }
}

TEST(Transform, EulerAnglesAreInZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0, -45, 0}, {0, 315, 0}},  {{-30, 0, 0}, {330, 0, 0}},     {{0, 0, -10}, {0, 0, 350}},
        {{0, 360, 0}, {0, 0, 0}},    {{0, 735, 0}, {0, 15, 0}},      {{10, 20, 30}, {10, 20, 30}},
        {{0, -1e-4f, 0}, {0, 0, 0}}, {{350, 190, 5}, {350, 190, 5}},
    };
    World world;
    Transform& t = world.createObject().transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        t.setEulerAngles(c.in);
        const Vec3 e = t.eulerAngles();
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.f);
            EXPECT_LT(angle, 360.f);
        }
        expectSameRotation(eulerToQuat(e), eulerToQuat(c.in));
        for (int i = 0; i < 3; ++i) {
            // Measures the distance around the circle, so 359.9999 read back for an expected 0
            // counts as 0.0001 away and not as almost a full turn.
            float diff = std::fmod(std::abs(e[i] - c.expected[i]), 360.f);
            EXPECT_LT(std::min(diff, 360.f - diff), 1e-2f) << "axis " << i;
        }
    }
}

TEST(Transform, WorldValuesComposeDownTheHierarchy) {
    World world;
    Transform& a = world.createObject("A").transform();
    Transform& b = world.createObject("B").transform();
    Transform& c = world.createObject("C").transform();
    b.setParent(&a);
    c.setParent(&b);
    a.setPosition(Vec3(10, 0, 0));
    a.setEulerAngles(Vec3(0, 90, 0));  // local +z points to world +x
    b.setLocalPosition(Vec3(0, 0, 2));
    b.setLocalScale(Vec3(3.f));
    c.setLocalPosition(Vec3(0, 1, 0));

    // The turn of a carries b's local +z offset of 2 to world +x, giving 10 + 2 = 12. The scale of
    // b triples c's offset of 1 to a height of 3.
    expectNear(b.position(), Vec3(12, 0, 0));
    expectNear(c.position(), Vec3(12, 3, 0));
    expectNear(c.forward(), Vec3(1, 0, 0));
    expectNear(c.lossyScale(), Vec3(3.f));
    expectNear(c.eulerAngles(), Vec3(0, 90, 0), 1e-3f);

    // The distance is in world units: c moves by 1, not by 3, despite the scale of its parent.
    c.translate(Vec3(0, 0, 1));  // along its own forward
    expectNear(c.position(), Vec3(13, 3, 0));
    c.lookAt(Vec3(13, 3, 10));
    expectNear(c.forward(), Vec3(0, 0, 1));

    EXPECT_EQ(&c.root(), &a);
    EXPECT_TRUE(c.isChildOf(a));
    EXPECT_FALSE(a.isChildOf(c));
    EXPECT_EQ(a.find("B/C"), &c);
    EXPECT_EQ(a.find("B/X"), nullptr);
    EXPECT_EQ(c.gameObject().path(), "/A/B/C");

    a.setParent(&c);  // would make a cycle: refused
    EXPECT_EQ(a.parent(), nullptr);
}

// Taking the list also empties it, so a second call returns just what changed in between. The
// names come in the order in which the transforms were listed.
std::vector<std::string> takeMoved(World& world) {
    std::vector<std::string> names;
    world.takeMovedTransforms([&](Transform& t) { names.push_back(t.gameObject().name()); });
    return names;
}

// A change lists a transform the physics world must look at again (one with shapes or with children) once until
// the list is taken, and a bare one never; a transform that goes away leaves the list, so a world that never takes
// it holds no more than its objects.
TEST(Transform, ChangedTransformsWithShapesOrChildrenAreListedOnceUntilTaken) {
    World world;
    GameObject& a = world.createObject("a");
    GameObject& b = world.createObject("b");
    b.addComponent<BoxCollider>();
    // Throws away what creating the objects and adding the collider may have listed, so that the
    // checks below start from an empty list.
    takeMoved(world);
    a.transform().setPosition({2.f, 0.f, 0.f});
    EXPECT_EQ(takeMoved(world), std::vector<std::string>{});  // bare: nothing of it to place
    b.transform().setPosition({1.f, 0.f, 0.f});
    b.transform().setEulerAngles({0.f, 90.f, 0.f});
    b.transform().setParent(&a.transform());
    // By now a has b as a child, so the same kind of change that left it out above puts it on the
    // list. It comes after b, which was listed by its first change and not again by the next two.
    a.transform().setLocalScale(Vec3(2.f));
    EXPECT_EQ(takeMoved(world), (std::vector<std::string>{"b", "a"}));
    a.transform().setPositionUnlisted({3.f, 0.f, 0.f});
    EXPECT_EQ(takeMoved(world), std::vector<std::string>{});
    EXPECT_EQ(a.transform().position(), Vec3(3.f, 0.f, 0.f));

    // Each passing object is listed by its move and destroyed without the list being taken. If it
    // stayed listed, the last takeMoved() would return its name, or reach a transform already
    // freed, instead of giving a alone.
    for (int i = 0; i < 1000; ++i) {
        GameObject& passing = world.createObject("passing");
        passing.addComponent<BoxCollider>();
        passing.transform().setPosition({float(i), 0.f, 0.f});
        world.destroyImmediate(passing);
        world.step(0.02f);  // the frame's end frees what was destroyed
    }
    a.transform().setPosition(Vec3(0.f));
    EXPECT_EQ(takeMoved(world), std::vector<std::string>{"a"});
}

TEST(Transform, ReparentingUnderAnInactiveObjectDeactivates) {
    // Declared before the world and so destroyed after it: the Recorder writes through a pointer
    // to this trace, which must outlast any callback made while the world is torn down.
    testing::Trace trace;
    World world;
    GameObject& hidden = world.createObject("Hidden");
    hidden.setActive(false);
    GameObject& mover = world.createObject("Mover");
    mover.addComponent<testing::Recorder>(trace, "m");
    trace.clear();
    // The mover's own active flag is not changed; its state follows the new parent. That is why
    // leaving the parent is enough to enable it again, with no second awake in the trace.
    mover.transform().setParent(&hidden.transform());
    EXPECT_FALSE(mover.activeInHierarchy());
    mover.transform().setParent(nullptr);
    EXPECT_TRUE(mover.activeInHierarchy());
    EXPECT_EQ(trace, (testing::Trace{"m.onDisable", "m.onEnable"}));
}

}  // namespace
}  // namespace engine
