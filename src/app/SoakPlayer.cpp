/*
 * Plays at random by writing script lines. next rolls a number from 0 to 100, each range of which
 * stands for one kind of action, and looks in the world for objects that action can use; when
 * there are none it just lets a frame pass. Every choice draws from the one seeded generator, so
 * adding, dropping or reordering a draw changes everything a given seed does afterwards. held_ is
 * the only other state carried from call to call.
 */
#include "app/SoakPlayer.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "app/ScriptValue.h"
#include "economy/CarBuyTrigger.h"
#include "economy/ShowrromTrigger.h"
#include "missions/MissionTrigger.h"
#include "objectives/coin.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"

namespace citygame {

namespace {

constexpr std::array kKeys = {"W",         "A",         "S",          "D",         "F",      "Space",    "C",
                              "Q",         "E",         "J",          "L",         "M",      "Y",        "UpArrow",
                              "DownArrow", "LeftArrow", "RightArrow", "Backspace", "Return", "LeftShift"};
constexpr std::array kAxes = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
constexpr std::array kNames = {"Ann",
                               "",
                               "Zoë 🚕",
                               "a \"quoted\" name",
                               "Robert'); DROP TABLE prefs;--",
                               "ThisNameIsLongerThanAnyBoxThatCouldShowItOnTheScreen",
                               "\\n",
                               "名前"};

// Three significant digits, enough for a script line: 12.345 is written as "12.3".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

}  // namespace

std::size_t SoakPlayer::pick(std::size_t count) {
    // An empty list gives 0 without drawing, which is no valid index, so callers test for
    // emptiness before using the result. The standard distributions differ between library
    // implementations, so a seed repeats a run only with the same one.
    return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
}

double SoakPlayer::uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

template <class T>
std::vector<std::string> SoakPlayer::pathsOf(const engine::World& world) {
    std::vector<std::string> paths;
    // Paths are quoted and escaped here, so callers can put them into a script line as they are,
    // spaces included.
    for (T* found : world.findObjectsOfType<T>()) paths.push_back(ScriptValue::quote(found->gameObject().path()));
    return paths;
}

std::uint64_t SoakPlayer::sessionFrames() {
    // From 1800 to 43200 frames, which at 60 frames a second is 30 seconds to 12 minutes.
    return std::uniform_int_distribution<std::uint64_t>(60 * 30, 60 * 60 * 12)(random_);
}

bool SoakPlayer::quitsCleanly() { return uniform(0, 1) < 0.7; }

std::vector<std::string> SoakPlayer::next(const engine::World& world, double secondsLeft) {
    // With the game paused there is nowhere to go: a player mostly picks something on the pause menu.
    const bool paused = world.clock().timeScale == 0;
    // pick(5) is nonzero four times in five, and 60 falls in the button range below. The fifth
    // time, a paused game gets an ordinary roll.
    const double roll = paused && pick(5) ? 60 : uniform(0, 100);
    if (roll < 22) return {"frames " + std::to_string(1 + pick(40))};
    if (roll < 36) {
        const std::string key = kKeys[pick(kKeys.size())];
        // held_ turns the same branch into press and release: a key picked once goes down and
        // stays down until it is picked here again. Taps neither read nor change it.
        const bool down = !held_.count(key);
        if (down) held_.insert(key);
        else held_.erase(key);
        return {"key \"" + key + "\" " + (down ? "down" : "up")};
    }
    if (roll < 44) return {"tap \"" + std::string(kKeys[pick(kKeys.size())]) + "\""};
    if (roll < 52) {
        // Zero is listed twice so that an axis is let go in a third of the picks.
        const double values[] = {-1, -0.5, 0, 0, 0.5, 1};
        return {"axis \"" + std::string(kAxes[pick(kAxes.size())]) + "\" " + number(values[pick(6)])};
    }
    if (roll < 72) {
        std::vector<std::string> buttons, wanted;
        for (engine::Button* button : world.findObjectsOfType<engine::Button>()) {
            const std::string path = button->gameObject().path();
            // A player seldom leaves the game by its own button.
            const bool leaves = path.find("Quit") != std::string::npos || path.find("Exit") != std::string::npos;
            // The draw comes last and only for usable buttons that leave the game; such a button
            // gets into the list one time in twenty.
            if (!button->interactable || !button->enabled() || (leaves && uniform(0, 1) >= 0.05)) continue;
            buttons.push_back(ScriptValue::quote(path));
            // What a player came for: buying what is on offer, taking a mission, starting the game.
            for (const char* aim : {"Buy", "Accept", "Play", "Resume"})
                if (path.find(aim) != std::string::npos) wanted.push_back(buttons.back());
        }
        // Half the time the choice is limited to the wanted buttons; otherwise they compete with
        // all the rest. A path that matches two of the words is listed twice and is twice as
        // likely.
        if (!wanted.empty() && pick(2)) return {"button " + wanted[pick(wanted.size())]};
        if (!buttons.empty()) return {"button " + buttons[pick(buttons.size())]};
        return {"frames 1"};
    }
    if (roll < 76) {
        auto toggles = pathsOf<engine::Toggle>(world);
        if (!toggles.empty()) return {"toggle " + toggles[pick(toggles.size())] + (pick(2) ? " on" : " off")};
        return {"frames 1"};
    }
    if (roll < 78) {
        auto sliders = pathsOf<engine::Slider>(world);
        // The value can fall below 0 or above 1, so the ends of a slider are tried as well.
        if (!sliders.empty()) return {"slider " + sliders[pick(sliders.size())] + " " + number(uniform(-0.2, 1.2))};
        return {"frames 1"};
    }
    if (roll < 80) {
        auto inputs = pathsOf<engine::TextInput>(world);
        if (!inputs.empty())
            return {"type " + inputs[pick(inputs.size())] + " " + ScriptValue::quote(kNames[pick(kNames.size())])};
        return {"frames 1"};
    }
    if (roll < 97) {
        // Where a player heads: the coins of a running mission most of all, a car on sale in the showroom, a
        // mission spot, the showroom, a car's door (then F to get in), a car.
        std::vector<std::string> handles, cars;
        for (engine::GameObject* object : world.findAllWithTag("HandleTrigger"))
            if (object->activeInHierarchy()) handles.push_back(ScriptValue::quote(object->path()));
        for (const char* tag : {"otherVehicle", "Vehicle"})
            for (engine::GameObject* object : world.findAllWithTag(tag))
                if (object->activeInHierarchy()) cars.push_back(ScriptValue::quote(object->path()));
        // The order must match weights, and kHandles must be the index of handles.
        const std::vector<std::string> kinds[] = {pathsOf<coin>(world),
                                                  pathsOf<CarBuyTrigger>(world),
                                                  pathsOf<MissionTrigger>(world),
                                                  pathsOf<ShowrromTrigger>(world),
                                                  handles,
                                                  cars};
        const double weights[] = {40, 25, 15, 10, 5, 5};
        constexpr std::size_t kHandles = 4;
        double sum = 0;
        // Kinds with nothing in the world add no weight, so their share goes to the others in
        // proportion.
        for (std::size_t k = 0; k < std::size(weights); ++k) sum += kinds[k].empty() ? 0 : weights[k];
        if (sum == 0) return {"frames 1"};
        double at = uniform(0, sum);
        std::size_t kind = 0;
        // Walks the kinds until at falls within one. With only cars on sale (25) and handles (5)
        // present, sum is 30; at = 27 passes the 25, leaving 2, skips the empty kinds and stops at
        // handles, as 2 is below 5. Since at starts below sum, the walk ends before the array
        // does.
        while (kinds[kind].empty() || at >= weights[kind]) {
            if (!kinds[kind].empty()) at -= weights[kind];
            ++kind;
        }
        const auto& targets = kinds[kind];
        std::vector<std::string> lines = {"steer " + targets[pick(targets.size())] + " within " +
                                          number(std::max(0.1, std::min(secondsLeft, uniform(5, 60))))};
        if (kind == kHandles) lines.push_back("tap F");
        return lines;
    }
    // Quitting gets the last 0.05 of the range, about one ordinary roll in 2000.
    if (roll < 99.95) return {"focus lost", "frames " + std::to_string(1 + pick(5)), "focus gained"};
    return {"quit"};
}

}  // namespace citygame
