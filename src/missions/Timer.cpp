/*
 * Counts seconds down by the frame time and writes them as two-digit minutes and seconds.
 * StartTimer() loads the value and clears stop; update() then works each frame until it sets stop
 * itself. Bomb mode adds the warning objects and the closing routine.
 */
#include "missions/Timer.h"

#include <algorithm>
#include <cmath>

#include "hub/GameKit.h"
#include "hub/SettingsKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"

namespace {
const engine::Vec4 red{1, 0, 0, 1};
constexpr float bombWarningSeconds = 20;
constexpr float redSeconds = 10;

// Read from the store again only when it has changed since (the clock asks every frame).
bool bombMode() {
    static std::uint64_t readAt = 0;
    static bool on = false;
    if (readAt != engine::Settings::revision()) {
        readAt = engine::Settings::revision();
        on = engine::Settings::getInt(SettingsKeys::bombMode, 0) == 1;
    }
    return on;
}

void show(const engine::Handle<engine::GameObject>& object) {
    if (object) object->setActive(true);
}
}  // namespace

void Timer::StartTimer(float from) {
    stop = false;
    timeLeft = totalTime = from;
}

void Timer::Bombis(engine::Handle<engine::GameObject> obj) { Bomb = obj; }

void Timer::update() {
    if (stop) return;
    timeLeft -= engine::Time::deltaTime();
    // With 125.5 seconds left, floor(125.5 / 60) gives 2 and the remainder 5.5 gives 5, shown as
    // "02:05".
    minutes = std::floor(timeLeft / 60);
    seconds = std::min(std::floor(std::fmod(timeLeft, 60.f)), 59.f);
    // floor() turns the first value below zero into -1, which marks the end; exactly 0 does not
    // end the count. Zeroing both parts keeps negative numbers off the label, which this same call
    // still writes.
    if (minutes < 0) {
        minutes = 0;
        seconds = 0;
        stop = true;
        if (bombMode()) {
            if (warning)
                if (auto* sound = warning->getComponent<engine::AudioSource>()) sound->pause();
            startRoutine(BlastSet());
        }
    }
    minuteText = GameKit::twoDigits(minutes);
    // seconds is only the part within the minute: at 75 seconds left it is 15, and without this
    // test the warning would come a minute early.
    if (minutes < 1) {
        if (seconds < bombWarningSeconds && bombMode()) {
            show(warning);
            show(runout);
        }
        if (seconds < redSeconds && timerText) timerText->color = red;
    }
    secondsText = GameKit::twoDigits(seconds);
    if (timerText) timerText->setText(minuteText + ":" + secondsText);
}

engine::Routine Timer::BlastSet() {
    co_await engine::WaitForSeconds(0.5f);
    co_await engine::WaitForSeconds(1.2f);
}

DESCRIBE_COMPONENT(Timer) {
    engine::describe<Timer>("Timer")
        .FIELD(Timer, runout)
        .FIELD(Timer, timeLeft)
        .FIELD(Timer, stop)
        .FIELD(Timer, timerText)
        .FIELD(Timer, Bomb)
        .FIELD(Timer, warning)
        .OP(Timer, StartTimer)
        .OP(Timer, Bombis);
}
