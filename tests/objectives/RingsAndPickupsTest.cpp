/*
 * Calls onTriggerEnter and onTriggerExit directly with colliders looked up in the scene, then
 * steps frames and reads what followed in the score text, the stored settings, the clock and the
 * camera. The ring and pickup tests share the ObjectiveScene fixture, while the checkpoint and
 * arrow tests build a bare world. After a ring or pickup is added one frame is stepped before the
 * first trigger, because the component takes up its starting values there. Waits are counted in
 * frames of 1/60 s of real time.
 */
#include <glm/geometric.hpp>

#include "ObjectiveScene.h"
#include "hub/SettingsKeys.h"
#include "objectives/Checkpoint.h"
#include "objectives/LookAtArrow.h"
#include "objectives/PickupsAndOther.h"
#include "objectives/Ring.h"

using engine::GameObject;

namespace {

using RingTest = ObjectiveScene;

TEST_F(RingTest, TwoPassesShowTheStartBalancePlusHundredAndStoreNothing) {
    engine::Settings::setInt(SettingsKeys::money, 1000);
    GameObject& ringObject = make(world, "Ring");
    Ring& ring = ringObject.addComponent<Ring>();
    frames(1);
    engine::Settings::setInt(SettingsKeys::money, 5000);  // read at start only
    for (int pass = 0; pass < 2; ++pass) {
        ring.onTriggerEnter(collider("/Heli"));
        ring.onTriggerExit(collider("/Heli"));
    }
    // 1000 read at start plus 100. The second pass does not make it 1200, and the 5000 stored
    // later is neither shown nor overwritten.
    EXPECT_EQ(score(), "1100");
    EXPECT_TRUE(object("/Hub/RingsText").activeSelf());
    EXPECT_EQ(engine::Settings::getInt(SettingsKeys::money), 5000);
    // 70 frames are about 1.17 s, enough for the delayed hiding of both the text and the ring.
    frames(70);
    EXPECT_FALSE(object("/Hub/RingsText").activeSelf());
    EXPECT_FALSE(ringObject.activeSelf());
}

TEST_F(RingTest, TheRingScoreStopsAtTheLargestBalance) {
    // 47 below the largest int, so adding 100 would overflow by 53; the sum has to stop at the
    // limit instead.
    engine::Settings::setInt(SettingsKeys::money, 2147483600);
    Ring& ring = make(world, "Ring").addComponent<Ring>();
    frames(1);
    ring.onTriggerEnter(collider("/Heli"));
    EXPECT_EQ(score(), "2147483647");
}

TEST_F(RingTest, OnlyTheHelicopterCounts) {
    Ring& ring = make(world, "Ring").addComponent<Ring>();
    frames(1);
    const std::string shownBefore = score();
    ring.onTriggerEnter(collider("/Car"));
    ring.onTriggerExit(collider("/Car"));
    // The same wait that hides a ring after a helicopter pass, so a delayed reaction to the car
    // would show up too.
    frames(70);
    EXPECT_EQ(score(), shownBefore);
    EXPECT_TRUE(object("/Ring").activeSelf());
}

class PickupTest : public ObjectiveScene {
protected:
    // Kind and reward are set before the first frame, so the component never runs a frame with its
    // default values.
    PickupsAndOther& place(PickUptype kind, int reward) {
        PickupsAndOther& p = make(world, "Pickup").addComponent<PickupsAndOther>();
        p.pickUptype = kind;
        p.rewardAmout = reward;
        frames(1);
        return p;
    }
    engine::Camera& camera() { return *object("/Main Camera").getComponent<engine::Camera>(); }
    GameObject& overlay() { return object("/Hub/BlurRays"); }
};

TEST_F(PickupTest, RingKindPaysOnEveryEntryAndStoresTheBalance) {
    PickupsAndOther& pickup = place(PickUptype::Ring, 200);
    // The balance is static and may hold any value when the test begins, so results are compared
    // with it and not with fixed sums.
    const int before = Wallet::coins;
    pickup.onTriggerEnter(collider("/Car"));
    // 200 frames outlast the slow phase of about 120, so the slow time scale checked at the end
    // comes from the second entry.
    frames(200);
    pickup.onTriggerEnter(collider("/Car"));
    EXPECT_EQ(Wallet::coins, before + 400);
    EXPECT_EQ(engine::Settings::getInt(SettingsKeys::money), before + 400);
    EXPECT_EQ(score(), std::to_string(before + 400));
    EXPECT_EQ(world.clock().timeScale, PickupsAndOther::slowTimeScale);
}

TEST_F(PickupTest, OtherKindsOnlySlowDown) {
    PickupsAndOther& pickup = place(PickUptype::Coin, 200);
    const int before = Wallet::coins;
    // The default of -1 tells a balance that was never stored from a stored 0.
    const int stored = engine::Settings::getInt(SettingsKeys::money, -1);
    pickup.onTriggerEnter(collider("/Car"));
    pickup.onTriggerEnter(collider("/OnFoot"));
    EXPECT_EQ(Wallet::coins, before);
    EXPECT_EQ(world.clock().timeScale, PickupsAndOther::slowTimeScale);
    EXPECT_EQ(engine::Settings::getInt(SettingsKeys::money, -1), stored);
}

TEST_F(PickupTest, SlowLookWidensThenNarrowsBackToSixty) {
    PickupsAndOther& pickup = place(PickUptype::none, 0);
    pickup.onTriggerEnter(collider("/Car"));
    frames(1);
    // camEffect is 1 while the view widens, 2 while it narrows and 0 when the effect is over.
    EXPECT_EQ(pickup.camEffect(), 1);
    EXPECT_GT(camera().fieldOfView, 60.f);
    EXPECT_TRUE(overlay().activeSelf());
    EXPECT_GT(GameControl::manager->blurrays->color.w, 0.f);
    frames(125);  // 0.4 s of game time at 0.2 is 2 s of real time
    EXPECT_EQ(pickup.camEffect(), 2);
    EXPECT_EQ(world.clock().timeScale, 1.f);
    frames(120);
    EXPECT_EQ(pickup.camEffect(), 0);
    EXPECT_LE(camera().fieldOfView, 60.f);
    // The narrowing may end a little under 60, but by less than 2 degrees.
    EXPECT_GT(camera().fieldOfView, 58.f);
    EXPECT_FALSE(overlay().activeSelf());
}

TEST_F(PickupTest, PauseFreezesTheSlowMotion) {
    PickupsAndOther& pickup = place(PickUptype::none, 0);
    pickup.onTriggerEnter(collider("/Car"));
    frames(10);
    world.setTimeScale(0);  // the pause menu
    // Ten seconds of real time, far beyond the 2 s the slow phase takes, yet no game time passes.
    frames(600);
    EXPECT_EQ(world.clock().timeScale, 0.f);
    EXPECT_EQ(pickup.camEffect(), 1);
    world.setTimeScale(1);  // resumed: the rest of the wait passes at full speed
    // The first 10 frames used 0.033 s of the 0.4 s wait. The remaining 0.367 s take 22 frames at
    // full speed, while at 0.2 these 30 frames would cover just 0.1 s.
    frames(30);
    EXPECT_EQ(pickup.camEffect(), 2);
}

TEST(CheckpointTest, EveryEntryLogsAndRaisesTheCallback) {
    engine::World world;
    engine::Log::clear();
    GameObject& o = world.createObject("Checkpoint");
    Checkpoint& checkpoint = o.addComponent<Checkpoint>();
    engine::BoxCollider& anyBody = world.createObject("Crate").addComponent<engine::BoxCollider>();
    // Entered before anyone listens: this entry is logged, but the later listener does not hear of
    // it, hence 2 logged and 1 raised.
    checkpoint.onTriggerEnter(anyBody);
    int raised = 0;
    checkpoint.CheckpointActivated.addListener([&] { ++raised; });
    checkpoint.onTriggerEnter(anyBody);
    int logged = 0;
    for (const engine::LogEntry& e : engine::Log::entries()) logged += e.text == "Activate";
    EXPECT_EQ(logged, 2);
    EXPECT_EQ(raised, 1);
}

TEST(LookAtArrowTest, TurnsTowardTheTargetAndWaitsWithoutOne) {
    engine::World world;
    GameObject& arrow = world.createObject("Arrow");
    arrow.transform().setPosition({0, 2, 0});
    LookAtArrow& look = arrow.addComponent<LookAtArrow>();
    world.step(0.f);
    // Without a target the arrow keeps the direction it was created with.
    world.step(0.1f);
    EXPECT_EQ(arrow.transform().forward(), engine::kVecForward);
    GameObject& goal = world.createObject("Goal");
    goal.transform().setPosition({10, 2, 0});
    look.target = goal;
    world.step(0.1f);
    // A dot product of 1 between unit vectors means the same direction. The goal is at the arrow's
    // own height, so the arrow must also stay upright.
    EXPECT_NEAR(glm::dot(arrow.transform().forward(), engine::Vec3(1, 0, 0)), 1.f, 1e-4f);
    EXPECT_NEAR(arrow.transform().up().y, 1.f, 1e-4f);
}

}  // namespace
