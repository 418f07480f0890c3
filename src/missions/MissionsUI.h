#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// The mission HUD of the play scene: popups, labels and buttons the mission code shows, hides and writes.
class MissionsUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> GeneralPopup;  // the passed popup; a text label among its children
    engine::Handle<engine::GameObject> failedPopup;
    engine::Handle<engine::Button> Acceptbutton;
    engine::Handle<engine::Button> rejectButton;
    engine::Handle<engine::Text> checkpointText;  // the mission's progress label
    engine::Handle<engine::Text> Rewardtext;
    engine::Handle<engine::Slider> HeliHealthSlider;
    engine::Handle<engine::GameObject> timerText;  // the mission clock; its text label is among its children
    engine::Handle<engine::GameObject> MissionStat;
    engine::Handle<engine::GameObject> firebutton;
    engine::Handle<engine::GameObject> InfoButton;
    engine::Handle<engine::GameObject> AbbortMissionButton;
    engine::Handle<engine::GameObject> Counter321;  // the start countdown
    engine::Handle<engine::GameObject> InfoPopup;

    static engine::Handle<MissionsUI> instance;

    void awake();
};
