// Registers the components, descriptions and statics of src/objectives (see platform/core/Registration.h).
#include "platform/core/Registration.h"

// Only the registration header is included, so the macros work from the bare class names. A new
// component needs a line here besides its DESCRIBE_COMPONENT block.
void registerObjectivesModule() {
    REGISTER_COMPONENT(Checkpoint);
    REGISTER_COMPONENT(MycheckPointObj);
    REGISTER_COMPONENT(coin);
    REGISTER_COMPONENT(DistanceCalculator);
    REGISTER_COMPONENT(Barries);
    REGISTER_COMPONENT(Ring);
    REGISTER_COMPONENT(LookAtArrow);
    REGISTER_COMPONENT(PickupsAndOther);
    REGISTER_COMPONENT(breifCase);
    REGISTER_COMPONENT(DropBriefCase);
    REGISTER_COMPONENT(PickBreifCase);
    REGISTER_COMPONENT(ScriptedFlight);
    REGISTER_COMPONENT(destination);
    REGISTER_COMPONENT(people);
    // Registered for its RESET_STATICS block alone: the class is abstract and cannot be created as
    // a component.
    REGISTER_STATICS(MissionProgress);
}
