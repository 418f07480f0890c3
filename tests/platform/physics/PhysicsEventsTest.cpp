/*
 * Checks which trigger and collision events physics sends, to whom, in which order and in which
 * step. Each test builds a small world, moves or changes something, steps, and compares the lines
 * that Recorder components wrote into an EventLog. Taking the lines empties the log, so each
 * comparison covers only what happened since the last one. Order counts as well as content. The
 * last test runs one random crowd with both broadphase methods and expects identical events and
 * positions.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"
#include "platform/core/Random.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

// A kinematic ball slides along x through a static trigger gate (box of size 2 at the origin).
class PhysicsGate : public ::testing::Test {
protected:
    // The gate is made before the ball, and the expected lines name it first in every pair. The
    // ball starts clear: it ends at x = -2.5, while the gate begins at -1.
    void SetUp() override {
        gate = &boxObject(world, "gate", {0.f, 0.f, 0.f}, Vec3(2.f), Body::None, true);
        gate->addComponent<Recorder>(&log);
        ball = &sphereObject(world, "ball", {-3.f, 0.f, 0.f}, 0.5f, Body::Kinematic);
        ball->addComponent<Recorder>(&log);
    }
    // Places the ball directly instead of giving it a velocity, so x is exact when the step looks
    // for overlaps.
    void stepTo(float x) {
        ball->transform().setPosition({x, 0.f, 0.f});
        world.step(kStep);
    }
    // Declared before world and so destroyed after it: the recorders in the world hold a pointer
    // to this log.
    EventLog log;
    World world;
    GameObject* gate = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(PhysicsGate, EnterStaysEveryStepThenExitsOnBothSides) {
    // The ball's edge is at -1.5 + 0.5 = -1, exactly on the face of the gate.
    stepTo(-1.5f);  // only touching: no overlap yet
    EXPECT_EQ(log.take(), Lines{});
    stepTo(-1.f);
    EXPECT_EQ(log.take(), (Lines{"gate triggerEnter ball", "ball triggerEnter gate"}));
    for (float x : {-0.5f, 0.f, 1.f}) {
        stepTo(x);
        EXPECT_EQ(log.take(), (Lines{"gate triggerStay ball", "ball triggerStay gate"})) << x;
    }
    // The near edge is at 1.6 - 0.5 = 1.1, past the face at 1. At x = 1 it was still at 0.5,
    // inside.
    stepTo(1.6f);
    EXPECT_EQ(log.take(), (Lines{"gate triggerExit ball", "ball triggerExit gate"}));
    stepTo(5.f);
    EXPECT_EQ(log.take(), Lines{});
}

// Stays go to the components listening as a step begins: one added while the pair lasts hears the next stay,
// and none reach it once it is gone.
TEST(PhysicsEvents, StayListenersAddedAndRemovedWhileAPairLasts) {
    EventLog log;
    World w;
    GameObject& post = boxObject(w, "post", {0.f, 0.f, 0.f}, Vec3(2.f), Body::None, true);
    sphereObject(w, "ball", {0.f, 0.f, 0.f}, 0.5f, Body::Kinematic);
    w.step(kStep);  // the pair begins, with nobody to hear it
    Recorder& listener = post.addComponent<Recorder>(&log);
    // The newcomer gets a stay and no belated enter, because the pair began a step earlier.
    w.step(kStep);
    EXPECT_EQ(log.take(), Lines{"post triggerStay ball"});
    w.destroy(listener);
    for (int frame = 0; frame < 2; ++frame) {  // marked at once, gone at the end of the first frame
        w.step(kStep);
        EXPECT_EQ(log.take(), Lines{}) << frame;
    }
}

// Switching off or destroying the whole ball silences its own recorder too, so only the gate hears
// the exit. When only the shape goes, the ball object still listens and both sides hear it. Every
// case builds a fresh world, because leaving cannot be undone for the next one.
TEST_F(PhysicsGate, LeavingTheWorldMidOverlapEndsThePair) {
    struct Case {
        const char* name;
        std::function<void(World&, GameObject&)> leave;
        Lines expected;  // in the frame of leaving
    };
    const Case cases[] = {
        {"deactivate object", [](World&, GameObject& b) { b.setActive(false); }, {"gate triggerExit ball"}},
        {"destroy object", [](World& w, GameObject& b) { w.destroy(b); }, {"gate triggerExit ball"}},
        {"disable shape",
         [](World&, GameObject& b) { b.getComponent<Collider>()->setEnabled(false); },
         {"gate triggerExit ball", "ball triggerExit gate"}},
        {"destroy shape",
         [](World& w, GameObject& b) { w.destroy(*b.getComponent<Collider>()); },
         {"gate triggerExit ball", "ball triggerExit gate"}},
    };
    for (const Case& c : cases) {
        EventLog events;
        World w;
        boxObject(w, "gate", {0.f, 0.f, 0.f}, Vec3(2.f), Body::None, true).addComponent<Recorder>(&events);
        GameObject& b = sphereObject(w, "ball", {0.f, 0.f, 0.f}, 0.5f, Body::Kinematic);
        b.addComponent<Recorder>(&events);
        w.step(kStep);
        // Throws away the enter lines of the first step, so that only the leaving is compared.
        events.take();
        c.leave(w, b);
        w.step(kStep);  // destruction happens at the end of this frame, after its physics step
        Lines seen = events.take();
        // A pair whose ball is only marked for destruction may still send a stay in this step.
        // Stays are dropped so that all four cases compare their exits alone.
        std::erase_if(seen, [](const std::string& l) { return l.find("Stay") != std::string::npos; });
        EXPECT_EQ(seen, c.expected) << c.name;
        // The exit must come once and not be repeated in the next frame.
        w.step(kStep);
        EXPECT_EQ(events.take(), Lines{}) << c.name;
    }
}

TEST_F(PhysicsGate, ComingBackAfterDeactivationEntersAgain) {
    stepTo(0.f);
    ball->setActive(false);
    world.step(kStep);
    // Drops both the first enter and the exit caused by switching off.
    log.take();
    ball->setActive(true);
    world.step(kStep);
    // The ball has not moved, yet the overlap counts as new: an enter, not a stay.
    EXPECT_EQ(log.take(), (Lines{"gate triggerEnter ball", "ball triggerEnter gate"}));
}

// A coin hides itself when a car drives into it: whoever heard the pair begin hears it end, nobody else.
struct HidesOnEnter : Recorder {
    using Recorder::Recorder;
    // The event is logged first, then the object goes inactive while the pair's events are still
    // being handed out.
    void onTriggerEnter(Collider& o) {
        Recorder::onTriggerEnter(o);
        gameObject().setActive(false);
    }
};

// The order of creation decides who is told first. With the coin first, it hides before the car's
// turn, so the car hears neither enter nor exit. With the car first, the car has heard the enter
// and must get its exit within the same step. The hidden coin hears no exit either way.
TEST(PhysicsEvents, AShapeLeavingInsideItsOwnEnterEndsThePairForThoseWhoHeardIt) {
    for (bool coinFirst : {true, false}) {
        EventLog log;
        World world;
        auto addCoin = [&] {
            sphereObject(world, "coin", Vec3(0.f), 0.5f, Body::None, true).addComponent<HidesOnEnter>(&log);
        };
        if (coinFirst) addCoin();
        // Starts away from the coin, so the first step begins no pair.
        boxObject(world, "car", {5.f, 0.f, 0.f}, Vec3(1.f), Body::Kinematic).addComponent<Recorder>(&log);
        if (!coinFirst) addCoin();
        world.step(kStep);
        world.find("car")->transform().setPosition(Vec3(0.f));
        world.step(kStep);
        // The car heard nothing when the coin went first; otherwise it heard the pair begin and end.
        const Lines expected = coinFirst
                                   ? Lines{"coin triggerEnter car"}
                                   : Lines{"car triggerEnter coin", "coin triggerEnter car", "car triggerExit coin"};
        EXPECT_EQ(log.take(), expected) << (coinFirst ? "coin first" : "car first");
        world.step(kStep);
        EXPECT_EQ(log.take(), Lines{});
    }
}

TEST(PhysicsEvents, BodyOnAParentHearsItsChildShapes) {
    EventLog log;
    World world;
    boxObject(world, "zone", {0.f, 0.f, 0.f}, Vec3(4.f), Body::None, true).addComponent<Recorder>(&log);
    // The car has a body and a recorder but no shape. What it hears comes through the bumper's
    // shape.
    GameObject& car = world.createObject("car");
    car.transform().setPosition({10.f, 0.f, 0.f});
    addBody(car, Body::Kinematic);
    car.addComponent<Recorder>(&log);
    GameObject& bumper = world.createObject("bumper");
    // The false keeps the local values instead of the place in the world; the next line then sets
    // the offset from the car.
    bumper.transform().setParent(&car.transform(), false);
    bumper.transform().setLocalPosition({-1.f, 0.f, 0.f});
    bumper.addComponent<BoxCollider>();
    bumper.addComponent<Recorder>(&log);

    world.step(kStep);
    EXPECT_EQ(log.take(), Lines{});
    // The bumper's centre lands at 3 - 1 = 2, on the zone's face. The zone's event names the
    // bumper, whose shape it met, and the car is told last, as the owner of the body.
    car.transform().setPosition({3.f, 0.f, 0.f});  // only the bumper reaches into the zone
    world.step(kStep);
    EXPECT_EQ(log.take(), (Lines{"zone triggerEnter bumper", "bumper triggerEnter zone", "car triggerEnter zone"}));
    EXPECT_EQ(bumper.getComponent<Collider>()->attachedRigidbody(), car.getComponent<Rigidbody>());
}

// The table holds three rules. Two objects without a body never report. If either shape is a
// trigger, one body of either sort is enough for trigger events. Two solid shapes report a
// collision only if at least one of the bodies is dynamic.
TEST(PhysicsEvents, WhichPairsReport) {
    enum Kind { None, TriggerEvents, CollisionEvents };
    struct Side {
        Body body;
        bool trigger;
    };
    struct Case {
        const char* name;
        Side a, b;
        Kind expected;
    };
    const Case cases[] = {
        {"static solid, static trigger", {Body::None, false}, {Body::None, true}, None},
        {"kinematic solid, static trigger", {Body::Kinematic, false}, {Body::None, true}, TriggerEvents},
        {"static solid, kinematic trigger", {Body::None, false}, {Body::Kinematic, true}, TriggerEvents},
        {"dynamic solid, static trigger", {Body::Dynamic, false}, {Body::None, true}, TriggerEvents},
        {"two triggers, one kinematic", {Body::Kinematic, true}, {Body::None, true}, TriggerEvents},
        {"kinematic solid, static solid", {Body::Kinematic, false}, {Body::None, false}, None},
        {"two kinematic solids", {Body::Kinematic, false}, {Body::Kinematic, false}, None},
        {"dynamic solid, static solid", {Body::Dynamic, false}, {Body::None, false}, CollisionEvents},
        {"dynamic solid, kinematic solid", {Body::Dynamic, false}, {Body::Kinematic, false}, CollisionEvents},
        {"two dynamic solids", {Body::Dynamic, false}, {Body::Dynamic, false}, CollisionEvents},
    };
    for (const Case& c : cases) {
        EventLog log;
        World world;
        boxObject(world, "a", {0.f, 0.f, 0.f}, Vec3(1.f), c.a.body, c.a.trigger).addComponent<Recorder>(&log);
        // Half a unit from the first box, so the two unit boxes share x from 0 to 0.5 in every
        // case and only the kinds decide the result.
        boxObject(world, "b", {0.5f, 0.f, 0.f}, Vec3(1.f), c.b.body, c.b.trigger).addComponent<Recorder>(&log);
        world.step(kStep);
        const Lines expected = c.expected == None            ? Lines{}
                               : c.expected == TriggerEvents ? Lines{"a triggerEnter b", "b triggerEnter a"}
                                                             : Lines{"a collisionEnter b", "b collisionEnter a"};
        EXPECT_EQ(log.take(), expected) << c.name;
    }
}

TEST(PhysicsEvents, ShapesOfOneBodyNeverPair) {
    EventLog log;
    World world;
    GameObject& body = boxObject(world, "body", {0.f, 0.f, 0.f}, Vec3(1.f), Body::Dynamic);
    body.addComponent<Recorder>(&log);
    GameObject& sensor = world.createObject("sensor");
    sensor.transform().setParent(&body.transform(), false);
    // The sphere sits at the centre of the box, and a trigger meeting a dynamic body would report.
    // Only their shared body keeps the pair silent.
    sensor.addComponent<SphereCollider>().setIsTrigger(true);
    world.step(kStep);
    EXPECT_EQ(log.take(), Lines{});
}

// A collision receiver reads the other body: a fast car passes through a standing figure (two dynamic bodies
// do not push each other).
struct ImpactProbe : Component {
    // Below zero means that no collision was heard yet, since a speed cannot be negative. The
    // test's loop relies on this.
    float otherSpeed = -1.f;
    std::string otherShape;
    Vec3 relativeVelocity{0.f};
    Vec3 normal{0.f};
    // Copies out what the test reads after the step. It needs the other side to have a body, as
    // the car does, and at least one contact, since at(0) throws on an empty list.
    void onCollisionEnter(const Collision& c) {
        otherSpeed = c.rigidbody->speed();
        otherShape = c.collider->gameObject().name();
        relativeVelocity = c.relativeVelocity;
        normal = c.contacts.at(0).normal;
    }
};

TEST(PhysicsEvents, ReceiverReadsTheOtherBody) {
    World world;
    GameObject& car = boxObject(world, "car", {-3.f, 0.f, 0.f}, {2.f, 1.f, 1.f}, Body::Dynamic);
    car.getComponent<Rigidbody>()->velocity = {12.f, 0.f, 0.f};
    GameObject& figure = boxObject(world, "figure", {0.f, 0.f, 0.f}, Vec3(1.f), Body::Dynamic);
    auto& probe = figure.addComponent<ImpactProbe>();
    // The gap is 1.5 (car front at -2, figure at -0.5) and the car covers 0.24 a step, so about
    // seven steps are enough. The loop ends at the first hit, and the limit of 20 ends it if none
    // comes.
    for (int i = 0; i < 20 && probe.otherSpeed < 0.f; ++i) world.step(kStep);
    EXPECT_FLOAT_EQ(probe.otherSpeed, 12.f);
    EXPECT_EQ(probe.otherShape, "car");
    EXPECT_NEAR(glm::distance(probe.relativeVelocity, Vec3(12.f, 0.f, 0.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(probe.normal, Vec3(1.f, 0.f, 0.f)), 0.f, 1e-4f);  // away from the car
}

// Only the ground has a recorder, so each step gives a single line. The person stays where it is;
// its pair begins and ends through changes of kind alone.
TEST(PhysicsEvents, ChangingAPairsKindEndsOneAndStartsTheOther) {
    EventLog log;
    World world;
    GameObject& ground = groundObject(world);
    ground.setName("Ground");
    ground.addComponent<Recorder>(&log);
    GameObject& person = boxObject(world, "person", {0.f, 0.5f, 0.f}, Vec3(1.f), Body::Dynamic);
    person.getComponent<Rigidbody>()->useGravity = true;
    world.step(kStep);
    EXPECT_EQ(log.take(), Lines{"Ground collisionEnter person"});
    world.step(kStep);
    EXPECT_EQ(log.take(), Lines{"Ground collisionStay person"});

    person.getComponent<Rigidbody>()->isKinematic = true;  // kinematic on static: no collision any more
    world.step(kStep);
    EXPECT_EQ(log.take(), Lines{"Ground collisionExit person"});

    person.getComponent<Rigidbody>()->isKinematic = false;
    // Both changes come before one step, which sees only their outcome: the pair begins as a
    // trigger, with no collision enter in between.
    person.getComponent<Collider>()->setIsTrigger(true);  // a trigger resting in the ground
    world.step(kStep);
    EXPECT_EQ(log.take(), Lines{"Ground triggerEnter person"});
}

TEST(PhysicsEvents, TemplatesStayOutOfPhysicsAndTheirCopiesJoin) {
    EventLog log;
    World world;
    // Made inactive and left at the origin, right where the car is, so it would be heard at once
    // if it took part.
    GameObject& tmpl = world.createObject("coin", false);
    tmpl.addComponent<SphereCollider>().setIsTrigger(true);
    tmpl.addComponent<Recorder>(&log);
    boxObject(world, "car", {0.f, 0.f, 0.f}, Vec3(1.f), Body::Kinematic);
    world.step(kStep);
    EXPECT_EQ(log.take(), Lines{});
    world.instantiate(tmpl, {0.2f, 0.f, 0.f}, kQuatIdentity);
    world.step(kStep);
    // The copy is active, keeps the name and writes to the same log through its copied recorder.
    EXPECT_EQ(log.take(), Lines{"coin triggerEnter car"});
    // The car and the copy; the template is not counted.
    EXPECT_EQ(world.service<PhysicsWorld>().colliderCount(), 2u);
}

// Shapes are placed again only when something they hang on changed: each change below must bring a static trigger
// ("gate", under "holder" at x = 10) onto a resting kinematic box ("probe", at the origin) within one step.
TEST(PhysicsEvents, ShapesFollowTheirTransformsParentsAndMeasures) {
    struct Case {
        const char* name;
        // The first function prepares a scene that must still be silent after a step. The second
        // makes the one change that must bring the shapes together.
        std::function<void(GameObject&holder, GameObject&gate, GameObject&probe)> before, change;
    };
    const auto none = [](GameObject&, GameObject&, GameObject&) {};
    const Case cases[] = {
        {"gate moved", none,
         [](GameObject&, GameObject& gate, GameObject&) {
             // The gate now covers x from -0.5 to 1.5 and the probe from -0.5 to 0.5.
             gate.transform().setPosition({0.5f, 0.f, 0.f});
         }},
        {"holder moved", none,
         [](GameObject& holder, GameObject&, GameObject&) {
             holder.transform().setPosition({0.5f, 0.f, 0.f});
         }},
        {"holder turned",
         [](GameObject&, GameObject& gate, GameObject&) {
             // Under the holder at x = 10 this puts the gate at (10, 0, 10). Turning the holder by
             // 270 degrees swings that offset of 10 from +z to -x, which brings the gate to the
             // origin.
             gate.transform().setLocalPosition({0.f, 0.f, 10.f});
         },
         [](GameObject& holder, GameObject&, GameObject&) {
             holder.transform().setEulerAngles({0.f, 270.f, 0.f});
         }},
        {"gate grown", none,
         [](GameObject&, GameObject& gate, GameObject&) {
             // Half of 22 is 11, so from its centre at x = 10 the gate reaches back to -1.
             gate.getComponent<BoxCollider>()->setSize({22.f, 2.f, 2.f});
         }},
        {"gate re-centred", none,
         [](GameObject&, GameObject& gate, GameObject&) {
             // Only the shape shifts, to 10 - 9.5 = 0.5; the object stays at x = 10.
             gate.getComponent<BoxCollider>()->setCenter({-9.5f, 0.f, 0.f});
         }},
        {"gate moved out of its holder", none,
         [](GameObject&, GameObject& gate, GameObject&) { gate.transform().setParent(nullptr, false); }},
        {"probe moved, then turned",
         [](GameObject&, GameObject&, GameObject& probe) {
             // Long in z and thin in x, the probe spans only 3.5 to 4.5 at x = 4. Turned a
             // quarter, its length lies along x from -2 to 10 and reaches the gate, which begins
             // at 9.
             probe.getComponent<BoxCollider>()->setSize({1.f, 1.f, 12.f});
             probe.transform().setPosition({4.f, 0.f, 0.f});
         },
         [](GameObject&, GameObject&, GameObject& probe) {
             probe.transform().setEulerAngles({0.f, 90.f, 0.f});
         }},
        {"probe moved twice",
         [](GameObject&, GameObject&, GameObject& probe) {
             probe.transform().setPosition({5.f, 0.f, 0.f});
         },
         [](GameObject&, GameObject&, GameObject& probe) {
             // The probe now ends at 9.5, inside the gate. A second move must be noticed just like
             // the first.
             probe.transform().setPosition({9.f, 0.f, 0.f});
         }},
    };
    for (const Case& c : cases) {
        EventLog log;
        World world;
        GameObject& holder = world.createObject("holder");
        holder.transform().setPosition({10.f, 0.f, 0.f});
        GameObject& gate = boxObject(world, "gate", {10.f, 0.f, 0.f}, Vec3(2.f), Body::None, true);
        // The gate keeps its place in the world, which makes its local position zero. That is why
        // the case that takes it off its holder with false drops it at the origin.
        gate.transform().setParent(&holder.transform());
        gate.addComponent<Recorder>(&log);
        GameObject& probe = boxObject(world, "probe", Vec3(0.f), Vec3(1.f), Body::Kinematic);
        world.step(kStep);
        c.before(holder, gate, probe);
        // Settles the preparation, so that the next step has only the change itself to react to.
        world.step(kStep);
        EXPECT_EQ(log.take(), Lines{}) << c.name;
        c.change(holder, gate, probe);
        world.step(kStep);
        EXPECT_EQ(log.take(), Lines{"gate triggerEnter probe"}) << c.name;
    }
}

// A body moving under its velocity carries its shapes along in the step; what game code changes between steps
// (measures, a turn, a jump, shapes on children) must still be where the step looks.
TEST(PhysicsEvents, ShapesOfMovingBodiesFollowWhatChangesBetweenSteps) {
    struct Case {
        const char* name;
        std::function<void(GameObject&probe)> before, change;
        int stepsToEnter;
        const char* entering;
    };
    const auto none = [](GameObject&) {};
    // Adds a unit box in front of the probe. After the first step the probe is at 0.1; one step
    // later the part ends at 0.2 + 8.25 + 0.5 = 8.95, short of the gate at 9, and after another at
    // 9.05, inside it.
    const auto addPart = [](GameObject& probe, Body body) {
        GameObject& part = boxObject(probe.world(), "part", Vec3(0.f), Vec3(1.f), body);
        part.transform().setParent(&probe.transform(), false);
        part.transform().setLocalPosition({8.25f, 0.f, 0.f});  // reaches the gate after two steps
    };
    const Case cases[] = {
        {"probe grown", none,
         [](GameObject& p) {
             // Half of 20 is 10, so the probe, at about 0.2, reaches well past the gate's near
             // face.
             p.getComponent<BoxCollider>()->setSize({20.f, 1.f, 1.f});
         },
         1, "probe"},
        {"probe turned",  // its shape off its centre: turned a quarter right, the shape lies at x = 10
         [](GameObject& p) {
             p.getComponent<BoxCollider>()->setCenter({0.f, 0.f, 10.f});
         },
         [](GameObject& p) {
             p.transform().setEulerAngles({0.f, 90.f, 0.f});
         },
         1, "probe"},
        {"probe moved", none,
         [](GameObject& p) {
             p.transform().setPosition({10.f, 0.f, 0.f});
         },
         1, "probe"},
        {"shape on a child", none, [&](GameObject& p) { addPart(p, Body::None); }, 2, "part"},
        {"child with a body of its own", none, [&](GameObject& p) { addPart(p, Body::Kinematic); }, 2, "part"},
    };
    for (const Case& c : cases) {
        EventLog log;
        World world;
        boxObject(world, "gate", {10.f, 0.f, 0.f}, Vec3(2.f), Body::None, true).addComponent<Recorder>(&log);
        GameObject& probe = boxObject(world, "probe", Vec3(0.f), Vec3(1.f), Body::Dynamic);
        probe.getComponent<Rigidbody>()->velocity = {5.f, 0.f, 0.f};  // 0.1 m a step
        c.before(probe);
        // Lets the body carry its shape through one step before anything is changed from outside.
        world.step(kStep);
        c.change(probe);
        // Steps until the first line appears. The limit of five makes a case without any event
        // fail instead of running on for ever.
        int steps = 0;
        while (log.lines.empty() && steps < 5) world.step(kStep), ++steps;
        EXPECT_EQ(log.take(), Lines{std::string("gate triggerEnter ") + c.entering}) << c.name;
        // The count matters as much as the event: a shape placed one step late would still enter,
        // but too late.
        EXPECT_EQ(steps, c.stepsToEnter) << c.name;
    }
}

// A shape whose object moved and was destroyed before the step leaves nothing behind for the step to read.
TEST(PhysicsEvents, ObjectsMovedThenDestroyedBeforeTheStep) {
    EventLog log;
    World world;
    boxObject(world, "gate", Vec3(0.f), Vec3(2.f), Body::None, true).addComponent<Recorder>(&log);
    GameObject& probe = boxObject(world, "probe", {5.f, 0.f, 0.f}, Vec3(1.f), Body::Kinematic);
    world.step(kStep);
    // Onto the gate, so the shape counts as moved when its object is destroyed on the next line.
    probe.transform().setPosition(Vec3(0.f));
    world.destroyImmediate(probe);
    world.step(kStep);
    EXPECT_EQ(log.take(), Lines{});
}

// The grid must find exactly the pairs that testing every pair finds: same events, same motion.
std::vector<std::string> runCrowd(Broadphase::Method method) {
    EventLog log;
    World world;
    // Set before any object exists, so the whole run uses one method.
    world.service<PhysicsWorld>().broadphase().method = method;
    // Both runs must draw the same numbers in the same order. The braces below evaluate their
    // draws from left to right, and the draws made only for objects with a body depend on earlier
    // draws, so they match as well.
    Random::seed(7);
    groundObject(world, {0.f, -0.5f, 0.f}, {3000.f, 1.f, 3000.f}).addComponent<Recorder>(&log);
    for (int i = 0; i < 250; ++i) {
        const std::string name = "s" + std::to_string(i);
        GameObject& o = world.createObject(name);
        o.transform().setPosition({Random::range(-60.f, 60.f), Random::range(0.f, 6.f), Random::range(-60.f, 60.f)});
        o.transform().setEulerAngles({Random::range(0.f, 360.f), Random::range(0.f, 360.f), 0.f});
        const int body = Random::range(0, 3);
        // A null result means that the draw gave no body, and there is nothing to set in motion.
        if (Rigidbody* rb = addBody(o, Body(body))) {
            rb->velocity = {Random::range(-8.f, 8.f), 0.f, Random::range(-8.f, 8.f)};
            rb->useGravity = Random::value() < 0.5f;
        }
        // About one shape in twenty is large, from 20 to 90, and meets many small ones.
        const float size = Random::value() < 0.05f ? Random::range(20.f, 90.f) : Random::range(0.2f, 6.f);
        // Points to whichever shape is made below, so that the trigger flag can be set in one
        // place.
        Collider* shape = nullptr;
        const int kind = Random::range(0, 3);
        if (kind == 0) {
            auto& box = o.addComponent<BoxCollider>();
            box.setSize({size, 1.f, size * 0.5f});
            shape = &box;
        } else if (kind == 1) {
            auto& sphere = o.addComponent<SphereCollider>();
            sphere.setRadius(size * 0.5f);
            shape = &sphere;
        } else {
            auto& capsule = o.addComponent<CapsuleCollider>();
            capsule.setHeight(size);
            shape = &capsule;
        }
        shape->setIsTrigger(Random::value() < 0.3f);
        o.addComponent<Recorder>(&log);
    }
    for (int frame = 0; frame < 60; ++frame) world.step(kStep);
    // Final positions join the log, so a difference in motion shows even where the events agree.
    for (auto& o : world.objects()) {
        const Vec3 p = o->transform().position();
        log.lines.push_back(o->name() + " at " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                            std::to_string(p.z));
    }
    return log.take();
}

TEST(PhysicsEvents, GridFindsWhatTestingEveryPairFinds) {
    const auto grid = runCrowd(Broadphase::Method::Grid);
    const auto brute = runCrowd(Broadphase::Method::BruteForce);
    // Guards against two empty logs passing as equal. The positions account for 251 lines, the
    // ground included, so the rest must be events.
    EXPECT_GT(grid.size(), 2000u);  // a crowd that really meets
    // Order counts too: both methods must lead to the same events in the same sequence.
    EXPECT_EQ(grid, brute);
}

}  // namespace
}  // namespace physics_test
