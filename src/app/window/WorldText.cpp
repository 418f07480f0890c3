/*
 * Finds the label of an object that stands in the world by checking the object first and then
 * walking up its parents until one has physics.
 */
#include "app/window/WorldText.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetRect.h"

namespace citygame {

const engine::Text* WorldText::of(const engine::GameObject& object) {
    const auto* text = object.getComponent<engine::Text>();
    if (!text || !text->enabled() || object.getComponent<engine::WidgetRect>()) return nullptr;
    // The walk starts at the object itself, so its own collider is enough.
    for (const engine::Transform* at = &object.transform(); at; at = at->parent()) {
        const engine::GameObject& holder = at->gameObject();
        if (holder.getComponent<engine::Rigidbody>() || holder.getComponent<engine::Collider>()) return text;
    }
    return nullptr;
}

}  // namespace citygame
