#pragma once

namespace engine {

// Registers the engine's own component types (physics, navigation, animation, audio, rendering,
// interface) for scene files and scripts, and the engine's statics for the fresh start (see
// platform/core/Registration.h). Safe to call more than once.
void registerEngineComponents();

}  // namespace engine
