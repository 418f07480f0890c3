#include <gtest/gtest.h>

#include "app/GameRegistration.h"
#include "platform/core/ComponentType.h"

// Each game folder's module lists its components; one missing from its list would be unknown to scene files.
TEST(Registration, EveryFolderRegistersItsComponents) {
    registerGameComponents();
    for (const char* type : {"DataHandler", "HeliComponents", "GameControl", "SoundManger",
                             "MissionsManager", "Checkpoint", "DriveVehicle", "Rigidbody", "TrafficDriver",
                             "OnFootCharacter"})
        EXPECT_NE(engine::ComponentRegistry::find(type), nullptr) << type;
}
