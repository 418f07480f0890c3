/*
 * Carries out the button presses of the mission HUD and the pause menu, and lends the HUD's labels
 * to the game kit. The first HUD to wake puts itself in the static instance, and the kit's hooks
 * find their label through it. pause() and resume() work as a pair on the time scale, the music
 * and the car audio, while replay() restores the time scale itself before it reloads. Singletons
 * and handles are tested before use, so a missing one means a skipped step.
 */
#include "missions/MissionsUI.h"

#include "ads/AdsManager.h"
#include "hub/GameKit.h"
#include "menus/SoundManger.h"
#include "missions/MissionWorld.h"
#include "missions/missionPopup.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/CarDrive.h"
#include "platform/traffic/TrafficSpawner.h"
#include "vehicles/CarRadio.h"

engine::Handle<MissionsUI> MissionsUI::instance;

namespace {

constexpr int menuScene = 1;
constexpr int playScene = 2;

// Null when the sound manager or its music source is absent, so callers test the result.
engine::AudioSource* music() {
    SoundManger* sound = SoundManger::instance.get();
    return sound ? sound->bgSound.get() : nullptr;
}

// The radio's songs and the siren, muted together.
void muteCarAudio(bool mute) {
    // Sets a flag on the sources instead of stopping them, so resume() only has to clear it and
    // need not know which one was sounding.
    CarRadio* radio = CarRadio::instance.get();
    if (!radio) return;
    if (engine::AudioSource* songs = radio->carAudio.get()) songs->mute = mute;
    if (engine::AudioSource* siren = radio->SpecialCarAudio.get()) siren->mute = mute;
}

// An empty handle on either side leaves the target's old text standing.
void copyText(const engine::Handle<engine::Text>& from, const engine::Handle<engine::Text>& to) {
    if (from && to) to->setText(from->text);
}

// Null for an empty handle as well as for an object without the component, so Info() needs one
// test for both.
missionPopup* popupOf(const engine::Handle<engine::GameObject>& object) {
    return object ? object->getComponent<missionPopup>() : nullptr;
}

}  // namespace

void MissionsUI::awake() {
    // A HUD that wakes while the handle is set does not replace the first one.
    if (!instance) instance = this;
}

void MissionsUI::FireTurret() { MissionWorld::firePlayerTurret(); }

void MissionsUI::home() {
    world().loadScene(menuScene);
    if (AdsManager* ads = AdsManager::_Instance.get()) ads->ShowInterstitialAd();
    engine::Analytics::designEvent("Go Back To Home/Main Menu");
}

void MissionsUI::pause() {
    GameKit::setTimeScale(GameKit::pausedTime);
    if (AdsManager* ads = AdsManager::_Instance.get()) ads->PauseAds();
    engine::Analytics::designEvent("Game Paused");
    if (engine::AudioSource* bg = music()) bg->stop();
    muteCarAudio(true);
}

void MissionsUI::resume() {
    GameKit::setTimeScale(GameKit::normalTime);
    if (engine::AudioSource* bg = music()) bg->play();
    muteCarAudio(false);
}

void MissionsUI::replay() {
    // pause() leaves the scale at pausedTime, so it is put back before the scene loads; otherwise
    // a replay from the pause menu would start frozen.
    GameKit::setTimeScale(GameKit::normalTime);
    world().loadScene(playScene);
    engine::Analytics::designEvent("Replay Scene Pressed !");
}

void MissionsUI::next() {
    CarRadio* radio = CarRadio::instance.get();
    if (radio) radio->playmusic = true;
    // The engine sound belongs to a CarDrive at or above the spawner's second player point. A gap
    // in this chain skips the unmuting, and the radio still starts.
    if (engine::TrafficSpawner* spawner = engine::TrafficSpawner::instance.get())
        if (engine::GameObject* point = spawner->secondPlayerPoint.get())
            if (auto* drive = point->getComponentInParent<engine::CarDrive>())
                if (engine::AudioSource* engineSound = drive->idleEngineSound.get()) engineSound->mute = false;
    if (engine::AudioSource* bg = music()) bg->mute = false;
    if (radio) radio->playRadio();
    engine::Analytics::designEvent("Car Radio Channel Change");
}

void MissionsUI::Info() {
    engine::Analytics::designEvent("Mission Info Button Pressed ");
    InfoOpen = !InfoOpen;
    if (engine::GameObject* popup = InfoPopup.get()) popup->setActive(InfoOpen);
    missionPopup* offer = popupOf(GeneralMissionsPopup);
    missionPopup* info = popupOf(InfoPopup);
    // The popup has been shown or hidden by now; without a missionPopup on both objects only the
    // copying is left out. The copy is a snapshot, so later changes to the offer appear at the
    // next press.
    if (!offer || !info) return;
    copyText(offer->time, info->time);
    copyText(offer->reward, info->reward);
    copyText(offer->objectives, info->objectives);
}

DESCRIBE_COMPONENT(MissionsUI) {
    using U = MissionsUI;
    engine::describe<U>("MissionsUI")
        .FIELD(U, MissionRewardText)
        .FIELD(U, GeneralMissionsPopup)
        .FIELD(U, GeneralPopup)
        .FIELD(U, failedPopup)
        .FIELD(U, Acceptbutton)
        .FIELD(U, rejectButton)
        .FIELD(U, CloseButton)
        .FIELD(U, checkpointText)
        .FIELD(U, distanceTravelledText)
        .FIELD(U, Rewardtext)
        .FIELD(U, missionFailedText)
        .FIELD(U, HeliHealthSlider)
        .FIELD(U, timerText)
        .FIELD(U, MissionStat)
        .FIELD(U, distanceTravelledObj)
        .FIELD(U, firebutton)
        .FIELD(U, InfoButton)
        .FIELD(U, AbbortMissionButton)
        .FIELD(U, Arrow)
        .FIELD(U, Counter321)
        .FIELD(U, NotePopup)
        .FIELD(U, InfoPopup)
        .FIELD(U, GuideInfo)
        .OP(U, home)
        .OP(U, pause)
        .OP(U, resume)
        .OP(U, replay)
        .OP(U, next)
        .OP(U, Info)
        .OP(U, FireTurret);
}

RESET_STATICS(MissionsUI) { MissionsUI::instance.reset(); }

namespace {
// What the running HUD holds in `member`, or nothing while no HUD is loaded.
template <auto member>
auto* onTheHud() {
    MissionsUI* ui = MissionsUI::instance.get();
    return ui ? (ui->*member).get() : nullptr;
}
}  // namespace

// The kit writes the mission's progress, for every objective, into this HUD's labels and note.
INSTALL_STATICS(MissionsUI) {
    // The hooks receive functions, not label pointers. They can be installed before a HUD exists
    // and need no change when replay() brings in a new one.
    GameKit::hooks.progressLabel = onTheHud<&MissionsUI::checkpointText>;
    GameKit::hooks.distanceLabel = onTheHud<&MissionsUI::distanceTravelledObj>;
    GameKit::hooks.distanceText = onTheHud<&MissionsUI::distanceTravelledText>;
    GameKit::hooks.notePopup = onTheHud<&MissionsUI::NotePopup>;
}
