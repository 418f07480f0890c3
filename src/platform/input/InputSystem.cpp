/*
 * Ties the latching to this object's lifetime: the hook added on construction is removed by its id
 * on destruction.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace engine {

InputSystem::InputSystem(World& world)
    : world_(world), hook_(world.addHook(FramePhase::InputLatch, [](float) { Input::latch(); })) {}

InputSystem::~InputSystem() { world_.removeHook(FramePhase::InputLatch, hook_); }

}  // namespace engine
