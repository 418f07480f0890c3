#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The car radio of the play scene. So far it carries the radio's sound source, which missions stop.
class CarRadio : public engine::Component {
public:
    static engine::Handle<CarRadio> instance;  // the first radio created

    engine::Handle<engine::AudioSource> carAudio;

    void awake();
};
