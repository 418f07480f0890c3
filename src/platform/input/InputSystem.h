#pragma once

namespace engine {

class World;

// Latches the Input state at the start of every frame of its world (FramePhase::InputLatch). Input makes it in
// the current world the first time a key, button or axis is set or read.
class InputSystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

private:
    World& world_;
    int hook_;
};

}  // namespace engine
