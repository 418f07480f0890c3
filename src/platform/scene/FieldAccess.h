#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentType.h"

namespace engine {

class Component;
class FieldContext;

// Described fields by name, in their scene-file form: scene files, the scenario runner's `set` and
// `expect field`, inspection. Every component also has the field "enabled".
class FieldAccess {
public:
    // The field of that name, or null.
    static const FieldInfo* find(const ComponentType& type, std::string_view field);
    // "enabled, speed, target": the names a file or script may use.
    static std::string fieldList(const ComponentType& type);

    // Sets the field; on failure leaves it as it was and says why (file, place, expected, found).
    static bool setField(Component& component, std::string_view field, const nlohmann::json& value,
                         FieldContext& context, std::string& error);
    // The field's value; nothing if the component has no such field.
    static std::optional<nlohmann::json> getField(const Component& component, std::string_view field);
};

}  // namespace engine
