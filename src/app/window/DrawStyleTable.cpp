/*
 * Reads a JSON style document into a table and finds the style for each object. Reading stops at
 * the first mistake, leaving a message that names the file and the place, and gives no table at
 * all. Afterwards match() tries the rules in file order and remembers the outcome per object, so
 * most calls need no search. endFrame() advances the counter that dates these memories, and drops
 * the ones not used for a while.
 */
#include "app/window/DrawStyleTable.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/scene/FieldAccess.h"

namespace citygame {

namespace {

using nlohmann::json;

// Scalars are quoted with their value, while arrays and objects are only named, which keeps a
// message short however large they are.
std::string describe(const json& value) {
    if (value.is_string()) return "text \"" + value.get<std::string>() + "\"";
    if (value.is_number()) return "the number " + value.dump();
    if (value.is_boolean()) return value.dump();
    if (value.is_null()) return "null";
    if (value.is_array()) return "an array";
    return "an object";
}

// Reads the members of one JSON object, refusing members it does not know.
class Reader {
public:
    // Both strings are kept as references, so they must outlive the reader; an error lands
    // directly in the caller's string.
    Reader(const std::string& file, std::string& error) : file_(file), error_(error) {}

    // The result is false in every case, so a check can report and leave in one statement. A size
    // of 0 in the third rule reads "at /rules/2/size: expected a size in metres above 0, found the
    // number 0".
    bool fail(const std::string& pointer, const std::string& expected, const json& found) {
        error_ = file_ + ": at " + (pointer.empty() ? "/" : pointer) + ": expected " + expected + ", found " +
                 describe(found);
        return false;
    }
    // Running this first lets the code after it rely on having an object, and a misspelt member is
    // reported rather than silently ignored.
    bool onlyKeys(const json& object, const std::string& pointer, std::initializer_list<const char*> keys) {
        if (!object.is_object()) return fail(pointer, "an object", object);
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) {
                std::string list;
                for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
                error_ = file_ + ": at " + pointer + "/" + it.key() + ": expected one of " + list +
                         ", found an unknown member";
                return false;
            }
        }
        return true;
    }
    // The output changes only when the colour parses, so a failure leaves the earlier colour in
    // place.
    bool colour(const json& value, const std::string& pointer, Rgba& out) {
        auto parsed = value.is_string() ? Rgba::parse(value.get<std::string>()) : std::nullopt;
        if (!parsed) return fail(pointer, "a colour \"#rrggbb\" or \"#rrggbbaa\"", value);
        out = *parsed;
        return true;
    }
    // Members that are absent leave the style as it was passed in, so its defaults hold. The
    // matching members are allowed only with withMatch; without it they are refused as unknown.
    bool style(const json& object, const std::string& pointer, DrawStyle& out, bool withMatch) {
        static const std::initializer_list<const char*> styleKeys = {
            "kind", "color", "outline", "label", "shape", "size", "layer", "heading", "hidden", "occupied", "wonTick"};
        static const std::initializer_list<const char*> ruleKeys = {
            "tag",   "name", "component", "fields",  "kind",   "color",    "outline", "label",
            "shape", "size", "layer",     "heading", "hidden", "occupied", "wonTick"};
        if (!onlyKeys(object, pointer, withMatch ? ruleKeys : styleKeys)) return false;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string at = pointer + "/" + it.key();
            const json& v = it.value();
            const std::string& key = it.key();
            // These members say which objects a rule is for; parse() checks and stores them
            // itself.
            if (key == "tag" || key == "name" || key == "component" || key == "fields") continue;
            if (key == "color") {
                if (!colour(v, at, out.color)) return false;
            } else if (key == "outline") {
                Rgba c;
                if (!colour(v, at, c)) return false;
                out.outline = c;
            } else if (key == "kind" || key == "label") {
                if (!v.is_string()) return fail(at, "a text", v);
                (key == "kind" ? out.kind : out.label) = v.get<std::string>();
            } else if (key == "shape") {
                std::string s = v.is_string() ? v.get<std::string>() : "";
                if (s == "auto") out.shape = DrawStyle::Shape::Auto;
                else if (s == "footprint") out.shape = DrawStyle::Shape::Footprint;
                else if (s == "marker") out.shape = DrawStyle::Shape::Marker;
                else return fail(at, "\"auto\", \"footprint\" or \"marker\"", v);
            } else if (key == "size") {
                if (!v.is_number() || v.get<double>() <= 0) return fail(at, "a size in metres above 0", v);
                out.size = v.get<float>();
            } else if (key == "layer") {
                // A number written as 5.0 is refused too, because the JSON library keeps it as a
                // float.
                if (!v.is_number_integer()) return fail(at, "a whole number", v);
                out.layer = v.get<int>();
            } else if (key == "heading" || key == "hidden" || key == "occupied" || key == "wonTick") {
                if (!v.is_boolean()) return fail(at, "true or false", v);
                (key == "heading"    ? out.heading
                 : key == "hidden"   ? out.hidden
                 : key == "occupied" ? out.occupied
                                     : out.wonTick) = v.get<bool>();
            }
        }
        return true;
    }

private:
    const std::string& file_;
    std::string& error_;
};

// Letter case counts, and the whole text has to match: "Car*" fits "Car 12" but not "My Car".
bool globMatch(std::string_view pattern, std::string_view text) {
    // '*' matches any run of characters; everything else matches itself.
    std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    // On a mismatch the last star takes one more character and matching resumes behind it. For
    // "*b" against "abb", the star first takes "a", b matches with text left over, then the star
    // takes "ab" and the last b ends the match. Going back to the last star is enough, since an
    // earlier one could gain nothing by taking more.
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

std::optional<DrawStyleTable> DrawStyleTable::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    // The false argument turns exceptions off, so malformed text comes back as a discarded value,
    // which has to be tested before use.
    json document = json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        error = file.string() + ": expected JSON, found malformed text";
        return std::nullopt;
    }
    return parse(document, file.string(), error);
}

std::optional<DrawStyleTable> DrawStyleTable::parse(const json& document, const std::string& fileName,
                                                    std::string& error) {
    Reader reader(fileName, error);
    DrawStyleTable table;
    // This also proves that the document is an object. The lookups below still need contains()
    // first, because reading an absent member of a const document is undefined in the JSON
    // library.
    if (!reader.onlyKeys(document, "",
                         {"background", "colliders", "triggers", "shortcuts", "captions", "sprites", "rules"}))
        return std::nullopt;
    if (document.contains("background") && !reader.colour(document["background"], "/background", table.background_))
        return std::nullopt;
    if (document.contains("colliders") && !reader.style(document["colliders"], "/colliders", table.colliders_, false))
        return std::nullopt;
    if (document.contains("triggers")) {
        // Triggers start from the defaults of DrawStyle, not from what was read for colliders.
        DrawStyle triggers;
        if (!reader.style(document["triggers"], "/triggers", triggers, false)) return std::nullopt;
        table.triggers_ = triggers;
    }
    // An absent table is fine and counts as success; false means that the error has been written.
    auto textTable = [&](const char* key, const char* whole, const char* member,
                         std::unordered_map<std::string, std::string>& out) {
        if (!document.contains(key)) return true;
        const json& entries = document[key];
        if (!entries.is_object()) return reader.fail(std::string("/") + key, whole, entries);
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (!it.value().is_string())
                return reader.fail(std::string("/") + key + "/" + it.key(), member, it.value());
            out[it.key()] = it.value().get<std::string>();
        }
        return true;
    };
    if (!textTable("shortcuts", "an object of key name to object name", "the name of an object with a button",
                   table.shortcuts_) ||
        !textTable("captions", "an object of sound kind or clip to words", "the words for the sound", table.captions_))
        return std::nullopt;
    if (document.contains("sprites")) {
        const json& sprites = document["sprites"];
        if (!sprites.is_object()) {
            reader.fail("/sprites", "an object of sprite name to colour", sprites);
            return std::nullopt;
        }
        // The entry is created before its colour is read, which does no harm because a failure
        // discards the whole table.
        for (auto it = sprites.begin(); it != sprites.end(); ++it)
            if (!reader.colour(it.value(), "/sprites/" + it.key(), table.sprites_[it.key()])) return std::nullopt;
    }
    // A document without rules is valid and simply matches no object.
    const json rules = document.value("rules", json::array());
    if (!rules.is_array()) {
        reader.fail("/rules", "an array of rules", rules);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const std::string at = "/rules/" + std::to_string(i);
        Rule rule;
        // The style is read first because it rejects a rule that is not an object, which the
        // member lookups below depend on.
        if (!reader.style(rules[i], at, rule.style, true)) return std::nullopt;
        for (const char* key : {"tag", "name", "component"}) {
            if (!rules[i].contains(key)) continue;
            const json& v = rules[i][key];
            // Empty text is refused because matches() takes an empty criterion to mean that the
            // rule does not ask for it.
            if (!v.is_string() || v.get<std::string>().empty()) {
                reader.fail(at + "/" + key, "a non-empty text", v);
                return std::nullopt;
            }
            std::string text = v.get<std::string>();
            (std::string_view(key) == "tag"    ? rule.tag
             : std::string_view(key) == "name" ? rule.name
                                               : rule.component) = text;
        }
        if (rules[i].contains("fields")) {
            const json& fields = rules[i]["fields"];
            if (!fields.is_object() || fields.empty()) {
                reader.fail(at + "/fields", "an object of \"Component.field\" to value", fields);
                return std::nullopt;
            }
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                // The first dot separates the two names, so "Door.lock.state" means field
                // "lock.state" of Door. Both ".open" and "Door." are refused, as one side would be
                // empty.
                const auto dot = it.key().find('.');
                if (dot == std::string::npos || dot == 0 || dot + 1 == it.key().size()) {
                    error = fileName + ": at " + at + "/fields/" + it.key() +
                            ": expected a member named \"Component.field\", found \"" + it.key() + "\"";
                    return std::nullopt;
                }
                // The wanted value is kept as JSON text, which matches() parses again to compare.
                rule.fields.push_back({it.key().substr(0, dot), it.key().substr(dot + 1), it.value().dump()});
            }
        }
        // A rule with no criterion would match every object, and no rule after it would ever be
        // reached.
        if (rule.tag.empty() && rule.name.empty() && rule.component.empty() && rule.fields.empty()) {
            reader.fail(at, "a rule with \"tag\", \"name\", \"component\" or \"fields\" to match", rules[i]);
            return std::nullopt;
        }
        // Without a kind of its own, the rule is named after its component, else its tag, else its
        // name pattern.
        if (rule.style.kind.empty())
            rule.style.kind = !rule.component.empty() ? rule.component : !rule.tag.empty() ? rule.tag : rule.name;
        table.rules_.push_back(std::move(rule));
    }
    return table;
}

// Every criterion given must hold; the cheap tag and name tests come before the registry lookups.
bool DrawStyleTable::matches(const Rule& rule, const engine::GameObject& object) const {
    if (!rule.tag.empty() && object.tag() != rule.tag) return false;
    if (!rule.name.empty() && !globMatch(rule.name, object.name())) return false;
    if (!rule.component.empty()) {
        // Component types that are not registered (yet) simply match nothing.
        const engine::ComponentType* type = engine::ComponentRegistry::find(rule.component);
        if (!type || !object.getComponent(*type)) return false;
    }
    for (const FieldValue& wanted : rule.fields) {
        const engine::ComponentType* type = engine::ComponentRegistry::find(wanted.component);
        const engine::Component* component = type ? object.getComponent(*type) : nullptr;
        if (!component) return false;
        auto value = engine::FieldAccess::getField(*component, wanted.field);
        // The comparison is between JSON values, so 2 equals 2.0 but not the text "2".
        if (!value || *value != json::parse(wanted.value)) return false;
    }
    return true;
}

const DrawStyle* DrawStyleTable::match(const engine::GameObject& object) {
    auto& memo = remembered_[object.slotId().key()];
    // Marked on each call, even when the remembered rule is reused, so that endFrame() keeps
    // objects still being drawn.
    memo.seen = frame_;
    // Rules are searched again only when the component count, tag or name differs from what was
    // remembered; field values are compared during such a search and not in between. The count is
    // stored one higher, so an object without components has 1 and differs from an entry with 0.
    if (memo.componentCount != object.components().size() + 1 || memo.tag != object.tag() ||
        memo.name != object.name()) {
        memo.tag = object.tag();
        memo.name = object.name();
        memo.componentCount = object.components().size() + 1;
        memo.rule = -1;
        // The first match wins, so specific rules belong before general ones. Finding none is
        // remembered as -1 and saves the search as well.
        for (std::size_t i = 0; i < rules_.size(); ++i)
            if (matches(rules_[i], object)) {
                memo.rule = int(i);
                break;
            }
    }
    // The pointer leads into this table's own rules, so it must not be used after the table is
    // gone.
    return memo.rule < 0 ? nullptr : &rules_[memo.rule].style;
}

// A sound without a caption is shown by its own name, with "door_open" becoming "door open".
std::string DrawStyleTable::caption(const std::string& sound) const {
    if (auto it = captions_.find(sound); it != captions_.end()) return it->second;
    std::string words = sound;
    std::replace(words.begin(), words.end(), '_', ' ');
    return words;
}

void DrawStyleTable::endFrame() {
    if (++frame_ % 300 != 0) return;
    // An entry last used in frame 250 survives the sweep at 300, being 50 old, and goes at 600,
    // being 350 old. A dropped object that returns is just matched afresh.
    std::erase_if(remembered_, [&](const auto& entry) { return frame_ - entry.second.seen > 300; });
}

}  // namespace citygame
