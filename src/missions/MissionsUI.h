#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// The mission HUD of the play scene: popups, labels and buttons the mission code shows, hides and writes,
// and the operations of the HUD's and the pause menu's buttons.
class MissionsUI : public engine::Component {
public:
    std::string MissionRewardText;
    engine::Handle<engine::GameObject> GeneralMissionsPopup;  // the offer popup; carries a missionPopup
    engine::Handle<engine::GameObject> GeneralPopup;          // the passed popup; a text label among its children
    engine::Handle<engine::GameObject> failedPopup;
    engine::Handle<engine::Button> Acceptbutton;
    engine::Handle<engine::Button> rejectButton;
    engine::Handle<engine::Button> CloseButton;
    engine::Handle<engine::Text> checkpointText;  // the mission's progress label
    engine::Handle<engine::Text> distanceTravelledText;
    engine::Handle<engine::Text> Rewardtext;
    engine::Handle<engine::Text> missionFailedText;
    engine::Handle<engine::Slider> HeliHealthSlider;
    engine::Handle<engine::GameObject> timerText;  // the mission clock; its text label is among its children
    engine::Handle<engine::GameObject> MissionStat;
    engine::Handle<engine::GameObject> distanceTravelledObj;
    engine::Handle<engine::GameObject> firebutton;
    engine::Handle<engine::GameObject> InfoButton;
    engine::Handle<engine::GameObject> AbbortMissionButton;
    engine::Handle<engine::GameObject> Arrow;
    engine::Handle<engine::GameObject> Counter321;  // the start countdown; carries StartCounter
    engine::Handle<engine::GameObject> NotePopup;   // a note; a text label among its children
    engine::Handle<engine::GameObject> InfoPopup;   // carries a missionPopup
    engine::Handle<engine::GameObject> GuideInfo;

    static engine::Handle<MissionsUI> instance;

    void awake();

    // Loads the main menu. The game-time scale is left as it is.
    // The fire button of a turret mission: one shot from the turret of the player's car while it is shown.
    void FireTurret();
    void home();
    // Freezes game time, stops the music and mutes the car's radio and siren.
    void pause();
    void resume();
    // Loads the play scene again at the normal game-time scale.
    void replay();
    // Re-arms the car radio and starts a song; unmutes the music and the player's car engine.
    void next();
    // Shows or hides the info popup in turn, filled with the offer popup's time, reward and objectives.
    void Info();

private:
    // Starts false; only Info() changes it, so a popup the end of a mission hid still counts as open.
    bool InfoOpen = false;
};
