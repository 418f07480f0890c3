#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// The scene-wide switch between the detailed world (on the ground) and its simple dummies (while the player
// flies the helicopter).
class Object_on_off_handling : public engine::Component {
public:
    static engine::Handle<Object_on_off_handling> instance;

    std::vector<engine::Handle<engine::GameObject>> ObjectsFound;
    std::vector<engine::Handle<engine::GameObject>> Props;
    std::vector<engine::Handle<engine::GameObject>> Dummy;

    void awake();
    // true: the detailed objects shown and the dummies hidden; false: the other way round. The dummies are
    // switched last, so an object in both lists follows the dummies.
    void ObjectOff(bool value);
};
