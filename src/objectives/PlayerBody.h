#pragma once

namespace engine {
class GameObject;
}

// Who may take an objective. The player's car is an object tagged "Vehicle", or tagged "otherVehicle" with a
// traffic driver on itself or a parent whose status is player; a traffic car without a driver never counts.
class PlayerBody {
public:
    static bool isPlayerCar(const engine::GameObject& body);
    // The player's car or the on-foot character's trigger volume (tagged "PlayerTrigger").
    static bool isCarOrOnFoot(const engine::GameObject& body);
};
