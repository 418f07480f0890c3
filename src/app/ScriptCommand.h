#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/ScriptValue.h"
#include "platform/core/MathUtil.h"

namespace citygame {

enum class ScriptVerb {
    Load,
    Start,
    Dt,
    Frames,
    Wait,
    Key,
    Tap,
    Axis,
    Button,
    Toggle,
    Slider,
    Type,
    Move,
    Turn,
    Velocity,
    Show,
    Hide,
    Set,
    Call,
    Pref,
    Seed,
    Focus,
    Quit,
    Steer,
    Relaunch,
    Clock,
    ExpectText,
    ExpectActive,
    ExpectExists,
    ExpectGone,
    ExpectPref,
    ExpectField,
    ExpectScene,
    ExpectTimescale,
    ExpectLog,
    ExpectEvent,
    ExpectSound,
    ExpectAd,
};

// One line of a scenario script, its arguments checked and converted when the script was read.
// Which members a verb uses:
//   target     FILE (load), NAME (key, tap, axis, sound), KEY (pref), or PATH (/Root/Child or #id)
//   component, member   Component.field or Component.operation (set, call, expect field)
//   text       TEXT (type, expect text, log, event, ad); steer: "height", "aim" or "" (to the ground)
//   number     SECONDS (dt, wait, clock, steer: 0 for the default), VALUE (axis, slider, expect timescale)
//   integer    N (frames, seed), INDEX (start, expect scene), 1 for steer's 'nearest'
//   flag       down, on, true, gained, set, for (key, toggle, expect active, focus, clock, steer)
//   vector     X Y Z (move, turn, velocity); steer: the height in y
//   value      VALUE (set, pref, expect pref, expect field); args: ARGS (call)
struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Quit;
    int line = 0;
    std::string source;    // the line as written, for messages
    bool negated = false;  // expect no log|event|sound
    std::string target;
    std::string component;
    std::string member;
    std::string text;
    double number = 0;
    std::uint64_t integer = 0;
    bool flag = false;
    engine::Vec3 vector{0.f};
    ScriptValue value;
    std::vector<ScriptValue> args;

    bool isExpectation() const { return verb >= ScriptVerb::ExpectText; }
};

}  // namespace citygame
