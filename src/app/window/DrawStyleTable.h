#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/window/DrawStyle.h"

namespace engine {
class GameObject;
struct ComponentType;
}  // namespace engine

namespace citygame {

// The map's legend: an ordered list of rules, each matching objects by tag, by name (a '*' stands for
// any text), by component type and/or by the values of component fields ("TrafficDriver.carType": "Police",
// read when the object is first styled), and giving how they look. The first rule that matches wins; an
// object no rule matches takes its parent's style, or the default style for colliders when it has none.
// Read from data/window/styles.json, so a new kind of object is drawn by adding a rule.
class DrawStyleTable {
public:
    struct FieldValue {
        std::string component, field;
        std::string value;  // as JSON text
    };
    struct Rule {
        std::string tag, name, component;
        std::vector<FieldValue> fields;
        DrawStyle style;
    };

    // Nothing, with "FILE: at POINTER: expected ..., found ...", when the file is not a valid table.
    static std::optional<DrawStyleTable> load(const std::filesystem::path& file, std::string& error);
    static std::optional<DrawStyleTable> parse(const nlohmann::json& json, const std::string& fileName,
                                               std::string& error);

    // The rule's style for this object alone, or nullptr when no rule names it. Answers are remembered
    // per object while its tag, name and component count stay the same.
    const DrawStyle* match(const engine::GameObject& object);
    // Forgets objects not seen for a while (destroyed ones); call once a frame.
    void endFrame();
    const DrawStyle& colliderStyle() const { return colliders_; }
    const DrawStyle* triggerStyle() const { return triggers_ ? &*triggers_ : nullptr; }
    Rgba background() const { return background_; }
    const std::vector<Rule>& rules() const { return rules_; }
    // Escape and other shortcut keys: the name of the object whose button the key presses.
    const std::unordered_map<std::string, std::string>& shortcuts() const { return shortcuts_; }
    // What the status line says while a sound plays: the table's words for its kind or clip ("captions"),
    // else the name itself with its underscores as spaces.
    std::string caption(const std::string& sound) const;
    // The colour a sprite is drawn in (the window has no pictures), or nothing for a sprite not listed.
    const Rgba* spriteColour(const std::string& sprite) const {
        auto found = sprites_.find(sprite);
        return found == sprites_.end() ? nullptr : &found->second;
    }

private:
    struct Remembered {
        std::string tag, name;
        std::size_t componentCount = 0;
        int rule = -1;
        std::uint64_t seen = 0;
    };
    bool matches(const Rule& rule, const engine::GameObject& object) const;

    std::vector<Rule> rules_;
    DrawStyle colliders_;
    std::optional<DrawStyle> triggers_;
    Rgba background_{40, 60, 40, 255};
    std::unordered_map<std::string, std::string> shortcuts_;
    std::unordered_map<std::string, std::string> captions_;
    std::unordered_map<std::string, Rgba> sprites_;
    std::unordered_map<std::uint64_t, Remembered> remembered_;
    std::uint64_t frame_ = 0;
};

}  // namespace citygame
