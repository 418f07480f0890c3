/*
 * Checks how an animal or passer-by reacts to hits, to a car and to the player's bumps. figure
 * builds a small park with one MyAnimalController whose mode and voice clips the test picks. The
 * tests call AiHit and the trigger and collision methods directly, let time pass with run, and
 * read the result from the agent's speed, the animator's values and the sound log.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ambient/MyAnimalController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"

using namespace engine;

namespace {

// One figure with two waypoints, an animator with the figure's parameters and a car and a player to touch it.
class MyAnimalControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Registration::resetStatics(); }
    void TearDown() override { Registration::resetStatics(); }

    // A wandering figure gets an agent with speed 1.5, which the controller is expected to take as
    // its walking speed; an idle one has no agent. With clips = 0 the figure has no voice clips,
    // though its AudioSource still holds "cry".
    MyAnimalController& figure(bool wandering, bool idle, int clips) {
        world.registerScene(
            SceneInfo{0, "park", [&, wandering, idle, clips](World& w) {
                          GameObject& a = w.createObject("WaypointA");
                          GameObject& b = w.createObject("WaypointB");
                          b.transform().setPosition({40, 0, 0});
                          GameObject& f = w.createObject("Figure");
                          if (wandering) f.addComponent<NavMeshAgent>().speed = 1.5f;
                          f.addComponent<AudioSource>().clip = AudioClip{"cry", 0.5f};
                          auto& animator = f.addComponent<Animator>();
                          auto controller = std::make_shared<AnimatorController>();
                          for (const char* name : {"HumaniodWalk", "State"})
                              controller->parameters.push_back({name, AnimatorParameterType::Float});
                          controller->parameters.push_back({"JumpAway", AnimatorParameterType::Trigger});
                          controller->states = {{"Idle"}, {"Jump"}};
                          // The jump starts from any state as soon as JumpAway is triggered, so a
                          // test can tell from the state Jump that the controller fired it.
                          AnimatorTransition jump;
                          jump.from = "any";
                          jump.to = "Jump";
                          jump.conditions.push_back({"JumpAway", AnimatorConditionMode::If});
                          controller->transitions.push_back(jump);
                          animator.controller = controller;
                          auto& animal = f.addComponent<MyAnimalController>();
                          animal.wanderingAI = wandering;
                          animal.idleAI = idle;
                          animal.myanim = &animator;
                          animal.waypoints = {&a, &b};
                          for (int i = 0; i < clips; ++i)
                              animal.CivillianMaleClips.push_back({"ouch" + std::to_string(i), 0.4f});
                          w.createObject("Car").setTag("otherVehicle");
                          w.createObject("Player").setTag("Player");
                      }});
        // Counted before the scene loads, because the log may still hold sounds from earlier;
        // played subtracts them.
        for (const SoundEntry& entry : SoundLog::entries()) ++soundsBefore_[std::string(entry.clip)];
        world.loadSceneNow(0);
        world.step(1.f / 60);
        return *world.find("Figure")->getComponent<MyAnimalController>();
    }

    // The small slack keeps rounding from adding a step: run(0.15f) makes three steps of 0.05, not
    // four.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) world.step(0.05f);
    }

    // Sounds started since the test began.
    int played(const std::string& clip) {
        // Starts below zero by the older count, so that just the new entries remain. A clip not
        // heard before counts as 0.
        int count = -soundsBefore_[clip];
        for (const SoundEntry& entry : SoundLog::entries()) count += entry.clip == clip;
        return count;
    }

    World world;
    std::map<std::string, int> soundsBefore_;
};

// The hits come at 0 and 2 seconds. At 5.1 the figure already walks again, as the second hit does
// not prolong the run, and at 7.1, past five seconds from the second hit, the speed is still the
// walking one. Both hits cry.
TEST_F(MyAnimalControllerTest, AHitFigureRunsForFiveSecondsFromTheFirstHit) {
    MyAnimalController& animal = figure(true, false, 0);
    NavMeshAgent& agent = *world.find("Figure")->getComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(animal.WalkSpeed, 1.5f);
    EXPECT_FLOAT_EQ(animal.RunSpeed, 6);
    animal.AiHit();
    EXPECT_FLOAT_EQ(agent.speed, 6);
    EXPECT_FLOAT_EQ(animal.myanim->speed, 2);
    run(2);
    animal.AiHit();
    run(3.1f);
    EXPECT_FLOAT_EQ(agent.speed, 1.5f);  // the first reset, three seconds after the second hit
    EXPECT_FLOAT_EQ(animal.myanim->speed, 1);
    run(2);
    EXPECT_FLOAT_EQ(agent.speed, 1.5f);
    EXPECT_EQ(played("cry"), 2);
}

// The hits come at 0 and 3.2 seconds. At 6.25 the first sequence has reached 0.8; at 6.4 the
// second, now 3.2 seconds old, sets its own 0.6 over it. By 12.9 both are over and State is 0.
// canHitCamel being false does not keep a direct AiHit from starting a sequence.
TEST_F(MyAnimalControllerTest, ACamelHitAgainWhileItsSequenceRunsStartsASecondOne) {
    MyAnimalController& camel = figure(false, true, 0);
    Animator& animator = *camel.myanim;
    camel.AiHit();
    EXPECT_FALSE(camel.canHitCamel());
    EXPECT_FLOAT_EQ(animator.getFloat("HumaniodWalk"), 0.5f);
    run(3.2f);
    EXPECT_FLOAT_EQ(animator.getFloat("State"), 0.6f);
    camel.AiHit();  // a second sequence, 3.2 s behind the first, sets the same values in turn
    run(3.05f);
    EXPECT_FLOAT_EQ(animator.getFloat("State"), 0.8f);
    run(0.15f);
    EXPECT_FLOAT_EQ(animator.getFloat("State"), 0.6f);
    run(6.5f);
    EXPECT_FLOAT_EQ(animator.getFloat("State"), 0);
    EXPECT_TRUE(camel.canHitCamel());
    EXPECT_FLOAT_EQ(animator.getFloat("HumaniodWalk"), 0.5f);
}

TEST_F(MyAnimalControllerTest, ACarTouchingAFigureWithoutVoiceOnlyMakesItJump) {
    MyAnimalController& animal = figure(true, false, 0);
    BoxCollider& car = world.find("Car")->addComponent<BoxCollider>();
    // Called directly, so no overlap in the physics is needed. The step after it lets the animator
    // act on the trigger.
    animal.onTriggerEnter(car);
    world.step(1.f / 60);
    EXPECT_TRUE(animal.myanim->isInState("Jump"));
    EXPECT_EQ(played("cry"), 0);
}

TEST_F(MyAnimalControllerTest, BumpingIntoAFigureAgainWithinASecondOfLeavingItCriesOnce) {
    // With a single clip, whichever one the figure picks must be "ouch0".
    MyAnimalController& animal = figure(true, false, 1);
    Collision bump;
    bump.gameObject = world.find("Player");
    animal.onCollisionEnter(bump);
    animal.onCollisionExit(bump);
    run(0.5f);
    // Half a second after the exit the figure still counts as bumped, so this contact is silent.
    animal.onCollisionEnter(bump);
    EXPECT_EQ(played("ouch0"), 1);
    animal.onCollisionExit(bump);
    // Now 1.6 seconds after the first exit and 1.1 after the second, so the pause is over by
    // either count and the next bump cries again.
    run(1.1f);
    EXPECT_FALSE(animal.playerCollided());
    animal.onCollisionEnter(bump);
    EXPECT_EQ(played("ouch0"), 2);
}

}  // namespace
