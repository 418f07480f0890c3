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
struct ReferenceTarget;

// A widget event bound in a scene file: calls an operation of a component on the target object
//   {"target": {"ref": "<id>"}, "call": "<Component>.<operation>", "args": [...]}
// or shows or hides the target object itself, as the engine's own activation call does:
//   {"target": {"ref": "<id>"}, "call": "GameObject.SetActive", "args": [true]}
// It lives as a persistent listener: removing the run-time listeners leaves it, and a copied widget's
// binding calls the copy of its target when the target was copied along.
class PersistentBinding {
public:
    // Checks the target, the operation and its arguments; false after reporting what is wrong.
    static bool read(const nlohmann::json& value, PersistentBinding& out, FieldContext& ctx);
    static std::string expected();
    // The object's own operations, bound as "GameObject.<operation>".
    static constexpr const char* objectType = "GameObject";
    static constexpr const char* setActive = "SetActive";

    void call() const;

private:
    static bool readActivation(const nlohmann::json& value, PersistentBinding& out, const ReferenceTarget& target,
                               FieldContext& ctx);

    Handle<GameObject> target_;
    const ComponentType* type_ = nullptr;  // none for the object's own activation
    std::string operation_;
    std::vector<Value> args_;
};

}  // namespace engine
