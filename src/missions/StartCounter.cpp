/*
 * Runs the countdown as a routine that starts when the object is shown and ends by hiding it.
 * CountdownEvent() steps through the texts and clips with show(), then hands over to
 * counterfadeoff(), which is also described as an operation and so can be called without the
 * routine.
 */
#include "missions/StartCounter.h"

#include "hub/GameKit.h"
#include "hub/SettingsKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"
#include "vehicles/CarRadio.h"
#include "vehicles/DriveVehicle.h"

namespace {
const engine::Vec4 white{1, 1, 1, 1};
const engine::Vec4 green{0, 1, 0, 1};
constexpr float gameSecondsBeforeCount = 3;
constexpr float realSecondsPerStep = 1;
constexpr float realSecondsOnGo = 2;
}  // namespace

void StartCounter::onEnable() {
    // The previous run left the label green.
    if (counter_text) counter_text->color = white;
    startRoutine(CountdownEvent());
}

engine::Routine StartCounter::CountdownEvent() {
    // This wait uses game time and the later ones real time, so a time scale of zero holds the
    // routine here but not once "3" is up.
    co_await engine::WaitForSeconds(gameSecondsBeforeCount);
    static const char* const steps[] = {"3", "2", "1"};
    for (std::size_t i = 0; i < 3; ++i) {
        // With only two clips in the list, "3" and "2" sound and "1" is shown silently.
        show(steps[i], i < threetwoone.size() ? &threetwoone[i] : nullptr);
        co_await engine::WaitForSecondsRealtime(realSecondsPerStep);
    }
    if (counter_text) counter_text->color = green;
    // A missing setting reads as 0. In bomb mode the final text still shows, but without its clip.
    bool bombMode = engine::Settings::getInt(SettingsKeys::bombMode, 0) != 0;
    show("LET'S \n GO", bombMode ? nullptr : &go);
    co_await engine::WaitForSecondsRealtime(realSecondsOnGo);
    counterfadeoff();
}

void StartCounter::show(const char* text, const engine::AudioClip* clip) {
    if (counter_text) counter_text->setText(text);
    if (!clip) return;
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->playOneShot(*clip);
}

void StartCounter::counterfadeoff() {
    GameKit::setTimeScale(GameKit::normalTime);
    if (CarRadio* radio = CarRadio::instance.get())
        if (engine::AudioSource* audio = radio->carAudio.get()) audio->play();
    DriveVehicle::DisableCarComponents(true, nullptr);
    gameObject().setActive(false);
}

engine::Routine StartCounter::OffCanvas() { co_await engine::WaitForSeconds(2); }

DESCRIBE_COMPONENT(StartCounter) {
    engine::describe<StartCounter>("StartCounter")
        .FIELD(StartCounter, threetwoone)
        .FIELD(StartCounter, go)
        .FIELD(StartCounter, counter_text)
        .OP(StartCounter, counterfadeoff);
}
