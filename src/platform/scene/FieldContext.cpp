/*
 * Carries the place, reference lookup and first error of a field read, and builds the messages
 * that codecs report. The place grows as scopes add escaped steps to a JSON pointer; a failure
 * joins it with the file, object and field into one line. References go through a resolver, either
 * one that searches a live world or one supplied by the caller. The remaining functions shorten
 * arbitrary JSON for messages and turn an object back into a reference.
 */
#include "platform/scene/FieldContext.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/SceneObjectIndex.h"

namespace engine {

FieldContext::FieldContext(World& world) : referenceExpected_("an object \"#id\" or \"/Root/Child\"") {
    // Captures this and the world by reference, so both must outlive the resolver. The result
    // points at the one scratch target, which the next lookup overwrites; callers must finish with
    // it before resolving again.
    resolver_ = [this, &world](std::string_view reference) -> const ReferenceTarget* {
        GameObject* object = SceneObjectIndex::lookup(world, reference);
        if (!object) return nullptr;
        scratch_.name = std::string(reference);
        scratch_.object = object;
        scratch_.components = object->getComponents<Component>();
        scratch_.types.clear();
        for (Component* c : scratch_.components) scratch_.types.push_back(&c->type());
        return &scratch_;
    };
}

FieldContext::FieldContext(std::string file, Resolver resolver, std::string referenceExpected, bool checking)
    : file_(std::move(file)),
      resolver_(std::move(resolver)),
      referenceExpected_(std::move(referenceExpected)),
      checking_(checking) {}

// Notes the pointer's length before adding the step. The step is escaped, so a key containing '/'
// still counts as one level.
FieldContext::Scope::Scope(FieldContext& context, std::string_view step)
    : context_(context), length_(context.pointer_.size()) {
    context_.pointer_ += '/';
    context_.pointer_ += escapePointer(step);
}

bool FieldContext::fail(std::string_view expected, const nlohmann::json& found) {
    return failWith("expected " + std::string(expected) + ", found " + describe(found));
}

bool FieldContext::failWith(std::string_view message) {
    // The first failure wins: it comes from the innermost codec and has the most exact place.
    // Returning false either way lets callers write "return ctx.fail(...)".
    if (failed()) return false;
    // With all parts set the result reads: a.json: object "/Root/Door" at /speed: Door.speed:
    // message. Empty parts drop out together with their separators.
    std::string where = file_;
    auto separate = [&](const char* separator) {
        if (!where.empty()) where += separator;
    };
    if (!objectPath_.empty()) {
        separate(": ");
        where += "object \"" + objectPath_ + "\"";
    }
    if (!pointer_.empty()) {
        separate(objectPath_.empty() ? ": " : " ");
        where += "at " + pointer_;
    }
    if (!field_.empty()) {
        separate(": ");
        where += field_;
    }
    error_ = where.empty() ? std::string(message) : where + ": " + std::string(message);
    return false;
}

bool FieldContext::failUnknownKey(std::string_view problem, std::string_view expected, std::string_view key) {
    // Keys over 80 bytes are cut to their first 60. The cut may split a UTF-8 character, so the
    // dump below replaces broken bytes; its default mode would throw.
    const std::string shown = key.size() > 80 ? std::string(key.substr(0, 60)) + "..." : std::string(key);
    return failWith(std::string(problem) + ": expected " + std::string(expected) + ", found key " +
                    nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// True with a null target means "no reference", which is valid; false means the failure has been
// reported.
bool FieldContext::resolve(const nlohmann::json& value, const ReferenceTarget*& target, std::string_view expected) {
    target = nullptr;
    if (value.is_null()) return true;
    // "ref" must be the only key, so {"ref": "#a", "x": 1} is refused as a wrong form and never
    // looked up.
    auto ref = value.is_object() && value.size() == 1 ? value.find("ref") : value.end();
    if (ref == value.end() || !ref->is_string()) return fail(expected, value);
    const std::string& name = ref->get_ref<const std::string&>();
    target = resolver_(name);
    if (!target)
        return failWith("dangling reference: expected " + referenceExpected_ + ", found \"" + name +
                        "\", which names no object");
    return true;
}

bool FieldContext::failWrongKind(std::string_view wantedType, const ReferenceTarget& target) {
    std::string found;
    for (const ComponentType* type : target.types) found += (found.empty() ? "" : ", ") + type->name;
    return failWith("reference to the wrong kind: expected an object with a " + std::string(wantedType) + ", found \"" +
                    target.name + "\" (" +
                    (found.empty() ? std::string("an object with no components") : "an object with " + found) + ")");
}

// Prefers the id the scene index knows for the object and falls back to its path when there is no
// index or no id.
nlohmann::json FieldContext::referenceTo(const GameObject* object) {
    if (!object) return nullptr;
    if (auto* index = object->world().findService<SceneObjectIndex>())
        if (const std::string* id = index->idOf(*object)) return {{"ref", *id}};
    return {{"ref", object->path()}};
}

namespace {

constexpr std::size_t kSummaryLength = 48;

void summarise(const nlohmann::json& value, int depth, std::string& out) {
    switch (value.type()) {
        case nlohmann::json::value_t::array:
        case nlohmann::json::value_t::object: {
            bool isArray = value.is_array();
            out += isArray ? '[' : '{';
            // Containers are opened two levels deep; below that a non-empty one shows as dots:
            // [[1, [2]]] becomes [[1, [...]]].
            if (depth >= 2 && !value.empty()) {
                out += "...";
            } else {
                bool first = true;
                for (auto it = value.begin(); it != value.end(); ++it) {
                    // Measures the whole summary so far, nested levels included, before each
                    // element, so the text can run past the limit by one element.
                    if (out.size() > kSummaryLength) {
                        out += ", ...";
                        break;
                    }
                    if (!first) out += ", ";
                    first = false;
                    if (!isArray) out += nlohmann::json(it.key()).dump() + ": ";
                    summarise(*it, depth + 1, out);
                }
            }
            out += isArray ? ']' : '}';
            break;
        }
        case nlohmann::json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() <= kSummaryLength) {
                out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            } else {
                // Cut by bytes, so a split character at the end is replaced and does not throw.
                nlohmann::json cut = text.substr(0, kSummaryLength);
                std::string quoted = cut.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                // Removes the closing quote so that the dots land inside the quotes.
                quoted.pop_back();
                out += quoted + "...\"";
            }
            break;
        }
        default:
            out += value.dump();
    }
}

}  // namespace

std::string FieldContext::describe(const nlohmann::json& value) {
    std::string summary;
    summarise(value, 0, summary);
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return summary;
        case nlohmann::json::value_t::string:
            return "text " + summary;
        case nlohmann::json::value_t::array:
            return "an array " + summary;
        case nlohmann::json::value_t::object:
            return "an object " + summary;
        default:
            return "the number " + summary;
    }
}

// JSON Pointer escaping, done character by character so an inserted '~' is not escaped again:
// "a/b~c" becomes "a~1b~0c".
std::string FieldContext::escapePointer(std::string_view step) {
    std::string out;
    out.reserve(step.size());
    for (char c : step) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace engine
