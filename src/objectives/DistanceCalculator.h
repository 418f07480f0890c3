#pragma once
#include "platform/core/Component.h"

// Sits on a car: how far the player has driven it and how often it has hit traffic. A distance mission
// enables it on the player's car and is judged from these two numbers.
class DistanceCalculator : public engine::Component {
public:
    float distanceTravelled = 0;  // kilometres
    int collisions = 0;           // hits with traffic
};
