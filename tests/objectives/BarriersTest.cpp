/*
 * Checks how bullets wear a barrier down and how breaking one shows the next and moves the
 * progress text on. Collisions are passed straight to onCollisionEnter, so no physics has to bring
 * the bodies together.
 */
#include <string>
#include <vector>

#include "ObjectiveScene.h"
#include "objectives/Barries.h"
#include "platform/physics/Collision.h"

using engine::GameObject;

namespace {

engine::Collision hitBy(GameObject& other) {
    engine::Collision c;
    c.gameObject = &other;
    return c;
}

class BarriersTest : public ObjectiveScene {
protected:
    // Four barriers of the running mission, the first shown, and a bullet.
    BarriersTest() {
        GameObject& holder = make(world, "Barriers");
        for (int i = 0; i < 4; ++i) {
            GameObject& b = make(world, "Barrier" + std::to_string(i + 1), &holder);
            b.addComponent<Barries>();
            b.setActive(i == 0);
            manager().tempBarriers.emplace_back(&b);
        }
        // No mission is created here, so the fixture fills the barrier list and sets the running
        // manager itself.
        MissionsManager::running = &manager();
        bullet.setTag("Bullet");
        world.step(0.f);
    }
    Barries& barrier(int i) { return *manager().tempBarriers[std::size_t(i)]->getComponent<Barries>(); }
    void shoot(Barries& b, int times) {
        for (int i = 0; i < times; ++i) b.onCollisionEnter(hitBy(bullet));
    }
    // Initialised before the constructor body runs, which is why the tag can be set there.
    GameObject& bullet = world.createObject("Bullet");
};

TEST_F(BarriersTest, TheFourthBulletOfTwentyFiveBreaksABarrierAndShowsTheNext) {
    GameObject& effect = world.createObject("Dust", false);
    barrier(0).Effect = &effect;
    shoot(barrier(0), 3);
    EXPECT_EQ(barrier(0).health(), 25);
    EXPECT_TRUE(barrier(0).gameObject().activeSelf());
    shoot(barrier(0), 1);
    EXPECT_FALSE(barrier(0).gameObject().activeSelf());
    EXPECT_EQ(barrier(0).health(), 100) << "hiding restores the health";
    EXPECT_TRUE(barrier(1).gameObject().activeSelf());
    EXPECT_EQ(MissionsManager::currentBarrierDestroyed, 1);
    EXPECT_EQ(progress(), "Barriers 1/4");
    int dust = 0;
    // Counts only objects in the world, which leaves out the template, so the 1 is the copy
    // spawned by the break.
    for (auto& o : world.objects())
        if (o->inWorld() && o->name() == "Dust") ++dust;
    EXPECT_EQ(dust, 1);
}

TEST_F(BarriersTest, ADamageThatDoesNotDivideTheHealthNeverBreaksTheBarrier) {
    barrier(0).damagerate = 30;
    EXPECT_FALSE(barrier(0).canBreak());
    // Hits of 30 take the health from 100 to 70, 40 and 10. They step past 0, so further hits do
    // not break the barrier.
    shoot(barrier(0), 3);
    EXPECT_EQ(barrier(0).health(), 10);
    shoot(barrier(0), 5);
    EXPECT_TRUE(barrier(0).gameObject().activeSelf());
    EXPECT_EQ(MissionsManager::currentBarrierDestroyed, 0);
}

TEST_F(BarriersTest, AShootableBarrierAndOtherBodiesDoNoDamage) {
    GameObject& car = world.createObject("Stone");
    car.setTag("Vehicle");
    barrier(0).onCollisionEnter(hitBy(car));
    EXPECT_EQ(barrier(0).health(), 100);
    // Setting this flag turns bullet collisions off as a source of damage: four hits would
    // otherwise break the barrier.
    barrier(0).Shootable = true;
    shoot(barrier(0), 4);
    EXPECT_EQ(barrier(0).health(), 100);
}

TEST_F(BarriersTest, BreakingTheLastOfFourEmptiesTheList) {
    // barrier(i) indexes the live list, so this loop relies on broken barriers staying in it until
    // the fourth one breaks.
    for (int i = 0; i < 4; ++i) shoot(barrier(i), 4);
    EXPECT_EQ(progress(), "Barriers 4/4");
    EXPECT_TRUE(manager().tempBarriers.empty());
    EXPECT_EQ(MissionsManager::currentBarrierDestroyed, 4);
}

}  // namespace
