#pragma once
#include "platform/core/Component.h"

// A notice that hides itself 2 seconds after it first appears; shown again later, it stays.
class PopUpNotiBar : public engine::Component {
public:
    void start();
    void disable();
};
