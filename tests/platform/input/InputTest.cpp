/*
 * Checks how key, button, axis and cursor state reaches game code frame by frame. The setters only
 * queue a change; the next World::step makes it visible, and it then reads the same in every
 * callback of that frame. Input is static and shared by the whole process, so the fixture resets
 * it before and after each test. A watcher component in the fixture's world writes one line per
 * callback, and the tests compare those lines in order.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace engine {
namespace {

// Notes what the key "F" reads like in each callback of each frame.
struct KeyWatcher : Component {
    // One line per callback in call order, such as "fixed 2: held down": the callback, the frame
    // count, then whichever of the three readings hold.
    std::vector<std::string> seen;
    void note(const char* where) {
        std::string s = std::string(where) + " " + std::to_string(world().clock().frameCount) + ":";
        if (Input::getKey("F")) s += " held";
        if (Input::getKeyDown("F")) s += " down";
        if (Input::getKeyUp("F")) s += " up";
        seen.push_back(s);
    }
    void fixedUpdate() { note("fixed"); }
    void update() { note("update"); }
};

struct InputTest : ::testing::Test {
    World world;
    // Initialised after world, which it needs, because members are built in the order they are
    // declared.
    KeyWatcher& watcher = world.createObject("watcher").addComponent<KeyWatcher>();
    InputTest() { Input::reset(); }
    ~InputTest() override { Input::reset(); }
};

TEST_F(InputTest, AKeyWentDownOnlyInItsOwnFrameInEveryCallbackOfIt) {
    world.step(0.02f);
    Input::setKey("F", true);
    world.step(0.02f);
    world.step(0.02f);
    Input::setKey("F", false);
    world.step(0.02f);
    world.step(0.02f);
    // One step of 0.02 runs one fixed and one normal update. The press made after frame 1 reads as
    // down in frame 2 alone, is merely held in frame 3, and the release reads as up in frame 4.
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"fixed 1:", "update 1:", "fixed 2: held down",
                                                      "update 2: held down", "fixed 3: held", "update 3: held",
                                                      "fixed 4: up", "update 4: up", "fixed 5:", "update 5:"}));
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesIsDownInOneAndUpInTheNext) {
    Input::setKey("F", true);
    // The release must not cancel the press: it waits a frame, so a quick tap is still seen.
    Input::setKey("F", false);
    world.step(0.02f);
    world.step(0.02f);
    world.step(0.02f);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"fixed 1: held down", "update 1: held down", "fixed 2: up",
                                                      "update 2: up", "fixed 3:", "update 3:"}));
}

TEST_F(InputTest, ChangesMadeDuringAFrameShowInTheNext) {
    world.step(0.02f);
    world.createObject("finger").addComponent<KeyWatcher>();  // keeps the other watcher's order
    Input::setKey("F", true);
    Input::setKey("F", true);  // no change
    // No step has run since the press, so the old state still reads.
    EXPECT_FALSE(Input::getKey("F"));
    world.step(0.02f);
    EXPECT_TRUE(Input::getKeyDown("F"));
    EXPECT_TRUE(Input::getKey("F"));
}

TEST_F(InputTest, KeysButtonsAndAxesKeepTheirOwnNames) {
    Input::setButton("Fire1", true);
    Input::setKey("Keypad6", true);
    Input::setAxis("Horizontal", -0.75f);
    world.step(0.02f);
    EXPECT_TRUE(Input::getButtonDown("Fire1"));
    EXPECT_FALSE(Input::getKey("Fire1"));
    EXPECT_TRUE(Input::getKey("Keypad6"));
    // Names are matched with their case.
    EXPECT_FALSE(Input::getKey("keypad6"));
    EXPECT_FALSE(Input::getButton("Keypad6"));
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -0.75f);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.f);
    Input::setButton("Fire1", false);
    world.step(0.02f);
    EXPECT_TRUE(Input::getButtonUp("Fire1"));
    EXPECT_TRUE(Input::cursorVisible());
    Input::setCursorLocked(true);
    // Reset takes effect at once, without a step, for the held key as well as the cursor lock.
    Input::reset();
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_FALSE(Input::getKey("Keypad6"));
}

}  // namespace
}  // namespace engine
