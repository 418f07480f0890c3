/*
 * Steps small scenes by hand in ticks of kStep (0.02 s) and compares velocities and positions with
 * values worked out on paper. The sums rest on the order inside a step: forces and gravity change
 * the velocity first, then the body moves with the new velocity. Forces and position requests are
 * only stored when called, so nothing shows until the next step. The later tests add colliders and
 * check that contacts hold a body up or stop it without disturbing its motion along the surface,
 * partly through the events a Recorder writes to the log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

TEST(PhysicsMotion, ForceModesChangeVelocityAsTheyShould) {
    // With mass 2 and a push of 10, the four modes give 0.1, 0.2, 5 and 10 m/s: Force and Impulse
    // divide by the mass, Force and Acceleration multiply by the step length.
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of a 2 kg body pushed with 10 along x
    };
    const Case cases[] = {
        {ForceMode::Force, 10.f / 2.f * kStep},
        {ForceMode::Acceleration, 10.f * kStep},
        {ForceMode::Impulse, 10.f / 2.f},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        World world;
        GameObject& o = boxObject(world, "body", Vec3(0.f), Vec3(1.f), Body::Dynamic);
        auto& body = *o.getComponent<Rigidbody>();
        body.mass = 2.f;
        body.addForce({10.f, 0.f, 0.f}, c.mode);
        EXPECT_EQ(body.velocity.x, 0.f) << "forces wait for the physics step";
        world.step(kStep);
        EXPECT_NEAR(body.velocity.x, c.expected, 1e-5f) << int(c.mode);
        EXPECT_NEAR(o.transform().position().x, c.expected * kStep, 1e-6f) << "moves with the new velocity";
        world.step(kStep);
        // A force kept by mistake would add its share again here, taking the Force case from 0.1
        // to 0.2.
        EXPECT_NEAR(body.velocity.x, c.expected, 1e-5f) << "a force lasts one step";
    }
}

TEST(PhysicsMotion, GravityDragAndKinematicBodies) {
    World world;
    GameObject& falling = world.createObject("falling");
    auto& fall = falling.addComponent<Rigidbody>();
    GameObject& slowed = world.createObject("slowed");
    auto& slow = slowed.addComponent<Rigidbody>();
    slow.useGravity = false;
    slow.drag = 1.f;
    slow.velocity = {10.f, 0.f, 0.f};
    GameObject& held = world.createObject("held");
    auto& kinematic = held.addComponent<Rigidbody>();
    kinematic.isKinematic = true;

    // This first step stands apart because drag is checked after exactly one step: 10 * (1 - 1 *
    // 0.02) = 9.8. The loop below starts at 1, so both together make 50 steps, or one second.
    world.step(kStep);
    EXPECT_NEAR(slow.velocity.x, 10.f * (1.f - kStep), 1e-5f);
    for (int i = 1; i < 50; ++i) {
        // Pushed at every step, the kinematic body must still end with no velocity and no
        // displacement.
        kinematic.addForce({0.f, 100.f, 0.f});
        world.step(kStep);
    }
    EXPECT_NEAR(fall.velocity.y, -9.81f, 1e-3f);  // one second of free fall
    // The position after n steps is the sum of the velocities so far, -g * h * h * (1 + 2 + ... +
    // n). For n = 50 that is -9.81 * 0.0004 * 1275, about -5.003, not the -4.905 of the continuous
    // formula, so another integration order would fail here.
    EXPECT_NEAR(falling.transform().position().y, -9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
    EXPECT_EQ(held.transform().position(), Vec3(0.f));
    EXPECT_EQ(kinematic.velocity, Vec3(0.f));

    kinematic.movePosition({1.f, 2.f, 3.f});
    EXPECT_EQ(held.transform().position(), Vec3(0.f)) << "moved at the next physics step";
    world.step(kStep);
    EXPECT_EQ(held.transform().position(), Vec3(1.f, 2.f, 3.f));
}

TEST(PhysicsMotion, AngularVelocityTurnsTheBody) {
    World world;
    GameObject& o = world.createObject("spinner");
    auto& body = o.addComponent<Rigidbody>();
    body.useGravity = false;
    // Any angular drag would slow the spin, and the body would fall short of the full quarter turn
    // after 50 steps.
    body.angularDrag = 0.f;
    body.angularVelocity = {0.f, glm::half_pi<float>(), 0.f};  // a quarter turn per second, to the right
    for (int i = 0; i < 50; ++i) world.step(kStep);
    EXPECT_NEAR(glm::distance(o.transform().forward(), kVecRight), 0.f, 1e-4f);
    body.freezeRotation = true;
    // The angular velocity is not cleared by the test, so without the freeze this step would turn
    // the body by another 0.03 rad, far beyond the tolerance.
    world.step(kStep);
    EXPECT_NEAR(glm::distance(o.transform().forward(), kVecRight), 0.f, 1e-4f);
}

TEST(PhysicsMotion, RestingBodiesStayOnTheGround) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> addShape;
        float bottom;  // of the shape below the object's origin
        Vec3 euler;
    };
    const Case cases[] = {
        {"box", [](GameObject& o) { o.addComponent<BoxCollider>(); }, 0.5f, {0.f, 0.f, 0.f}},
        {"turned box",
         [](GameObject& o) {
             o.addComponent<BoxCollider>().setSize({2.f, 1.f, 4.f});
         },
         0.5f,
         {0.f, 30.f, 0.f}},
        {"sphere", [](GameObject& o) { o.addComponent<SphereCollider>(); }, 0.5f, {0.f, 0.f, 0.f}},
        {"capsule", [](GameObject& o) { o.addComponent<CapsuleCollider>(); }, 1.f, {0.f, 0.f, 0.f}},
        {"lying capsule",
         [](GameObject& o) { o.addComponent<CapsuleCollider>().setDirection(2); },
         0.5f,
         {0.f, 45.f, 0.f}},
    };
    for (const Case& c : cases) {
        EventLog log;
        World world;
        groundObject(world).addComponent<Recorder>(&log);
        GameObject& o = world.createObject("body");
        // The shape starts 0.3 m above the floor, a fall of about a quarter of a second, which
        // leaves most of the first 50 steps for settling. The spot is off the origin so that
        // sideways drift shows in x and z.
        o.transform().setPosition({3.f, c.bottom + 0.3f, -2.f});
        o.transform().setEulerAngles(c.euler);
        auto& body = o.addComponent<Rigidbody>();
        c.addShape(o);
        for (int i = 0; i < 50; ++i) world.step(kStep);  // drop and settle
        for (int i = 0; i < 250; ++i) {                  // five seconds at rest
            world.step(kStep);
            ASSERT_NEAR(o.transform().position().y, c.bottom, 0.01f) << c.name << " step " << i;
        }
        EXPECT_LT(glm::length(body.velocity), 1e-3f) << c.name;
        EXPECT_NEAR(o.transform().position().x, 3.f, 1e-4f) << c.name;
        EXPECT_NEAR(o.transform().position().z, -2.f, 1e-4f) << c.name;
        // Stay events come in large numbers and are dropped. What remains must be a single enter:
        // a body that bounced or jittered out of contact would add an exit and another enter.
        std::erase(log.lines, "ground collisionStay body");
        EXPECT_EQ(log.lines, std::vector<std::string>{"ground collisionEnter body"}) << c.name;
    }
}

// A car-sized box driven along x at 20 m/s on the ground.
GameObject& carObject(World& world, Vec3 position) {
    GameObject& car = boxObject(world, "car", position, {4.5f, 1.5f, 2.f}, Body::Dynamic);
    auto& body = *car.getComponent<Rigidbody>();
    // boxObject switches gravity off, but the car has to press on the ground for these tests to
    // mean anything.
    body.useGravity = true;
    body.velocity = {20.f, 0.f, 0.f};
    return car;
}

TEST(PhysicsMotion, CarStopsAtAWall) {
    EventLog log;
    World world;
    groundObject(world);
    GameObject& wall = boxObject(world, "wall", {20.5f, 1.5f, 0.f}, {1.f, 3.f, 20.f});
    wall.addComponent<Recorder>(&log);
    GameObject& car = carObject(world, {0.f, 0.75f, 0.f});
    // The front starts at 2.25 and the wall's face is at 20. At 0.4 m per step the 17.75 m gap is
    // used up in the 45th step, so the car spends the remaining steps held against the wall.
    for (int i = 0; i < 100; ++i) world.step(kStep);
    const float front = car.transform().position().x + 2.25f;
    EXPECT_NEAR(front, 20.f, 0.01f);  // against the wall's face
    EXPECT_NEAR(car.getComponent<Rigidbody>()->velocity.x, 0.f, 1e-4f);
    EXPECT_NEAR(car.transform().position().y, 0.75f, 0.01f);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), "wall collisionEnter car");
}

TEST(PhysicsMotion, CarKeepsItsSpeedAcrossTheSeamsOfTheGround) {
    World world;
    // Laid from the far end, so that the piece ahead is always met before the piece under the car.
    for (int i = 11; i >= 0; --i) groundObject(world, {5.f + 10.f * i, -0.5f, 0.f}, {10.f, 1.f, 10.f});
    // The front crosses each seam by only 2 mm in the step it gets there (0.4 m per step, 10 m pieces), less than
    // the car sinks into the ground in one step.
    GameObject& car = carObject(world, {6.002f - 2.25f, 0.75f, 0.f});
    for (int i = 0; i < 150; ++i) world.step(kStep);  // three seconds: six seams
    // A seam taken for a wall would cost speed here, as the contact would push against x instead
    // of up.
    EXPECT_NEAR(car.getComponent<Rigidbody>()->velocity.x, 20.f, 1e-3f);
    EXPECT_NEAR(car.transform().position().x, 3.752f + 60.f, 0.1f);
    EXPECT_NEAR(car.transform().position().y, 0.75f, 0.01f);
}

}  // namespace
}  // namespace physics_test
