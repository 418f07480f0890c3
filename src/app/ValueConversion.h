#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "app/ScriptValue.h"
#include "platform/core/Value.h"

namespace citygame {

class RunContext;

// Turns script values into what fields and operations take, and compares what fields hold with what a
// script expects.
class ValueConversion {
public:
    // The JSON a scene file would hold for the value: an object path or #id becomes {"ref": ...},
    // the word null becomes null, other words become text (enumeration names).
    static nlohmann::json toJson(const ScriptValue& value);
    // The argument of a call: an object path or #id becomes a reference to that object (failing the run
    // when there is none), [x, y, z] a vector.
    static engine::Value toArgument(const ScriptValue& value, const RunContext& context);
    // Numbers match within a small tolerance (whole or not), references match when they name the same
    // object, arrays and objects match member by member.
    static bool matches(const nlohmann::json& found, const ScriptValue& expected, const RunContext& context);
    // A field's value for messages; a reference reads as the object's path.
    static std::string describe(const nlohmann::json& value, const RunContext& context);
};

}  // namespace citygame
