/*
 * Checks how raw SDL key and mouse events become key and axis command lines. The mapper remembers
 * which keys are held and how far the mouse moved, so the order of calls matters: an expectation
 * builds on the events before it.
 */
#ifdef CITYGAME_HAS_WINDOW
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/window/InputMapper.h"

namespace citygame {
namespace {

SDL_Event key(SDL_Keycode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event motion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

using Lines = std::vector<std::string>;

TEST(InputMapper, MovementKeysDriveTheAxesAndOpposingKeysCancel) {
    InputMapper input;
    EXPECT_EQ(input.onEvent(key(SDLK_w, true)), (Lines{"key W down", "axis Vertical 1.0"}));
    EXPECT_EQ(input.onEvent(key(SDLK_w, true, true)), Lines{});                 // auto-repeat
    EXPECT_EQ(input.onEvent(key(SDLK_UP, true)), (Lines{"key UpArrow down"}));  // already at 1
    EXPECT_EQ(input.onEvent(key(SDLK_w, false)), (Lines{"key W up"}));          // the arrow still holds it
    // The up arrow is still held, so 1 and -1 cancel to 0.
    EXPECT_EQ(input.onEvent(key(SDLK_DOWN, true)), (Lines{"key DownArrow down", "axis Vertical 0.0"}));
    EXPECT_EQ(input.onEvent(key(SDLK_LEFT, true)), (Lines{"key LeftArrow down", "axis Horizontal -1.0"}));
    // The keys are let go one by one, not in the order they were pressed, and the axis is written
    // after each change: Vertical goes to 1.0 while the up arrow is still down and then to 0.0.
    EXPECT_EQ(input.releaseAll(), (Lines{"key DownArrow up", "axis Vertical 1.0", "key LeftArrow up",
                                         "axis Horizontal 0.0", "key UpArrow up", "axis Vertical 0.0"}));
}

TEST(InputMapper, KeysHaveTheGamesNames) {
    // An empty name stands for a key that keyName has no name for.
    const std::pair<SDL_Keycode, const char*> names[] = {
        {SDLK_f, "F"}, {SDLK_SPACE, "Space"},  {SDLK_c, "C"},          {SDLK_q, "Q"},
        {SDLK_e, "E"}, {SDLK_j, "J"},          {SDLK_l, "L"},          {SDLK_m, "M"},
        {SDLK_y, "Y"}, {SDLK_KP_4, "Keypad4"}, {SDLK_KP_6, "Keypad6"}, {SDLK_BACKSPACE, "Backspace"},
        {SDLK_h, ""},  {SDLK_F1, ""},          {SDLK_ESCAPE, ""},
    };
    for (auto [code, name] : names) EXPECT_EQ(InputMapper::keyName(code), name) << SDL_GetKeyName(code);
}

TEST(InputMapper, MouseMotionIsAPerFrameAxisThatReturnsToZero) {
    InputMapper input;
    input.onEvent(motion(3, 4));
    input.onEvent(motion(2, -14));
    // The steps add up to 5 and -10; a factor of 0.1 gives 0.5, and Y changes sign, so moving the
    // mouse up is positive.
    EXPECT_EQ(input.endOfEvents(), (Lines{"axis \"Mouse X\" 0.5", "axis \"Mouse Y\" 1.0"}));
    // The zeros are written once to end the motion; after that there is nothing new to write.
    EXPECT_EQ(input.endOfEvents(), (Lines{"axis \"Mouse X\" 0.0", "axis \"Mouse Y\" 0.0"}));
    EXPECT_EQ(input.endOfEvents(), Lines{});
}

TEST(InputMapper, AxisValuesReadBackAsTheSameFloat) {
    // Too few digits would read back as another float: 12345.678 cut to six digits gives 12345.7.
    for (float v : {0.1f, -0.3f, 1.f / 3.f, 12345.678f}) {
        std::string line = InputMapper::axisCommand("Horizontal", v);
        EXPECT_EQ(float(std::stod(line.substr(line.rfind(' ') + 1))), v) << line;
    }
}

}  // namespace
}  // namespace citygame
#endif
