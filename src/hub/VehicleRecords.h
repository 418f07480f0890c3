#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// What the car and bike records share.
class VehicleRecords {
public:
    // Gives the figure the world position and rotation of the point; an empty point leaves it where it is.
    static void placeAt(engine::GameObject& figure, const engine::Handle<engine::GameObject>& point) {
        if (engine::GameObject* p = point.get())
            figure.transform().setPositionAndRotation(p->transform().position(), p->transform().rotation());
    }
};
