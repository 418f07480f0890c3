#pragma once
#include "app/window/Painter.h"
#include "app/window/ScreenRect.h"

namespace engine {
class World;
}

namespace citygame {

// The ad networks' ads as the player sees them: a banner is a strip at the top or the bottom of the HUD; an
// interstitial or a video covers the window as a card with the network's name, its countdown and a close
// button. A click on the close button, or Escape, is the phone's back button ("tap Back"), which closes it.
class AdOverlay {
public:
    static void draw(Painter& painter, const engine::World& world, const ScreenRect& area, float scale);
    // An ad covers the window: it takes every click.
    static bool covering(const engine::World& world);
    static ScreenRect closeButton(const ScreenRect& area, float scale);
};

}  // namespace citygame
