/*
 * Turns the object tree of a world into a flat, layered picture. Each draw empties the frame's
 * lists, finds the player, then walks the hierarchy from the roots, handing styles down from
 * parent to child and collecting shapes, markers, ticks and labels in screen coordinates. Items
 * are sorted by layer and painted, then labels get free places and are printed on top. The item
 * and style lists stay filled afterwards, so objectsAt and styleOf answer for the last frame until
 * the next draw, while the names of won missions are kept across frames.
 */
#include "app/window/WorldView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/window/ColliderShapes.h"
#include "app/window/WorldText.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/FieldAccess.h"
#include "platform/ui/Text.h"

namespace citygame {

using engine::Vec2;
using engine::Vec3;

namespace {

// Needs at least one point, because the first one seeds both corners of the box.
ScreenRect boundsOf(const Vec2* points, int count) {
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string labelText(const DrawStyle& style, const engine::GameObject& object) {
    std::string text = style.label;
    // Only the first placeholder is replaced; 6 is the length of "{name}".
    if (auto at = text.find("{name}"); at != std::string::npos) text.replace(at, 6, object.name());
    return text;
}

}  // namespace

// Compares x and z only, so the height of the point plays no part.
bool WorldView::contains(const Footprint& footprint, Vec3 point) {
    if (footprint.kind == Footprint::Kind::Circle) {
        const Vec2 d{point.x - footprint.centre.x, point.z - footprint.centre.z};
        return d.x * d.x + d.y * d.y <= footprint.radius * footprint.radius;
    }
    // Inside a convex outline: on the same side of every edge.
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3 a = footprint.corners[i], b = footprint.corners[(i + 1) % 4];
        // The sign of the cross product tells the side of the edge. For corners (0,0), (2,0),
        // (2,2), (0,2), the point (1,1) gives 2 on every edge and is inside; (3,1) gives 2 on the
        // first edge and -2 on the second and is outside.
        const float cross = (b.x - a.x) * (point.z - a.z) - (b.z - a.z) * (point.x - a.x);
        // A point in line with an edge has no side there, so the other edges decide.
        if (cross == 0) continue;
        // The first clear side sets the expected sign, so corners may run in either direction.
        if (sign == 0) sign = cross;
        else if ((cross > 0) != (sign > 0)) return false;
    }
    return true;
}

// Bounds that merely touch the edge of the view still count as visible.
bool WorldView::onScreen(const ScreenRect& bounds) const {
    return bounds.x <= screen_.x + screen_.w && bounds.y <= screen_.y + screen_.h && bounds.x + bounds.w >= screen_.x &&
           bounds.y + bounds.h >= screen_.y;
}

void WorldView::addFootprint(const Footprint& footprint, const DrawStyle& style, engine::GameObject& object,
                             const MapCamera& camera) {
    Item item;
    item.layer = style.layer;
    item.object = &object;
    item.fill = style.color;
    if (style.outline) {
        item.outline = *style.outline;
        item.hasOutline = true;
    }
    if (footprint.trigger) {
        // Volumes read as tinted areas with a rim, so what stands in them stays visible.
        item.fill = style.color.withAlpha(std::uint8_t(style.color.a * 0.35f));
        item.outline = style.outline.value_or(style.color);
        item.hasOutline = true;
    }
    if (footprint.kind == Footprint::Kind::Circle) {
        item.kind = Item::Kind::Circle;
        item.points[0] = camera.toScreen(footprint.centre);
        // At least one pixel, so that a small circle does not vanish when zoomed out.
        item.radius = std::max(1.f, footprint.radius * camera.pixelsPerMetre());
        item.bounds = {item.points[0].x - item.radius, item.points[0].y - item.radius, item.radius * 2,
                       item.radius * 2};
    } else {
        item.kind = Item::Kind::Quad;
        for (int i = 0; i < 4; ++i) item.points[i] = camera.toScreen(footprint.corners[i]);
        item.bounds = boundsOf(item.points, 4);
    }
    // Culling happens here, so an item that is off the screen is neither painted nor found by
    // objectsAt.
    if (onScreen(item.bounds)) items_.push_back(item);
}

void WorldView::addMarker(engine::GameObject& object, const DrawStyle& style, const MapCamera& camera) {
    Item item;
    item.kind = Item::Kind::Marker;
    item.layer = style.layer;
    item.object = &object;
    item.points[0] = camera.toScreen(object.transform().position());
    // The marker grows with the zoom but keeps a readable minimum. In a viewport 720 high the
    // minimum is 6 pixels; a size of 4 m at 5 pixels per metre gives 10 and wins.
    item.radius = std::max(4.f * camera.viewport().y / 720.f + 2.f, style.size * 0.5f * camera.pixelsPerMetre());
    item.fill = style.color;
    item.outline = style.outline.value_or(style.color.shade(-0.6f));
    item.hasOutline = true;
    if (style.heading) {
        Vec3 f = object.transform().forward();
        // Screen y grows downwards while z grows up the map, so z is negated: a forward of (0, 0,
        // 1) becomes (0, -1), which points up.
        Vec2 d{f.x, -f.z};
        float length = std::sqrt(d.x * d.x + d.y * d.y);
        // An object facing straight up or down has no direction on the map; its heading stays
        // zero, which draw takes as no line, and the division by zero is avoided.
        if (length > 1e-3f) item.heading = d / length;
    }
    item.bounds = {item.points[0].x - item.radius, item.points[0].y - item.radius, item.radius * 2, item.radius * 2};
    if (onScreen(item.bounds)) items_.push_back(item);
}

void WorldView::missionWon(const std::string& missionName) {
    // Each name is kept once, however often the mission is won.
    if (std::find(won_.begin(), won_.end(), missionName) == won_.end()) won_.push_back(missionName);
}

std::string WorldView::missionOffered(const engine::GameObject& spot) {
    static const engine::ComponentType* type = nullptr;
    // The lookup is repeated until the type is found and then kept for all later calls.
    if (!type) type = engine::ComponentRegistry::find("MissionTrigger");
    const engine::Component* trigger = type ? spot.getComponent(*type) : nullptr;
    if (!trigger) return "";
    auto name = engine::FieldAccess::getField(*trigger, "missionName");
    // A missing field or one that is not a string gives the same empty answer as a spot without a
    // trigger.
    return name && name->is_string() ? name->get<std::string>() : "";
}

void WorldView::addTickIfWon(engine::GameObject& object, const DrawStyle& style, const MapCamera& camera) {
    if (!style.wonTick || won_.empty()) return;
    if (std::find(won_.begin(), won_.end(), missionOffered(object)) == won_.end()) return;
    Item item;
    item.kind = Item::Kind::Tick;
    // One layer above the style's own, so the tick lies over the marker it belongs to.
    item.layer = style.layer + 1;
    item.object = &object;
    item.radius = std::max(7.f, 9.f * camera.viewport().y / 720.f);
    // Set off to the upper left of the spot: in a viewport 720 high the radius is 9, so the centre
    // moves 14.4 pixels left and 9 up.
    item.points[0] = camera.toScreen(object.transform().position()) - Vec2{item.radius * 1.6f, item.radius};
    item.fill = {60, 220, 90, 255};
    item.outline = {10, 40, 15, 255};
    item.bounds = {item.points[0].x - item.radius, item.points[0].y - item.radius, item.radius * 2, item.radius * 2};
    if (onScreen(item.bounds)) items_.push_back(item);
}

void WorldView::addLabel(engine::GameObject& object, const DrawStyle& style, const MapCamera& camera) {
    std::string text = labelText(style, object);
    Vec3 position = object.transform().position();
    // The height is added even when the style has no label text, so a flying object with a style
    // rule of its own still shows, for example, "12 m"; with the label "Heli" it reads "Heli 12
    // m".
    if (position.y > kFlyingHeight) {
        char height[32];
        std::snprintf(height, sizeof height, "%s%.0f m", text.empty() ? "" : " ", double(position.y));
        text += height;
    }
    if (text.empty()) return;
    Vec2 at = camera.toScreen(position);
    if (at.x < -200 || at.y < -50 || at.x > screen_.w + 50 || at.y > screen_.h + 50) return;
    // Alpha is forced to full so that the label of a translucent style stays readable.
    labels_.push_back({style.layer, at, std::move(text), style.color.shade(0.55f).withAlpha(255), {}});
}

void WorldView::addWorldText(engine::GameObject& object, const engine::Text& tag, const MapCamera& camera) {
    if (tag.text.empty()) return;
    const Vec2 at = camera.toScreen(object.transform().position());
    if (at.x < -200 || at.y < -50 || at.x > screen_.w + 50 || at.y > screen_.h + 50) return;
    // Colour channels run from 0 to 1. Clamping first keeps values outside that range from
    // wrapping in the byte; 0.5 becomes 128.
    const auto channel = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    labels_.push_back({kWorldTextLayer,
                       at,
                       tag.text,
                       Rgba{channel(tag.color.x), channel(tag.color.y), channel(tag.color.z), 255},
                       {}});
}

// Handles one object and then its children. The result in drewFootprint tells the caller whether a
// shape was drawn in a style here, which decides whether an object with an automatic shape still
// needs a marker.
void WorldView::visit(engine::GameObject& object, const DrawStyle* inherited, const MapCamera& camera,
                      bool& drewFootprint) {
    // Checking the object's own flag is enough, since the walk never goes below an inactive
    // parent.
    if (!object.activeSelf()) return;
    const DrawStyle* own = styles_.match(object);
    // An object's own rule replaces the inherited style completely; the two are not merged.
    const DrawStyle* style = own ? own : inherited;
    // Returning before the children are reached hides the whole subtree, including children that
    // have rules of their own.
    if (style && style->hidden) return;
    if (const engine::Text* tag = WorldText::of(object)) addWorldText(object, *tag, camera);

    bool drewHere = false;
    // The shapes of this object go after those of its ancestors in the shared scratch list.
    const std::size_t first = scratch_.size();
    ColliderShapes::collect(object, scratch_);
    bool occupied = false;
    // An occupied style shows its shapes only while the player stands in one of this object's own
    // footprints. Without a player the loop does not run and the object counts as empty.
    if (style && style->occupied)
        for (std::size_t i = first; i < scratch_.size() && player_; ++i)
            occupied = occupied || contains(scratch_[i], *player_);
    // A rule that asks for a marker suppresses the object's own footprints; its children are still
    // visited.
    if (!(own && own->shape == DrawStyle::Shape::Marker) && (!style || !style->occupied || occupied)) {
        for (std::size_t i = first; i < scratch_.size(); ++i) {
            const Footprint f = scratch_[i];
            const DrawStyle* use = style;
            // Colliders without a style fall back to the table's defaults. The trigger default may
            // be null, and then the volume is not drawn.
            if (!use) use = f.trigger ? styles_.triggerStyle() : &styles_.colliderStyle();
            if (!use) continue;
            addFootprint(f, *use, object, camera);
            // Set even when addFootprint culled the shape, so an object partly off the screen does
            // not suddenly turn into a marker. Default shapes do not count.
            if (style) drewHere = true;
        }
    }
    // Dropped before the children are visited, so a child tests and draws only its own shapes; the
    // vector keeps its memory for reuse.
    scratch_.resize(first);
    if (style) drawnStyles_.push_back({object.slotId().key(), style});

    for (engine::Transform* child : object.transform().children()) {
        bool childDrew = false;
        visit(child->gameObject(), style, camera, childDrew);
        // Children drawn in their parent's style count as the parent's shape.
        if (childDrew && !styles_.match(child->gameObject())) drewHere = true;
    }

    if (own && (!own->occupied || occupied)) {
        // An automatic shape becomes a marker only when neither the object nor a child sharing its
        // style drew a footprint, which is why this comes after the children.
        bool marker = own->shape == DrawStyle::Shape::Marker || (own->shape == DrawStyle::Shape::Auto && !drewHere);
        if (marker && own->size >= smallestMarker_) addMarker(object, *own, camera);
        if (drawsLabels_) addLabel(object, *own, camera);
        addTickIfWon(object, *own, camera);
    }
    drewFootprint = drewHere;
}

void WorldView::draw(Painter& painter, const engine::World& world, const MapCamera& camera) {
    Vec2 size = painter.size();
    // Must be set before the walk, because the culling reads it.
    screen_ = {camera.origin().x, camera.origin().y, camera.viewport().x, camera.viewport().y};
    items_.clear();
    labels_.clear();
    drawnStyles_.clear();
    player_.reset();
    // Only root objects are searched, and the first active one with the tag is taken.
    for (engine::GameObject* root : world.rootObjects())
        if (root->activeSelf() && root->compareTag("Player")) {
            player_ = root->transform().position();
            break;
        }
    for (engine::GameObject* root : world.rootObjects()) {
        bool drew = false;
        visit(*root, nullptr, camera, drew);
    }
    // The sort is stable, so items of equal layer keep the order of the walk and an object's
    // marker lies over the shapes of its children.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.layer < b.layer; });
    std::stable_sort(labels_.begin(), labels_.end(), [](const Label& a, const Label& b) { return a.layer < b.layer; });
    // styleOf finds its entry by binary search and relies on this order.
    std::sort(drawnStyles_.begin(), drawnStyles_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Line widths and text follow the window height: at 1080 the factor is 1.5, which gives
    // outlines of 2.25 pixels and text of size 19.5.
    const float ui = size.y / 720.f;
    for (const Item& item : items_) {
        switch (item.kind) {
            case Item::Kind::Quad:
                painter.fillConvex(item.points, item.fill);
                if (item.hasOutline) painter.strokePolygon(item.points, item.outline, std::max(1.f, ui * 1.5f));
                break;
            case Item::Kind::Circle:
                painter.fillCircle(item.points[0], item.radius, item.fill);
                if (item.hasOutline)
                    painter.strokeCircle(item.points[0], item.radius, item.outline, std::max(1.f, ui * 1.5f));
                break;
            case Item::Kind::Marker:
                painter.fillCircle(item.points[0], item.radius, item.fill);
                painter.strokeCircle(item.points[0], item.radius, item.outline, std::max(1.f, ui * 1.5f));
                if (item.heading != Vec2(0.f))
                    painter.line(item.points[0], item.points[0] + item.heading * (item.radius * 1.9f), item.outline,
                                 std::max(1.5f, ui * 2.5f));
                break;
            case Item::Kind::Tick: {
                // A check mark on a dark disc.
                const Vec2 c = item.points[0];
                const float r = item.radius;
                painter.fillCircle(c, r, item.outline);
                // A short stroke runs down from a to b and a longer one up to e, all in fractions
                // of the radius.
                const Vec2 a = c + Vec2{-0.55f, 0.05f} * r, b = c + Vec2{-0.15f, 0.45f} * r,
                           e = c + Vec2{0.6f, -0.45f} * r;
                painter.line(a, b, item.fill, std::max(2.f, r * 0.3f));
                painter.line(b, e, item.fill, std::max(2.f, r * 0.3f));
                break;
            }
        }
    }
    TextLook look;
    look.size = std::max(9.f, 13.f * ui);
    look.shadow = true;
    look.vertical = Align::Centre;
    // Places are measured with the same text size that is printed below; a different size would
    // let labels overlap.
    placeLabels(painter, look.size, std::max(5.f, 9.f * ui));
    for (const Label& label : labels_) {
        if (label.box.w <= 0) continue;
        look.color = label.color;
        painter.text(label.box, label.text, look);
    }
    styles_.endFrame();
}

void WorldView::placeLabels(Painter& painter, float textSize, float gap) {
    // Labels of higher layers take their place first; a later one that would print over a placed one moves
    // a line down or up, and is left out when neither is free.
    placed_.clear();
    // The list is sorted by rising layer, so walking it backwards serves the highest first.
    for (auto it = labels_.rbegin(); it != labels_.rend(); ++it) {
        const Vec2 size = painter.measure(it->text, textSize);
        const float line = size.y + 2;
        it->box = {};
        // The natural place is tried first, then one and two lines away. With text 16 high a line
        // is 18, so the shifts are 0, 18, -18, 36 and -36. If all are taken the box keeps its zero
        // width and draw skips the label.
        for (float shift : {0.f, line, -line, 2 * line, -2 * line}) {
            const ScreenRect box{it->at.x + gap, it->at.y - size.y * 0.5f + shift, size.x, size.y};
            const float space = gap * 0.5f;  // so that neighbours never read as one word
            const bool free = std::none_of(placed_.begin(), placed_.end(), [&](const ScreenRect& other) {
                return box.x < other.x + other.w + space && other.x < box.x + box.w + space &&
                       box.y < other.y + other.h && other.y < box.y + box.h;
            });
            if (!free) continue;
            it->box = box;
            placed_.push_back(box);
            break;
        }
    }
}

std::vector<engine::GameObject*> WorldView::objectsAt(Vec2 screen) const {
    std::vector<engine::GameObject*> found;
    // Items lie in painting order, so the reverse order gives the topmost first.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        // Tests the bounding box grown by 2 pixels, not the exact outline, so a click just beside
        // a small item or in the empty corner of a turned one still hits.
        if (!it->bounds.inset(-2).contains(screen)) continue;
        // The handle may have gone empty if the object was destroyed after the frame was drawn.
        engine::GameObject* object = it->object.get();
        if (object && std::find(found.begin(), found.end(), object) == found.end()) found.push_back(object);
    }
    return found;
}

const DrawStyle* WorldView::styleOf(const engine::GameObject& object) const {
    auto key = object.slotId().key();
    auto it = std::lower_bound(drawnStyles_.begin(), drawnStyles_.end(), key,
                               [](const auto& entry, std::uint64_t k) { return entry.first < k; });
    // lower_bound gives the first key that is not smaller, so it must still be compared for
    // equality.
    return it != drawnStyles_.end() && it->first == key ? it->second : nullptr;
}

}  // namespace citygame
