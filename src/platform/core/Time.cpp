/*
 * Forwards each static time call to the current world: the getters read its clock and the one
 * setter goes through the world itself. A call while no world exists throws std::logic_error.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

namespace engine {

float Time::deltaTime() { return World::current().clock().deltaTime; }
float Time::unscaledDeltaTime() { return World::current().clock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return World::current().clock().fixedDeltaTime; }
double Time::time() { return World::current().clock().time; }
double Time::unscaledTime() { return World::current().clock().unscaledTime; }
float Time::timeScale() { return World::current().clock().timeScale; }
void Time::setTimeScale(float scale) { World::current().setTimeScale(scale); }
std::uint64_t Time::frameCount() { return World::current().clock().frameCount; }

}  // namespace engine
