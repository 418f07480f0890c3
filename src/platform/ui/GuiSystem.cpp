/*
 * Empties the label list at each BeforeGui phase for as long as the system lives.
 */
#include "platform/ui/GuiSystem.h"

#include "platform/core/World.h"

namespace engine {

GuiSystem::GuiSystem(World& world)
    : world_(world), hook_(world.addHook(FramePhase::BeforeGui, [this](float) { startFrame(); })) {}

// The hook captures this, so it must not outlive the object.
GuiSystem::~GuiSystem() { world_.removeHook(FramePhase::BeforeGui, hook_); }

}  // namespace engine
