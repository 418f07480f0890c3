#include "missions/MissionsUI.h"

#include "ads/AdsManager.h"
#include "hub/GameKit.h"
#include "menus/SoundManger.h"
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

engine::AudioSource* music() {
    SoundManger* sound = SoundManger::instance.get();
    return sound ? sound->bgSound.get() : nullptr;
}

// The radio's songs and the siren, muted together.
void muteCarAudio(bool mute) {
    CarRadio* radio = CarRadio::instance.get();
    if (!radio) return;
    if (engine::AudioSource* songs = radio->carAudio.get()) songs->mute = mute;
    if (engine::AudioSource* siren = radio->SpecialCarAudio.get()) siren->mute = mute;
}

void copyText(const engine::Handle<engine::Text>& from, const engine::Handle<engine::Text>& to) {
    if (from && to) to->setText(from->text);
}

missionPopup* popupOf(const engine::Handle<engine::GameObject>& object) {
    return object ? object->getComponent<missionPopup>() : nullptr;
}

// The kit writes the mission's progress, for every objective, into this HUD's label.
[[maybe_unused]] const bool labelsForTheKit = (GameKit::hooks.progressLabel = []() -> engine::Text* {
    MissionsUI* ui = MissionsUI::instance.get();
    return ui ? ui->checkpointText.get() : nullptr;
}, true);

}  // namespace

void MissionsUI::awake() {
    if (!instance) instance = this;
}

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
    GameKit::setTimeScale(GameKit::normalTime);
    world().loadScene(playScene);
    engine::Analytics::designEvent("Replay Scene Pressed !");
}

void MissionsUI::next() {
    CarRadio* radio = CarRadio::instance.get();
    if (radio) radio->playmusic = true;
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
    if (!offer || !info) return;
    copyText(offer->time, info->time);
    copyText(offer->reward, info->reward);
    copyText(offer->objectives, info->objectives);
}

DESCRIBE_COMPONENT(MissionsUI) {
    using U = MissionsUI;
    engine::describe<U>("MissionsUI")
        .field("MissionRewardText", &U::MissionRewardText)
        .field("GeneralMissionsPopup", &U::GeneralMissionsPopup)
        .field("GeneralPopup", &U::GeneralPopup)
        .field("failedPopup", &U::failedPopup)
        .field("Acceptbutton", &U::Acceptbutton)
        .field("rejectButton", &U::rejectButton)
        .field("CloseButton", &U::CloseButton)
        .field("checkpointText", &U::checkpointText)
        .field("distanceTravelledText", &U::distanceTravelledText)
        .field("Rewardtext", &U::Rewardtext)
        .field("missionFailedText", &U::missionFailedText)
        .field("HeliHealthSlider", &U::HeliHealthSlider)
        .field("timerText", &U::timerText)
        .field("MissionStat", &U::MissionStat)
        .field("distanceTravelledObj", &U::distanceTravelledObj)
        .field("firebutton", &U::firebutton)
        .field("InfoButton", &U::InfoButton)
        .field("AbbortMissionButton", &U::AbbortMissionButton)
        .field("Arrow", &U::Arrow)
        .field("Counter321", &U::Counter321)
        .field("NotePopup", &U::NotePopup)
        .field("InfoPopup", &U::InfoPopup)
        .field("GuideInfo", &U::GuideInfo)
        .op("home", &U::home)
        .op("pause", &U::pause)
        .op("resume", &U::resume)
        .op("replay", &U::replay)
        .op("next", &U::next)
        .op("Info", &U::Info);
}

RESET_STATICS(MissionsUI) { MissionsUI::instance.reset(); }
