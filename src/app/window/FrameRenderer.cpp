/*
 * Composes a frame by painting layers over each other through one painter, from the map at the
 * bottom to the key legend on top. The followed target is found first, because the map camera, the
 * height text and the mini-map depend on it. HUD widgets are gathered afresh for a frame and kept
 * afterwards, so that the pointer can be tested against what was last laid out. The status line's
 * text size also fixes how much height is left for the HUD, the ad and the overlay.
 */
#include "app/window/FrameRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/GameRegistration.h"
#include "app/window/AdOverlay.h"
#include "app/window/DebugOverlay.h"
#include "app/window/FollowTarget.h"
#include "app/window/HudLayout.h"
#include "app/window/HudView.h"
#include "app/window/KeyLegend.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace citygame {

// Members are built in the order the class declares them, so text_ must stay declared before
// painter_, and styles_ before the two views. The views take the member styles_, as the parameter
// has been moved from by then.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, DrawStyleTable styles)
    : text_(renderer),
      sprites_(renderer, gameDataDirectory() / "sprites"),
      painter_(renderer, text_),
      styles_(std::move(styles)),
      worldView_(styles_),
      miniMap_(styles_) {}

bool FrameRenderer::ready(std::string& error) const {
    if (text_.ready()) return true;
    error = text_.error();
    return false;
}

TextLook FrameRenderer::statusLook() const {
    TextLook look;
    // Text never shrinks below 10: a scale of 0.5 would give 6.5 and is raised to 10, while a
    // scale of 2 gives 26.
    look.size = std::max(10.f, 13 * HudLayout::scaleFor(painter_.size()));
    look.color = {235, 235, 235, 220};
    look.shadow = true;
    look.vertical = Align::End;
    return look;
}

ScreenRect FrameRenderer::hudArea() {
    const engine::Vec2 size = painter_.size();
    // The band is one status line plus padding above and below: text 16 high takes 24, leaving 696
    // of a 720 window. It is measured with the status text's own size, so the two stay in step
    // when the window is resized.
    const float band = painter_.measure("Ag", statusLook().size).y + 2 * kStatusPad;
    return {0, 0, size.x, std::max(0.f, size.y - band)};
}

ScreenRect FrameRenderer::adCloseButton() {
    return AdOverlay::closeButton(hudArea(), HudLayout::scaleFor(painter_.size()));
}

void FrameRenderer::drawStatus(engine::World& world, const std::string& height, const Extras& extras) {
    const engine::Vec2 size = painter_.size();
    std::string status;
    if (const engine::SceneInfo* scene = world.sceneInfo(world.activeSceneIndex()))
        status = scene->name + " (" + std::to_string(world.activeSceneIndex()) + ")";
    if (!height.empty()) status += "   " + height;
    if (!extras.sound.empty()) status += "   " + extras.sound;
    status += "   H: keys";
    TextLook look = statusLook();
    const float pad = kStatusPad;
    painter_.text({pad, 0, size.x - 2 * pad, size.y - pad}, status, look);
    if (!extras.notice.empty()) {
        look.color = {255, 190, 120, 255};
        look.horizontal = Align::End;
        painter_.text({pad, 0, size.x - 2 * pad, size.y - pad}, extras.notice, look);
    }
}

void FrameRenderer::layout(engine::World& world) {
    HudLayout::gather(world, hudArea(), HudLayout::scaleFor(painter_.size()), widgets_);
    // Tinting multiplies the colours in place, so it belongs once after each gathering; a second
    // pass over the same widgets would darken them again.
    tintSprites();
}

// A sprite listed in the style table is drawn as its colour under the image's own tint.
void FrameRenderer::tintSprites() {
    for (HudWidget& w : widgets_) {
        if (w.kind != HudWidget::Kind::Image || w.text.empty()) continue;
        const Rgba* colour = styles_.spriteColour(w.text);
        if (!colour) continue;
        // Treats 255 as one: 255 leaves the other channel unchanged, and 128 with 128 gives 16384
        // / 255, which is 64.
        const auto mix = [](std::uint8_t a, std::uint8_t b) { return std::uint8_t(unsigned(a) * unsigned(b) / 255u); };
        w.color = {mix(w.color.r, colour->r), mix(w.color.g, colour->g), mix(w.color.b, colour->b),
                   mix(w.color.a, colour->a)};
    }
}

void FrameRenderer::draw(engine::World& world, const HudPointer* pointer, const Extras& extras) {
    const auto started = std::chrono::steady_clock::now();
    const engine::Vec2 size = painter_.size();
    camera_.setViewport(size);
    const FollowTarget::Result followed = FollowTarget::find(world);
    camera_.setFocus(followed.focus);
    const engine::GameObject* lifted = followed.object.get();
    // With no object to follow, the altitude comes from the focus point itself.
    camera_.setAltitude(lifted ? lifted->transform().position().y : followed.focus.y);

    painter_.clear(styles_.background());
    worldView_.draw(painter_, world, camera_);

    std::string height;
    if (engine::GameObject* object = followed.object.get()) {
        const float y = object->transform().position().y;
        if (y > WorldView::kFlyingHeight) {
            char text[48];
            std::snprintf(text, sizeof text, "Height %.0f m", double(y));
            height = text;
        }
    }

    miniMap_.draw(painter_, world, followed.focus, hudArea(), HudLayout::scaleFor(size));
    layout(world);
    HudView::draw(painter_, widgets_, pointer, &sprites_);
    AdOverlay::draw(painter_, world, hudArea(), HudLayout::scaleFor(size));
    drawStatus(world, height, extras);

    if (extras.debug) {
        DebugOverlay::Frame frame;
        // This is the previous frame's time, since the current drawing is not finished yet.
        frame.drawMilliseconds = drawMilliseconds_;
        frame.frameMilliseconds = extras.frameMilliseconds;
        frame.following = followed.how;
        frame.pointerWorld = camera_.toWorld(extras.pointer);
        // Later widgets are drawn on top, so inserting at the front lists the topmost first; map
        // objects follow after them.
        for (const HudWidget& w : widgets_)
            if (w.object && w.rect.contains(extras.pointer))
                frame.underPointer.insert(frame.underPointer.begin(), w.object.get());
        for (engine::GameObject* o : worldView_.objectsAt(extras.pointer)) frame.underPointer.push_back(o);
        // An object can be found more than once, for instance through two widgets; only its first,
        // topmost place is kept.
        std::vector<engine::GameObject*> once;
        for (engine::GameObject* o : frame.underPointer)
            if (std::find(once.begin(), once.end(), o) == once.end()) once.push_back(o);
        frame.underPointer = std::move(once);
        // At the right, below the balance and the pause button, down to the status line.
        const ScreenRect hud = hudArea();
        const float ui = HudLayout::scaleFor(size);
        // At scale 1 a window 1280 wide gives 560, while one 800 wide gives half of itself, 400.
        const float width = std::min(size.x * 0.5f, 560 * ui);
        const float top = std::min(hud.h * 0.5f, 124 * ui);
        overlayBox_ = DebugOverlay::draw(painter_, world, frame,
                                         {size.x - width - 8 * ui, top, width, std::max(0.f, hud.h - top - 4 * ui)},
                                         overlayScroll_);
    } else {
        // An empty box lets the mouse wheel go back to zooming the map where the overlay used to
        // be.
        overlayBox_ = {};
    }
    if (extras.legend) KeyLegend::draw(painter_);
    text_.endFrame();
    drawMilliseconds_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace citygame
