/*
 * Defines the mission state that belongs to the process and the block that puts it back to its
 * starting values. Each static has to appear in both places: one left out of the reset would carry
 * its old value past it.
 */
#include "objectives/MissionProgress.h"

#include "platform/core/Registration.h"

engine::Handle<MissionProgress> MissionProgress::running;
int MissionProgress::currentCheckPoint = 0;
int MissionProgress::currentBarrierDestroyed = 0;
int MissionProgress::CurrentDestination = 0;
int MissionProgress::CollisionChances = 0;
bool MissionProgress::InCarMission = false;

RESET_STATICS(MissionProgress) {
    MissionProgress::running.reset();
    MissionProgress::currentCheckPoint = 0;
    MissionProgress::currentBarrierDestroyed = 0;
    MissionProgress::CurrentDestination = 0;
    MissionProgress::CollisionChances = 0;
    MissionProgress::InCarMission = false;
}
