/*
 * Describes the sound record's four source handles to the scene layer; there is no playing logic
 * here.
 */
#include "helicopter/HeliSounds.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

DESCRIBE_COMPONENT(HeliSounds) {
    engine::describe<HeliSounds>("HeliSounds")
        .FIELD(HeliSounds, IdleEngine)
        .FIELD(HeliSounds, crash)
        .FIELD(HeliSounds, closeDoor)
        .FIELD(HeliSounds, openDoor);
}
