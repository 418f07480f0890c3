/*
 * Moves the driver figure in every update to one of two points, chosen by the driving flag. The
 * record's other fields are only described here, not acted on.
 */
#include "hub/CarComponents.h"

#include "hub/VehicleRecords.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

void CarComponents::update() {
    engine::GameObject* figure = driver.get();
    if (!figure) return;
    // The handle is kept in both cases, unlike the bike's after a throw, so the figure returns to
    // the seat once driving is true again.
    VehicleRecords::placeAt(*figure, driving ? sitPoint : handleTrigger);
}

DESCRIBE_COMPONENT(CarComponents) {
    engine::describe<CarComponents>("CarComponents")
        .FIELD(CarComponents, handleTrigger)
        .FIELD(CarComponents, door)
        .FIELD(CarComponents, backDoor)
        .FIELD(CarComponents, sitPoint)
        .FIELD(CarComponents, driver)
        .FIELD(CarComponents, Arrow)
        .FIELD(CarComponents, ArrowTop)
        .FIELD(CarComponents, Indicator)
        .FIELD(CarComponents, missionTrigger)
        .FIELD(CarComponents, weaponTuret)
        .FIELD(CarComponents, deathSoundClips)
        .FIELD(CarComponents, iSSpawnedCar)
        .FIELD(CarComponents, isShowroomCar)
        .FIELD(CarComponents, cameraViewSetting)
        .FIELD(CarComponents, PeoplePicked)
        .FIELD(CarComponents, driving);
}
