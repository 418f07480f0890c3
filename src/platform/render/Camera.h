#pragma once
#include "platform/core/Component.h"

namespace engine {

// A view into the world; the window front end draws through the main camera.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The first enabled camera on an active object tagged "MainCamera"; failing that the first enabled camera
    // on an active object; nullptr when there is none (or no world).
    static Camera* main();
};

}  // namespace engine
