#include "vehicles/CarRadio.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

engine::Handle<CarRadio> CarRadio::instance;

void CarRadio::awake() {
    if (!instance) instance = this;
}

DESCRIBE_COMPONENT(CarRadio) { engine::describe<CarRadio>("CarRadio").field("carAudio", &CarRadio::carAudio); }

RESET_STATICS(CarRadio) { CarRadio::instance.reset(); }
