/*
 * Paints the ads that the world's AdNetworks service reports, straight from its state, keeping
 * none here. Banners go first, then a showing ad's backdrop, card, texts and close button on top
 * of them. A world without the service draws nothing and counts as not covered. Sizes are
 * multiplied by the caller's scale, while the card and its text rows are fractions of the area.
 */
#include "app/window/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/ads/AdNetworks.h"
#include "platform/core/World.h"

namespace citygame {
namespace {

const engine::AdNetworks* networksOf(const engine::World& world) { return world.findService<engine::AdNetworks>(); }

std::string displayName(const engine::AdNetworks& networks, engine::AdNetworkId network) {
    return networks.behaviour(network).displayName;
}

void drawBanner(Painter& painter, const engine::AdNetworks& networks, const engine::AdUnit& banner,
                const ScreenRect& area, float scale) {
    // With a scale of 1 and an area 800 wide, the strip is 468 wide and starts 166 from the left;
    // a narrower area shrinks the strip to its own width.
    const float w = std::min(area.w, 468 * scale), h = 60 * scale;
    const float y = banner.position() == engine::AdPosition::Top ? area.y : area.y + area.h - h;
    const ScreenRect strip{area.x + (area.w - w) * 0.5f, y, w, h};
    painter.fillRect(strip, {250, 246, 232, 235});
    painter.strokeRect(strip, {120, 110, 90, 255}, 1);
    TextLook look;
    look.size = 18 * scale;
    look.color = {40, 40, 40, 255};
    look.horizontal = look.vertical = Align::Centre;
    look.shrinkToFit = true;
    painter.text(strip.inset(6 * scale), "Ad \u00B7 " + displayName(networks, banner.network()), look);
}

}  // namespace

bool AdOverlay::covering(const engine::World& world) {
    const engine::AdNetworks* networks = networksOf(world);
    return networks && networks->showing();
}

// Drawing and click tests must pass the same area and scale to agree on the spot: an area 1280
// wide at x 0 with scale 1 puts the left edge at 1280 - 56 - 16 = 1208.
ScreenRect AdOverlay::closeButton(const ScreenRect& area, float scale) {
    const float size = 56 * scale;
    return {area.x + area.w - size - 16 * scale, area.y + 16 * scale, size, size};
}

void AdOverlay::draw(Painter& painter, const engine::World& world, const ScreenRect& area, float scale) {
    const engine::AdNetworks* networks = networksOf(world);
    if (!networks) return;
    for (const engine::AdUnit* banner : networks->visibleBanners())
        drawBanner(painter, *networks, *banner, area, scale);

    const engine::AdUnit* ad = networks->showing();
    if (!ad) return;
    painter.fillRect(area, {12, 12, 18, 245});
    const bool video = ad->format() == engine::AdFormat::RewardedVideo;
    // The margins mirror each other, 0.15 + 0.7 + 0.15 across and 0.18 + 0.64 + 0.18 down, which
    // centres the card.
    const ScreenRect card{area.x + area.w * 0.15f, area.y + area.h * 0.18f, area.w * 0.7f, area.h * 0.64f};
    painter.fillRect(card, video ? Rgba{38, 64, 110, 255} : Rgba{92, 48, 110, 255});

    TextLook title;
    title.size = 44 * scale;
    title.face = FontFace::Bold;
    title.horizontal = Align::Centre;
    title.vertical = Align::Centre;
    title.shrinkToFit = true;
    painter.text({card.x, card.y, card.w, card.h * 0.45f}, displayName(*networks, ad->network()), title);

    TextLook line = title;
    line.size = 24 * scale;
    line.face = FontFace::Regular;
    painter.text({card.x, card.y + card.h * 0.4f, card.w, card.h * 0.2f}, video ? "Rewarded video" : "Advertisement",
                 line);
    // Rounding up shows 5 for 4.2 seconds and 1 for 0.3, so 0 appears only when no time is left.
    const int seconds = int(std::ceil(ad->secondsLeft()));
    const std::string countdown = video ? "Watch to the end for your reward: " + std::to_string(seconds) + " s"
                                        : "Closes in " + std::to_string(seconds) + " s";
    line.color = {255, 220, 120, 255};
    painter.text({card.x, card.y + card.h * 0.62f, card.w, card.h * 0.2f}, countdown, line);

    const ScreenRect close = closeButton(area, scale);
    painter.fillCircle(close.centre(), close.w * 0.5f, {235, 235, 235, 255});
    TextLook cross = title;
    cross.size = 30 * scale;
    cross.color = {30, 30, 30, 255};
    painter.text(close, "X", cross);
}

}  // namespace citygame
