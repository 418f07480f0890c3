/*
 * Steps a small state machine of a walking figure and checks which state it is in and how far its
 * clip has played. Parameters set by a test take effect when the world is stepped: between update
 * and lateUpdate the animator moves its time on and takes at most one transition. play() changes
 * the state at once, without a transition. Normalized time counts clip lengths, so the expected
 * numbers are frames times 0.02 s, times speed, divided by the clip's length.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;
using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// States give name, clip length in seconds, looping and speed; transitions give source, target,
// conditions and an optional exit time. Their order matters: "any" stands first and so wins over
// the transitions out of the current state. Jump has no condition and leaves after one full play,
// its exit time of 1. Several tests depend on these very lengths and positions.
std::shared_ptr<const AnimatorController> walker() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Walker";
    c->parameters = {{"Forward", Type::Float, 0},
                     {"CarStatus", Type::Float, 0},
                     {"DriveCar", Type::Bool, 0},
                     {"JumpAway", Type::Trigger, 0},
                     {"Lane", Type::Int, 0}};
    c->states = {{"Idle", 1.f, true, 1.f},
                 {"Walk", 0.5f, true, 1.f},
                 {"Drive Car", 1.f, false, 1.f},
                 {"Get In", 2.f, false, 1.f},
                 {"Jump", 0.5f, false, 2.f}};
    c->defaultState = "Idle";
    c->transitions = {
        {"any", "Jump", {{"JumpAway", Mode::If, 0}}, {}, false},
        {"Idle", "Walk", {{"Forward", Mode::Greater, 0.1f}}, {}, false},
        {"Walk", "Idle", {{"Forward", Mode::Less, 0.1f}}, {}, false},
        {"Jump", "Idle", {}, 1.f, false},
        {"Drive Car", "Get In", {{"CarStatus", Mode::Equals, 2}, {"DriveCar", Mode::If, 0}}, {}, false},
    };
    return c;
}

// Runs a function in update and notes what the animator shows in update and lateUpdate.
struct Probe : Component {
    std::function<void()> inUpdate;
    std::vector<std::string>* seen = nullptr;
    Handle<Animator> animator;
    void update() {
        if (inUpdate) inUpdate();
        note("update");
    }
    void lateUpdate() { note("late"); }
    void note(const char* when) {
        // to_string prints six decimals, hence texts such as "0.200000" in the expected list.
        seen->push_back(std::string(when) + " " + animator->currentStateName() + " " +
                        std::to_string(animator->normalizedTime()));
    }
};

struct AnimatorTest : ::testing::Test {
    World world;
    GameObject& figure = world.createObject("figure");
    Animator& animator = figure.addComponent<Animator>(walker());
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
};

TEST_F(AnimatorTest, NormalizedTimeCountsClipLengthsFromZeroAndGrowsPastOne) {
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.f);
    frames(25);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-4f);
    // 75 frames are 1.5 s of a 1 s clip: the count does not wrap when the clip loops.
    frames(50);
    EXPECT_NEAR(animator.normalizedTime(), 1.5f, 1e-4f);  // looping

    animator.play("Drive Car", 0);  // non-looping: keeps counting once played
    EXPECT_EQ(animator.currentStateName(), "Drive Car");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.f);
    // 60 frames are 1.2 s: a clip that does not loop is not held at 1 either.
    frames(60);
    EXPECT_NEAR(animator.normalizedTime(), 1.2f, 1e-4f);

    animator.resetTime();
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.f);
    animator.speed = 2;
    world.setTimeScale(0.5f);
    // 10 frames of 0.02 s at time scale 0.5 are the 0.1 s.
    frames(10);  // 0.1 s of game time at double speed over a 1 s clip
    EXPECT_NEAR(animator.normalizedTime(), 0.2f, 1e-4f);

    animator.play("Get In", 0.25f);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, TransitionsAreTakenAfterTheUpdatesAndStartTheNewStateAtZero) {
    std::vector<std::string> seen;
    auto& probe = figure.addComponent<Probe>();
    probe.seen = &seen;
    probe.animator = animator;
    frames(10);
    probe.inUpdate = [&] { animator.setFloat("Forward", 0.5f); };
    seen.clear();
    frames(2);
    // Idle has played 10 frames, 0.2 of its clip, when the parameter changes. The same frame's
    // lateUpdate already sees Walk at zero, and the next frame adds 0.02 s / 0.5 s = 0.04.
    EXPECT_EQ(seen, (std::vector<std::string>{"update Idle 0.200000", "late Walk 0.000000", "update Walk 0.000000",
                                              "late Walk 0.040000"}));
    EXPECT_FLOAT_EQ(animator.getFloat("Forward"), 0.5f);
}

TEST_F(AnimatorTest, ConditionsMustAllHoldAndExitTimeWaitsForTheClip) {
    animator.play("Drive Car");
    animator.setFloat("CarStatus", 2);
    frames(3);
    EXPECT_EQ(animator.currentStateName(), "Drive Car");  // DriveCar still false
    animator.setBool("DriveCar", true);
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Get In");

    animator.play("Jump");  // back to Idle once played (0.5 s at speed 2 = 0.25 s)
    // 0.25 s are 12.5 frames, so the 12th leaves Jump running and the 13th ends it.
    frames(12);
    EXPECT_EQ(animator.currentStateName(), "Jump");
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.f);
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItStartsAndOneTransitionRunsPerFrame) {
    animator.setFloat("Forward", 0.5f);  // Idle -> Walk would hold too: "any" comes first
    animator.setTrigger("JumpAway");
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Jump");
    frames(13);  // played once: back to Idle, then on to Walk in the next frame, never Jump again
    EXPECT_EQ(animator.currentStateName(), "Idle");
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    // Forward keeps its value, but the trigger was used up by the first jump; were it still set,
    // "any" would lead to Jump again.
    frames(50);
    EXPECT_EQ(animator.currentStateName(), "Walk");

    animator.setTrigger("JumpAway");
    animator.resetTrigger("JumpAway");
    frames(1);
    EXPECT_EQ(animator.currentStateName(), "Walk");
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndStartsAgainFromTheDefaultState) {
    animator.play("Walk");
    // Without this Walk would fall back to Idle in the first frame, as Forward below 0.1 ends it.
    animator.setFloat("Forward", 1);
    frames(5);
    animator.setEnabled(false);
    frames(5);
    EXPECT_EQ(world.service<AnimationSystem>().animatorCount(), 0u);
    animator.setEnabled(true);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // Enabling again resets the parameters along with the state.
    EXPECT_FLOAT_EQ(animator.getFloat("Forward"), 0.f);

    animator.keepStateOnDisable = true;
    // The reset above put Forward back to 0, which would end Walk at once.
    animator.setFloat("Forward", 1);
    animator.play("Walk");
    frames(5);
    figure.setActive(false);
    frames(5);
    figure.setActive(true);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    // 5 frames of 0.02 s over a 0.5 s clip; the 5 hidden frames add nothing.
    EXPECT_NEAR(animator.normalizedTime(), 0.2f, 1e-4f);

    // Keeping the state covers disabling only. The copy shares the controller but not the state
    // being played.
    GameObject& copy = world.instantiate(figure);  // a copy starts afresh
    EXPECT_EQ(copy.getComponent<Animator>()->currentStateName(), "Idle");
    EXPECT_EQ(copy.getComponent<Animator>()->controller, animator.controller);
}

TEST_F(AnimatorTest, WrongNamesAndTypesChangeNothingAndAreLoggedOncePerName) {
    Log::clear();
    animator.setInteger("Forward", 3);  // a float parameter
    animator.setInteger("Forward", 4);
    animator.setBool("Speed", true);
    animator.play("Fly");
    animator.play("Walk", 1);
    EXPECT_FLOAT_EQ(animator.getFloat("Forward"), 0.f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // Five wrong calls leave four entries, because the second one repeats the name "Forward".
    ASSERT_EQ(Log::entries().size(), 4u);
    EXPECT_NE(Log::entries()[0].text.find("/figure"), std::string::npos);
    EXPECT_NE(Log::entries()[0].text.find("\"Forward\""), std::string::npos);

    animator.setInteger("Lane", 2);
    EXPECT_EQ(animator.getInteger("Lane"), 2);
}

TEST(AnimatorControllerTest, NamesWhatIsWrongWithItsData) {
    // Copied by value, since walker() hands out a const controller.
    AnimatorController c = *walker();
    EXPECT_TRUE(c.problems().empty());
    c.defaultState = "Run";
    c.transitions.push_back({"Walk", "Swim", {{"Depth", Mode::Greater, 1}}, {}, false});
    c.states.push_back({"Walk", 1, true, 1});
    const auto problems = c.problems();
    // Problems come in the order states, default state, transitions, whatever the order of the
    // changes above. The added transition has index 5, counted from zero, and is reported twice:
    // for its target and for its parameter.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_EQ(problems[0], "state \"Walk\" is declared twice");
    EXPECT_EQ(problems[1], "the default state \"Run\" is not a state");
    EXPECT_EQ(problems[2], "transition 5 (Walk -> Swim) leads to unknown state \"Swim\"");
    EXPECT_EQ(problems[3], "transition 5 (Walk -> Swim) tests unknown parameter \"Depth\"");
}

}  // namespace
}  // namespace engine
