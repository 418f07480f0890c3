#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

// The 3-2-1 countdown shown before a checkpoint mission, on an object that also carries a sound source. Each
// time its object is shown it waits 3 seconds of game time, then counts "3", "2", "1" and "LET'S \n GO" one
// real-time second apart (the game may be frozen meanwhile), and 2 real-time seconds later releases the
// player's held car, sets the game-time scale to 1 and hides itself.
class StartCounter : public engine::Component {
public:
    std::vector<engine::AudioClip> threetwoone;  // entries 0, 1 and 2 sound with "3", "2" and "1"
    engine::AudioClip go;                        // sounds with the final text
    engine::Handle<engine::Text> counter_text;

    void onEnable();

    // Ends the countdown: game time runs again, the car radio plays, the held car is released and the
    // countdown hides, so that the next show starts it again.
    void counterfadeoff();

    engine::Routine CountdownEvent();
    // Waits 2 seconds and does nothing.
    engine::Routine OffCanvas();

private:
    void show(const char* text, const engine::AudioClip* clip);
};
