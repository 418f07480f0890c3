#pragma once

namespace engine {

// Describes the engine's own component types (physics, navigation, animation, audio, rendering,
// interface) for scene files and scripts. Safe to call more than once.
void registerEngineComponents();

}  // namespace engine
