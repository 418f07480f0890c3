#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/window/DrawStyleTable.h"
#include "app/window/Footprint.h"
#include "app/window/MapCamera.h"
#include "app/window/Painter.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace citygame {

// The city from above: every shown object's colliders as flat shapes, and the objects the style table
// names as coloured shapes or markers with short labels; things above the ground show their height.
class WorldView {
public:
    // A minimap's view draws no labels and leaves out markers smaller than `smallestMarker` metres (people).
    explicit WorldView(DrawStyleTable& styles, bool labels = true, float smallestMarker = 0)
        : styles_(styles), drawsLabels_(labels), smallestMarker_(smallestMarker) {}

    void draw(Painter& painter, const engine::World& world, const MapCamera& camera);
    // A mission the player won in this session: its spots show a tick from now on.
    void missionWon(const std::string& missionName);
    // The name of the mission a spot offers (its MissionTrigger's missionName), or "".
    static std::string missionOffered(const engine::GameObject& spot);

    // What was drawn under a window pixel in the last frame, topmost first, each object once.
    std::vector<engine::GameObject*> objectsAt(engine::Vec2 screen) const;
    // The style an object was drawn with in the last frame (its own rule or its parent's), or nullptr.
    const DrawStyle* styleOf(const engine::GameObject& object) const;
    std::size_t itemCount() const { return items_.size(); }

    // Height above the ground from which an object counts as flying and shows it.
    static constexpr float kFlyingHeight = 2.5f;

private:
    struct Item {
        enum class Kind { Quad, Circle, Marker, Tick } kind = Kind::Quad;
        int layer = 0;
        engine::Vec2 points[4];
        float radius = 0;
        Rgba fill, outline;
        bool hasOutline = false;
        engine::Vec2 heading{0.f};  // Marker: screen direction, zero for none
        ScreenRect bounds;
        engine::Handle<engine::GameObject> object;
    };
    struct Label {
        int layer = 0;
        engine::Vec2 at;
        std::string text;
        Rgba color;
        ScreenRect box;  // where it prints; empty when it found no free place
    };

    void visit(engine::GameObject& object, const DrawStyle* inherited, const MapCamera& camera, bool& drewFootprint);
    void addFootprint(const Footprint& footprint, const DrawStyle& style, engine::GameObject& object,
                      const MapCamera& camera);
    void addMarker(engine::GameObject& object, const DrawStyle& style, const MapCamera& camera);
    void addLabel(engine::GameObject& object, const DrawStyle& style, const MapCamera& camera);
    // Over every other label.
    static constexpr int kWorldTextLayer = 100;
    void addWorldText(engine::GameObject& object, const engine::Text& tag, const MapCamera& camera);
    void addTickIfWon(engine::GameObject& object, const DrawStyle& style, const MapCamera& camera);
    bool onScreen(const ScreenRect& bounds) const;
    void placeLabels(Painter& painter, float textSize, float gap);
    static bool contains(const Footprint& footprint, engine::Vec3 point);

    DrawStyleTable& styles_;
    bool drawsLabels_;
    float smallestMarker_;
    std::vector<Item> items_;
    std::vector<Label> labels_;
    std::vector<ScreenRect> placed_;
    std::vector<Footprint> scratch_;
    std::vector<std::pair<std::uint64_t, const DrawStyle*>> drawnStyles_;
    ScreenRect screen_;
    std::optional<engine::Vec3> player_;  // where the player's character stands, for occupied styles
    std::vector<std::string> won_;
};

}  // namespace citygame
