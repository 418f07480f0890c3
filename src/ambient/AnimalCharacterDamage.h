#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class MyAnimalController;

// On an animal's body: passes the weapons' "ApplyDamage" on to the animal (the amount does not matter).
class AnimalCharacterDamage : public engine::Component {
public:
    engine::Handle<MyAnimalController> AIComponent;

    void ApplyDamage(float damage);
};
