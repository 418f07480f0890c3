/*
 * Keeps one screen size for the whole process, shared by all callers.
 */
#include "platform/ui/Screen.h"

#include <algorithm>

#include "platform/core/Registration.h"

namespace engine {

namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() { return screenWidth; }
int Screen::height() { return screenHeight; }

void Screen::setSize(int width, int height) {
    // Neither side drops below 1: setSize(0, -5) stores 1 x 1.
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

RESET_STATICS(Screen) { Screen::reset(); }

}  // namespace engine
