#pragma once
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class World;
class GameObject;
class AudioSource;

// The audio of one world (world.service<AudioSystem>()). At the start of every frame (FramePhase::InputLatch)
// it starts the delayed clips whose moment has come, so that they are logged in the first frame that reaches
// it, and removes the objects made by Audio::playClipAtPoint once their sound has ended.
class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void schedule(AudioSource& source);
    void removeWhenSilent(GameObject& object);

    void step();

private:
    World& world_;
    int hook_;
    std::vector<Handle<AudioSource>> waiting_;
    std::vector<Handle<GameObject>> temporary_;
};

}  // namespace engine
