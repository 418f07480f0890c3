#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider;
}

// The volume around the showroom: its cars are hidden until the player first comes near, and then stay.
class ShowrromTrigger : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> Cars;
    std::string Tag1;  // tags of bodies that count as the player
    std::string Tag2;
    std::vector<std::string> TagsToDetect;  // not used

    void start();
    void onTriggerEnter(engine::Collider& other);
    // Leaving shows the cars as well: a bought car driven out stays in sight.
    void onTriggerExit(engine::Collider& other);

    void EnableCars(bool v);

private:
    bool isPlayerTag(const engine::GameObject& body) const;
};
