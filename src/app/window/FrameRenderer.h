#pragma once
#include <string>
#include <vector>

#include "app/window/DrawStyleTable.h"
#include "app/window/HudWidget.h"
#include "app/window/MapCamera.h"
#include "app/window/MiniMapView.h"
#include "app/window/Painter.h"
#include "app/window/SpriteCache.h"
#include "app/window/TextCache.h"
#include "app/window/WorldView.h"

struct SDL_Renderer;

namespace engine {
class World;
}

namespace citygame {

class HudPointer;

// Draws one frame of the game: the map around what the camera follows, the HUD, the status line and,
// when asked, the key legend and the debug overlay. The same drawing serves the window, screenshots
// and the benchmark.
class FrameRenderer {
public:
    struct Extras {
        bool legend = false;
        bool debug = false;
        double frameMilliseconds = 0;
        engine::Vec2 pointer{-1, -1};
        std::string notice;  // a passing message at the bottom (a refused action...)
        std::string sound;   // the sound last started, named while it plays
    };

    FrameRenderer(SDL_Renderer* renderer, DrawStyleTable styles);

    // False, with the reason, when the fonts cannot be opened.
    bool ready(std::string& error) const;
    void draw(engine::World& world, const HudPointer* pointer, const Extras& extras);
    // Only lays the HUD out (frames that are not shown still take clicks).
    void layout(engine::World& world);

    // The widgets of the last frame drawn, in drawing order (the pointer hit-tests them).
    const std::vector<HudWidget>& widgets() const { return widgets_; }
    MapCamera& camera() { return camera_; }
    const WorldView& worldView() const { return worldView_; }
    WorldView& worldView() { return worldView_; }
    const DrawStyleTable& styles() const { return styles_; }
    double lastDrawMilliseconds() const { return drawMilliseconds_; }
    // Where the debug overlay was last drawn (empty when it was not), and how far it is scrolled.
    const ScreenRect& overlayBox() const { return overlayBox_; }
    void scrollOverlay(int lines) { overlayScroll_ += lines; }
    // The close button of the ad that covers the window, where the last frame drew it.
    ScreenRect adCloseButton();

private:
    void drawStatus(engine::World& world, const std::string& followedHeight, const Extras& extras);
    TextLook statusLook() const;
    // The window above the status line, where the HUD goes.
    ScreenRect hudArea();

    static constexpr float kStatusPad = 4;
    void tintSprites();

    TextCache text_;
    SpriteCache sprites_;
    Painter painter_;
    DrawStyleTable styles_;
    WorldView worldView_;
    MapCamera camera_;
    MiniMapView miniMap_;
    std::vector<HudWidget> widgets_;
    double drawMilliseconds_ = 0;
    ScreenRect overlayBox_;
    int overlayScroll_ = 0;
};

}  // namespace citygame
