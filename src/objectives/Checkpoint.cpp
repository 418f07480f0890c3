/*
 * Turns a trigger entry into a call of the listeners; no state is kept, so a second entry calls
 * them again.
 */
#include "objectives/Checkpoint.h"

#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

void Checkpoint::onTriggerEnter(engine::Collider& /*other*/) {
    engine::Log::info("Activate");
    CheckpointActivated.invoke();
}

DESCRIBE_COMPONENT(Checkpoint) { engine::describe<Checkpoint>("Checkpoint").FIELD(Checkpoint, CheckpointActivated); }
