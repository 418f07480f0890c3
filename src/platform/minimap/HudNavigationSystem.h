#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class Camera;

// The HUD navigation and minimap system: the minimap and the HUD markers follow `playerCamera`. Switching
// it (the helicopter's camera while flying, the on-foot camera otherwise) is all the game does with it.
class HudNavigationSystem : public Component {
public:
    Handle<Camera> playerCamera;

    void changePlayerCamera(Handle<Camera> camera) { playerCamera = camera; }
};

}  // namespace engine
