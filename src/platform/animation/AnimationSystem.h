#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class World;
class Animator;

// The animation of one world (world.service<AnimationSystem>()): after the update callbacks and the timed
// routines of every frame (FramePhase::AfterUpdate) it advances each live animator by the frame's game time.
// Animators join while they are enabled on an active object.
class AnimationSystem {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void add(Animator& animator);
    void remove(Animator& animator);
    std::size_t animatorCount() const { return animators_.size(); }

    // One frame of dt seconds of game time for every live animator.
    void step(float dt);

private:
    World& world_;
    int hook_;
    std::vector<Animator*> animators_;
};

}  // namespace engine
