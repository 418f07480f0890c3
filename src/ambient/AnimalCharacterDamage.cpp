/*
 * Turns damage on a body into a call of the animal's AiHit through the AIComponent handle; with
 * that handle empty the hit is dropped.
 */
#include "ambient/AnimalCharacterDamage.h"

#include "ambient/MyAnimalController.h"
#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

void AnimalCharacterDamage::ApplyDamage(float) {
    if (MyAnimalController* animal = AIComponent.get()) animal->AiHit();
}

DESCRIBE_COMPONENT(AnimalCharacterDamage) {
    engine::describe<AnimalCharacterDamage>("AnimalCharacterDamage")
        .FIELD(AnimalCharacterDamage, AIComponent)
        .OP(AnimalCharacterDamage, ApplyDamage);
}
