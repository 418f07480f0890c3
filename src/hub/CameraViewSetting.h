#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// How the vehicle camera looks at one vehicle: its switch view points plus the chase view's distance,
// height and angle.
struct CameraViewSetting {
    std::vector<engine::Handle<engine::GameObject>> cameraViews;
    float distance = 6;
    float height = 2.5f;
    float Angle = 0;
};
