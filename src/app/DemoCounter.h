#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

// The demo's button target: counts the presses and shows the count on its label.
class DemoCounter : public engine::Component {
public:
    int presses = 0;
    engine::Handle<engine::Text> label;

    void Press();
};
