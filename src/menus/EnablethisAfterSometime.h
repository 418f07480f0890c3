#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// Shows an icon 5 seconds after it is asked to.
class EnablethisAfterSometime : public engine::Component {
public:
    engine::Handle<engine::GameObject> enableIcon;

    void Icon();
    void EnableThisObject();
};
