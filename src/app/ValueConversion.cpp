/*
 * Turns values written in a script into JSON or into engine arguments, and compares JSON found in
 * the game with what a script expects. matches() first brings the expected value into JSON through
 * toJson, then sameJson walks both sides together. Objects appear in JSON as a reference, which is
 * resolved in the context's world both for comparing and for describing.
 */
#include "app/ValueConversion.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/ObjectPath.h"
#include "app/RunContext.h"
#include "platform/scene/FieldContext.h"
#include "platform/scene/SceneObjectIndex.h"

namespace citygame {

namespace {

using json = nlohmann::json;

// An object with any member besides "ref" counts as plain data, not as a reference.
bool isReference(const json& v) { return v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string(); }

// The tolerance is 0.0001 up to size 1 and grows with the larger number beyond that: at 1000 it is
// 0.1, so 1000 and 1000.05 are the same.
bool sameNumber(double a, double b) { return std::fabs(a - b) <= 1e-4 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

bool sameJson(const json& found, const json& expected, engine::World& world) {
    // Comes before the type test, because JSON keeps integers and floating-point numbers as
    // different types and 3 should match 3.0.
    if (found.is_number() && expected.is_number()) return sameNumber(found.get<double>(), expected.get<double>());
    // Compares the objects found, not the names, so two names for one object match. References
    // that lead to nothing match nothing, not even each other.
    if (isReference(found) && isReference(expected)) {
        auto* a = engine::SceneObjectIndex::lookup(world, found["ref"].get_ref<const std::string&>());
        auto* b = engine::SceneObjectIndex::lookup(world, expected["ref"].get_ref<const std::string&>());
        return a && a == b;
    }
    if (found.type() != expected.type()) return false;
    if (found.is_array()) {
        if (found.size() != expected.size()) return false;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!sameJson(found[i], expected[i], world)) return false;
        return true;
    }
    if (found.is_object()) {
        // Equal sizes and every expected key found mean that neither side has a key the other
        // lacks.
        if (found.size() != expected.size()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            auto other = found.find(it.key());
            if (other == found.end() || !sameJson(*other, *it, world)) return false;
        }
        return true;
    }
    return found == expected;
}

}  // namespace

json ValueConversion::toJson(const ScriptValue& value) {
    using K = ScriptValue::Kind;
    switch (value.kind) {
        case K::Text:
            return value.text;
        case K::Bool:
            return value.boolean;
        case K::Integer:
            return value.integer;
        case K::Number:
            return value.number;
        case K::Reference:
            return {{"ref", value.text}};
        case K::Json:
            return value.json;
        case K::Word:
            // The bare word null becomes JSON null, while a quoted "null" is of kind Text and
            // stays a text.
            return value.text == "null" ? json(nullptr) : json(value.text);
    }
    return nullptr;
}

engine::Value ValueConversion::toArgument(const ScriptValue& value, const RunContext& context) {
    using K = ScriptValue::Kind;
    switch (value.kind) {
        case K::Text:
        case K::Word:
            // Unlike in toJson, the word null is passed as a text here.
            return value.text;
        case K::Bool:
            return value.boolean;
        case K::Integer:
            // A value outside the range of int goes over as a float, which may round it, rather
            // than being cut to other digits: 2147483648 becomes 2147483648.0.
            if (value.integer < INT_MIN || value.integer > INT_MAX) return float(value.integer);
            return int(value.integer);
        case K::Number:
            return float(value.number);
        case K::Reference:
            return engine::Handle<engine::GameObject>(&context.object(value.text));
        case K::Json: {
            const json& v = value.json;
            // Exactly three numbers make a vector; [1, 2] or [1, 2, "a"] goes on to the error
            // below.
            if (v.is_array() && v.size() == 3 &&
                std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); }))
                return engine::Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
            RunContext::error("an argument that is a number, true, false, a text, an object or [x, y, z]",
                              "'" + value.text + "'");
        }
    }
    return {};
}

std::string ValueConversion::describe(const json& value, const RunContext& context) {
    if (!isReference(value)) return engine::FieldContext::describe(value);
    const auto& name = value["ref"].get_ref<const std::string&>();
    engine::GameObject* object = engine::SceneObjectIndex::lookup(context.world, name);
    // Names the object by its path in the scene; the raw reference name is shown when the lookup
    // finds no object.
    return object ? "the object " + object->path() : "a reference to nothing (\"" + name + "\")";
}

bool ValueConversion::matches(const json& found, const ScriptValue& expected, const RunContext& context) {
    return sameJson(found, toJson(expected), context.world);
}

}  // namespace citygame
