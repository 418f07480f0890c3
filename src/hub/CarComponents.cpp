#include "hub/CarComponents.h"

#include "hub/VehicleRecords.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

void CarComponents::update() {
    engine::GameObject* figure = driver.get();
    if (!figure) return;
    VehicleRecords::placeAt(*figure, driving ? sitPoint : handleTrigger);
}

DESCRIBE_COMPONENT(CarComponents) {
    engine::describe<CarComponents>("CarComponents")
        .field("handleTrigger", &CarComponents::handleTrigger)
        .field("door", &CarComponents::door)
        .field("backDoor", &CarComponents::backDoor)
        .field("sitPoint", &CarComponents::sitPoint)
        .field("driver", &CarComponents::driver)
        .field("Arrow", &CarComponents::Arrow)
        .field("ArrowTop", &CarComponents::ArrowTop)
        .field("Indicator", &CarComponents::Indicator)
        .field("missionTrigger", &CarComponents::missionTrigger)
        .field("weaponTuret", &CarComponents::weaponTuret)
        .field("deathSoundClips", &CarComponents::deathSoundClips)
        .field("iSSpawnedCar", &CarComponents::iSSpawnedCar)
        .field("isShowroomCar", &CarComponents::isShowroomCar)
        .field("cameraViewSetting", &CarComponents::cameraViewSetting)
        .field("PeoplePicked", &CarComponents::PeoplePicked)
        .field("driving", &CarComponents::driving);
}
