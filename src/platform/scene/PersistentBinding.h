#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Handle.h"
#include "platform/core/Value.h"

namespace engine {

struct ComponentType;
class FieldContext;
class GameObject;

// A widget event bound in a scene file: calls an operation of a component on the target object
//   {"target": {"ref": "<id>"}, "call": "<Component>.<operation>", "args": [...]}
// It lives as a persistent listener: removing the run-time listeners leaves it, and a copied widget's
// binding calls the copy of its target when the target was copied along.
class PersistentBinding {
public:
    // Checks the target, the operation and its arguments; false after reporting what is wrong.
    static bool read(const nlohmann::json& value, PersistentBinding& out, FieldContext& ctx);
    static std::string expected();

    void call() const;

private:
    Handle<GameObject> target_;
    const ComponentType* type_ = nullptr;
    std::string operation_;
    std::vector<Value> args_;
};

}  // namespace engine
