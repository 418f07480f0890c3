#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The labels of the mission offer popup (and of the info popup, which copies them): what to do, the time
// and the reward of the mission on offer. The mission spot that offers writes them.
class missionPopup : public engine::Component {
public:
    engine::Handle<engine::Text> objectives;
    engine::Handle<engine::Text> time;
    engine::Handle<engine::Text> reward;
    engine::Handle<engine::Image> dp;  // the popup's picture; nothing reads it
};
