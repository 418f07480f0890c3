/*
 * Describes the camera view record to the scene layer; the bike and car records each embed one.
 */
#include "hub/CameraViewSetting.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(CameraViewSetting) {
    engine::describe<CameraViewSetting>("CameraViewSetting")
        .FIELD(CameraViewSetting, cameraViews)
        .FIELD(CameraViewSetting, distance)
        .FIELD(CameraViewSetting, height)
        .FIELD(CameraViewSetting, Angle);
}
