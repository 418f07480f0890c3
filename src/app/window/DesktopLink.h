#pragma once
#include <string_view>

namespace citygame {

// Which addresses the game opens the window hands to the desktop: web addresses only (http and https, with
// no spaces or control characters), so a scene or a setting can never make the desktop run a file or a program.
class DesktopLink {
public:
    static bool handsOver(std::string_view url);
};

}  // namespace citygame
