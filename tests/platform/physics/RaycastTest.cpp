/*
 * Casts rays at freshly built scenes and checks the hit's distance, point, normal, object and
 * body. No test steps the world, so a query has to see new, moved, disabled or deactivated shapes
 * straight away. The rays name no world, yet they find the shapes of the one just created. By
 * default a ray passes over triggers, disabled colliders, the ignore layer and any shape that
 * holds its start.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"
#include "platform/physics/Physics.h"

namespace physics_test {
namespace {

TEST(Raycast, HitsEachShapeAtItsSurface) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> addShape;
        // The object's z of 10 less the shape's reach towards the ray: the box of 4 turned onto z
        // reaches 2, giving 8, and the sphere shifted by -2 with radius 0.5 gives 10 - 2 - 0.5 =
        // 7.5.
        float distance;  // from the origin along +z to a shape whose object sits at z = 10
    };
    const Case cases[] = {
        {"box", [](GameObject& o) { o.addComponent<BoxCollider>().setSize(Vec3(2.f)); }, 9.f},
        {"sphere", [](GameObject& o) { o.addComponent<SphereCollider>().setRadius(1.f); }, 9.f},
        {"capsule across", [](GameObject& o) { o.addComponent<CapsuleCollider>().setRadius(0.5f); }, 9.5f},
        {"capsule along", [](GameObject& o) { o.addComponent<CapsuleCollider>().setDirection(2); }, 9.f},
        {"turned box",
         [](GameObject& o) {  // 4 high, laid along z by a quarter turn about x
             o.addComponent<BoxCollider>().setSize({2.f, 4.f, 2.f});
             o.transform().setEulerAngles({90.f, 0.f, 0.f});
         },
         8.f},
        {"shifted centre",
         [](GameObject& o) {
             o.addComponent<SphereCollider>().setCenter({0.f, 0.f, -2.f});
         },
         7.5f},
    };
    for (const Case& c : cases) {
        World world;
        GameObject& o = world.createObject("target");
        o.transform().setPosition({0.f, 0.f, 10.f});
        c.addShape(o);
        RaycastHit hit;
        // The direction has length 3 on purpose. Distances must still come out in world units, so
        // the box is hit at 9 and not at 3.
        ASSERT_TRUE(Physics::raycast(Vec3(0.f), {0.f, 0.f, 3.f}, 100.f, hit)) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(glm::distance(hit.point, Vec3(0.f, 0.f, c.distance)), 0.f, 1e-4f) << c.name;
        EXPECT_NEAR(glm::distance(hit.normal, Vec3(0.f, 0.f, -1.f)), 0.f, 1e-4f) << c.name;
        EXPECT_EQ(hit.gameObject.get(), &o) << c.name;
        // The maximum ends 0.01 before the surface. The hit is reused from here on, so the checks
        // of its contents have to come first.
        EXPECT_FALSE(Physics::raycast(Vec3(0.f), kVecForward, c.distance - 0.01f, hit)) << c.name << ": too short";
        EXPECT_FALSE(Physics::raycast({3.f, 0.f, 0.f}, kVecForward, 100.f, hit)) << c.name << ": beside it";
        EXPECT_FALSE(Physics::raycast(Vec3(0.f), -kVecForward, 100.f, hit)) << c.name << ": away from it";
    }
}

TEST(Raycast, TakesTheNearestSolidShapeOfTheLayersAsked) {
    World world;
    // The farther box is made first, so an answer that followed creation order would be caught,
    // both here and in the sorted list below.
    boxObject(world, "far", {0.f, 0.f, 30.f}, Vec3(2.f));
    boxObject(world, "near", {0.f, 0.f, 20.f}, Vec3(2.f));
    boxObject(world, "trigger", {0.f, 0.f, 5.f}, Vec3(2.f), Body::None, true);
    GameObject& ignored = boxObject(world, "ignored", {0.f, 0.f, 10.f}, Vec3(2.f));
    ignored.setLayer(Physics::kIgnoreRaycastLayer);
    GameObject& off = boxObject(world, "off", {0.f, 0.f, 15.f}, Vec3(2.f));
    off.getComponent<Collider>()->setEnabled(false);
    boxObject(world, "around", Vec3(0.f), Vec3(4.f));  // holds the origin

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0.f), kVecForward, 1000.f, hit));
    EXPECT_EQ(hit.gameObject->name(), "near");
    // Asking for all layers brings back only the box on the ignore layer, whose face at 9 is
    // nearer than the one at 19. The trigger at 5 is still passed over, as the mask has no say in
    // that.
    ASSERT_TRUE(Physics::raycast(Vec3(0.f), kVecForward, 1000.f, hit, Physics::kAllLayers));
    EXPECT_EQ(hit.gameObject->name(), "ignored");

    std::vector<std::string> names;
    for (const RaycastHit& h : Physics::raycastAll(Vec3(0.f), kVecForward)) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"near", "far"}));
}

TEST(Raycast, ReportsTheBodyOfTheShapeHit) {
    World world;
    GameObject& heli = world.createObject("heli");
    auto& body = heli.addComponent<Rigidbody>();
    heli.addComponent<SphereCollider>();  // the probe starts inside it and passes through
    GameObject& skid = world.createObject("skid");
    skid.transform().setParent(&heli.transform(), false);
    skid.transform().setLocalPosition({0.f, -1.f, 0.f});
    skid.addComponent<BoxCollider>().setSize({1.f, 0.2f, 1.f});
    groundObject(world, {0.f, -5.5f, 0.f});

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0.f), -kVecUp, 10.f, hit));
    EXPECT_EQ(hit.gameObject.get(), &skid);
    // The skid has no Rigidbody of its own, so the hit reports the one on its parent.
    EXPECT_EQ(hit.rigidbody.get(), &body);
    // The skid's centre is at -1 and it is 0.2 high, which puts its top at -0.9.
    EXPECT_NEAR(hit.distance, 0.9f, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.normal, kVecUp), 0.f, 1e-4f);

    skid.setActive(false);
    ASSERT_TRUE(Physics::raycast(Vec3(0.f), -kVecUp, 10.f, hit));
    EXPECT_EQ(hit.gameObject->name(), "ground");
    // The same hit held the helicopter's body a moment ago, so a new result must clear it for a
    // shape without one.
    EXPECT_FALSE(hit.rigidbody);
    // The ground's top is at -5, just out of reach of 4.9.
    EXPECT_FALSE(Physics::raycast(Vec3(0.f), -kVecUp, 4.9f, hit));
}

}  // namespace
}  // namespace physics_test
