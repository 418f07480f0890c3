/*
 * Evaluates the registered animators once per frame, after the update phase; each animator stores
 * its own index in the list, so that it can be removed without a search, and -1 means not
 * registered.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world)
    : world_(world), hook_(world.addHook(FramePhase::AfterUpdate, [this](float dt) { step(dt); })) {}

AnimationSystem::~AnimationSystem() {
    world_.removeHook(FramePhase::AfterUpdate, hook_);
    // An animator that outlives the system then counts as unregistered.
    for (Animator* a : animators_) a->slot_.index = -1;
}

void AnimationSystem::add(Animator& animator) {
    if (animator.slot_.index >= 0) return;
    animator.slot_.index = int(animators_.size());
    animators_.push_back(&animator);
}

// The last animator takes the place of the one leaving: the order of animators does not matter.
void AnimationSystem::remove(Animator& animator) {
    const int i = animator.slot_.index;
    if (i < 0) return;
    Animator* last = animators_.back();
    animators_[i] = last;
    last->slot_.index = i;
    animators_.pop_back();
    // Written last: if the leaving animator is itself the last one, the swap has just put i back
    // into its slot.
    animator.slot_.index = -1;
}

void AnimationSystem::step(float dt) {
    for (Animator* a : animators_) a->evaluate(dt);
}

}  // namespace engine
