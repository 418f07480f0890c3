#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

// Switches the images of a set of on-foot control panels on and off, for controls to bind.
class ControlsZanto_Script : public engine::Component {
public:
    static engine::Handle<ControlsZanto_Script> instance;  // the last one created

    std::vector<engine::Handle<engine::GameObject>> UIs;

    void awake();
    void ONFOOT_ACTIVE();
    void ONFOOT_DEACTIVE();

private:
    void setImages(bool enabled);
};
