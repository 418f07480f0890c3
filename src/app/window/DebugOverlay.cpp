/*
 * Builds the debug text as a list of lines and then paints the part of it that fits. The list
 * starts with frame figures and the pointer, goes on to the mission manager's fields, and ends
 * with the objects under the pointer. Fields are read by name through the component registry, so
 * the overlay needs no knowledge of the component classes. Line limits are passed down as the list
 * grows, and the caller's scroll position is corrected while drawing.
 */
#include "app/window/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/window/Painter.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/FieldAccess.h"

namespace citygame {

namespace {

constexpr std::size_t kValueWidth = 48;

// Numbers as people write them (0.05, not 0.05000000074505806).
std::string readable(const nlohmann::json& value) {
    if (value.is_number_float()) {
        char number[32];
        std::snprintf(number, sizeof number, "%.6g", value.get<double>());
        return number;
    }
    if (value.is_array()) {
        std::string out = "[";
        // Nested values go through the same function; a length above 1 means something already
        // follows the bracket, so a comma is due.
        for (const auto& item : value) out += (out.size() > 1 ? ", " : "") + readable(item);
        return out + "]";
    }
    if (value.is_object()) {
        std::string out = "{";
        for (auto it = value.begin(); it != value.end(); ++it)
            out += (out.size() > 1 ? ", " : "") + it.key() + ": " + readable(it.value());
        return out + "}";
    }
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string shortValue(const nlohmann::json& value) {
    std::string text = readable(value);
    // A longer text keeps its first 45 characters, and the three dots bring it to exactly 48.
    if (text.size() > kValueWidth) text = text.substr(0, kValueWidth - 3) + "...";
    return text;
}

// The limit counts the whole list, including lines that were there before the call. The heading is
// added without a test, so callers must leave room for at least one line.
void componentLines(const engine::Component& c, std::vector<std::string>& out, std::size_t maxLines) {
    const engine::ComponentType& type = c.type();
    out.push_back("  " + type.name + (c.enabled() ? "" : " (disabled)"));
    for (const engine::FieldInfo& field : type.fields) {
        if (out.size() >= maxLines) return;
        auto value = engine::FieldAccess::getField(c, field.name);
        // A field that cannot be read is left out and the rest still follow.
        if (!value) continue;
        out.push_back("    " + field.name + (field.isStatic ? " (static)" : "") + " = " + shortValue(*value));
    }
}

}  // namespace

std::vector<std::string> DebugOverlay::describeObject(const engine::GameObject& object, std::size_t maxLines) {
    std::vector<std::string> out;
    out.push_back(object.path() + (object.tag().empty() ? "" : "  [" + object.tag() + "]"));
    for (const auto& c : object.components()) {
        if (out.size() >= maxLines) break;
        componentLines(*c, out, maxLines);
    }
    return out;
}

std::vector<std::string> DebugOverlay::missionState(engine::World& world) {
    // Looking the type up by name lets a missing registration be told apart from a scene without a
    // manager. The first live object in the world that has one is used.
    const engine::ComponentType* type = engine::ComponentRegistry::find("MissionsManager");
    if (type)
        for (const auto& object : world.objects()) {
            if (object->destroyed() || !object->inWorld()) continue;
            if (engine::Component* manager = object->getComponent(*type)) {
                std::vector<std::string> out{"Mission manager on " + object->path()};
                componentLines(*manager, out, 24);
                return out;
            }
        }
    return {type ? "No mission manager in this scene" : "No MissionsManager type registered"};
}

ScreenRect DebugOverlay::draw(Painter& painter, engine::World& world, const Frame& frame, const ScreenRect& area,
                              int& scroll) {
    // A height of 620 gives a factor of 1; below 372 it stays at 0.6, where the minimum line
    // height of 11 takes over from 15 * 0.6 = 9.
    const float ui = std::max(0.6f, area.h / 620.f);
    const float line = std::max(11.f, 15 * ui), pad = 8 * ui;
    constexpr std::size_t maxLines = 400;

    std::vector<std::string> lines;
    char text[160];
    std::snprintf(text, sizeof text, "frame %llu   draw %.2f ms   frame %.2f ms   scene %d   time %.2f s x%.2g",
                  static_cast<unsigned long long>(world.clock().frameCount), frame.drawMilliseconds,
                  frame.frameMilliseconds, world.activeSceneIndex(), world.clock().time,
                  double(world.clock().timeScale));
    lines.emplace_back(text);
    lines.push_back("following: " + frame.following);
    std::snprintf(text, sizeof text, "pointer at x %.1f  z %.1f", double(frame.pointerWorld.x),
                  double(frame.pointerWorld.z));
    lines.emplace_back(text);
    for (auto& l : missionState(world)) lines.push_back(std::move(l));
    lines.emplace_back("");
    if (frame.underPointer.empty()) lines.emplace_back("nothing under the pointer");
    for (engine::GameObject* object : frame.underPointer) {
        if (lines.size() >= maxLines) break;
        // Each object gets only the lines still free: after 390 lines the next may add 10.
        for (auto& l : describeObject(*object, maxLines - lines.size())) lines.push_back(std::move(l));
    }
    if (lines.size() > maxLines) lines.resize(maxLines);

    // As many lines as the area holds, from the scrolled-to one; the lines above and below are counted.
    const int fits = std::max(3, int((area.h - 2 * pad) / line));
    const int total = int(lines.size());
    const int shown = std::min(total, fits);
    // The inner max keeps the upper bound from falling below 0 when everything fits, as clamp
    // requires. With 100 lines and room for 40, scroll stays within 0 to 60.
    scroll = std::clamp(scroll, 0, std::max(0, total - fits));
    const ScreenRect box{area.x, area.y, area.w, pad * 2 + line * float(shown)};
    painter.fillRect(box, {8, 10, 14, 215});
    TextLook look;
    look.size = std::max(10.f, 12 * ui);
    look.face = FontFace::Mono;
    look.color = {170, 240, 170, 255};
    look.shrinkToFit = true;
    float y = box.y + pad;
    for (int i = 0; i < shown; ++i) {
        std::string text = lines[std::size_t(scroll + i)];
        if (i == 0 && scroll > 0) text = "^ " + std::to_string(scroll) + " more (mouse wheel)";
        // The notice takes the place of a line, hence the + 1: of 50 lines with 20 shown from the
        // start, 30 lie below and one is replaced, giving 31.
        if (i == shown - 1 && scroll + shown < total)
            text = "v " + std::to_string(total - scroll - shown + 1) + " more (mouse wheel)";
        painter.text({box.x + pad, y, box.w - 2 * pad, line}, text, look);
        y += line;
    }
    return box;
}

}  // namespace citygame
