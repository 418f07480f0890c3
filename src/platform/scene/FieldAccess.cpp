/*
 * Finds a component's fields by name and moves their values to and from JSON through the read and
 * write functions held in FieldInfo. Lookup adds a built-in "enabled" to the described fields.
 * Setting a field takes its result from the failure state of the FieldContext, not from the read
 * function.
 */
#include "platform/scene/FieldAccess.h"

#include "platform/core/Component.h"
#include "platform/scene/FieldContext.h"

namespace engine {

namespace {
const FieldInfo& enabledField() {
    static const FieldInfo info{"enabled", "true or false", false,
                                [](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                                    if (!j.is_boolean()) {
                                        ctx.fail("true or false", j);
                                        return;
                                    }
                                    // A checking context has the value validated but leaves the
                                    // component alone.
                                    if (!ctx.checking()) c.setEnabled(j.get<bool>());
                                },
                                [](const Component& c) -> nlohmann::json { return c.enabled(); }};
    return info;
}
}  // namespace

const FieldInfo* FieldAccess::find(const ComponentType& type, std::string_view field) {
    // A described field named "enabled" wins over the built-in one.
    if (const FieldInfo* info = type.findField(field)) return info;
    return field == "enabled" ? &enabledField() : nullptr;
}

std::string FieldAccess::fieldList(const ComponentType& type) {
    std::string names = type.findField("enabled") ? "" : "enabled";
    for (const FieldInfo& f : type.fields) names += (names.empty() ? "" : ", ") + f.name;
    return names;
}

bool FieldAccess::setField(Component& component, std::string_view field, const nlohmann::json& value,
                           FieldContext& context, std::string& error) {
    const ComponentType& type = component.type();
    // The context keeps its first error, so one left from an earlier call would hide a new one and
    // make a good value count as failed.
    context.clearError();
    context.setField(type.name + "." + std::string(field));
    const FieldInfo* info = find(type, field);
    if (!info) {
        // The message names the type itself, so the field prefix is dropped.
        context.setField("");
        context.failWith(type.name + " has no field \"" + std::string(field) + "\" (its fields: " + fieldList(type) +
                         ")");
    } else {
        info->read(component, value, context);
    }
    if (!context.failed()) return true;
    error = context.error();
    return false;
}

std::optional<nlohmann::json> FieldAccess::getField(const Component& component, std::string_view field) {
    const FieldInfo* info = find(component.type(), field);
    if (!info) return std::nullopt;
    return info->write(component);
}

}  // namespace engine
