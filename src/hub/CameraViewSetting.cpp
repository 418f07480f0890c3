#include "hub/CameraViewSetting.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(CameraViewSetting) {
    engine::describe<CameraViewSetting>("CameraViewSetting")
        .field("cameraViews", &CameraViewSetting::cameraViews)
        .field("distance", &CameraViewSetting::distance)
        .field("height", &CameraViewSetting::height)
        .field("Angle", &CameraViewSetting::Angle);
}
