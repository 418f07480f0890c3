/*
 * Looks the renderer up once, when the component starts; a waypoint object that has none is left
 * alone.
 */
#include "ambient/Waypoint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Describe.h"

void Waypoint::start() {
    if (engine::Renderer* renderer = gameObject().getComponent<engine::Renderer>()) renderer->setEnabled(false);
}

DESCRIBE_COMPONENT(Waypoint) { engine::describe<Waypoint>("Waypoint"); }
