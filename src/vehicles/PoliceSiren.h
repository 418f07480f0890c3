#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

// A police car's roof lights, on the car's record object. The boarding code enables it on the first ride; a
// second later the blue and red lights take turns every 0.3 seconds for as long as the car exists (disabling the
// component does not stop them).
class PoliceSiren : public engine::Component {
public:
    engine::Handle<engine::GameObject> blueLight;
    engine::Handle<engine::GameObject> redLight;

    void start();
    void CallRoutine();
    // Blue shown and red hidden when the flag is set, the reverse otherwise.
    void Lights(bool flag);

private:
    engine::Routine ToggleLights();
};
