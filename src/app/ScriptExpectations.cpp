/*
 * Carries out the `expect` commands of a script. check picks a helper by the command's verb, and
 * the helper reads the live state (objects, settings, the active scene, the clock or an entry
 * stream) and compares it with what the command asks for. Returning normally means the expectation
 * holds; otherwise the helper calls RunContext::fail with what was expected and what was found.
 * Log, event, sound and ad expectations also consume the entry they match, so the order of those
 * commands in a script matters.
 */
#include "app/ScriptExpectations.h"

#include <cmath>
#include <cstdio>

#include "app/ObjectPath.h"
#include "app/RunContext.h"
#include "app/ValueConversion.h"
#include "platform/scene/FieldAccess.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"

namespace citygame {

namespace {

// Six significant digits: 0.5 gives "0.5" and 1234567 gives "1.23457e+06". That is finer than the
// 1e-4 tolerances below, so two numbers that failed to match still read differently in the
// message.
std::string number(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

void expectText(RunContext& context, const ScriptCommand& cmd) {
    engine::GameObject& object = context.object(cmd.target);
    const auto& label = context.uiComponent<engine::Text>(object, "Text");
    if (label.text != cmd.text)
        RunContext::fail("text " + ScriptValue::quote(cmd.text), ScriptValue::quote(label.text));
}

void expectActive(RunContext& context, const ScriptCommand& cmd) {
    engine::GameObject& object = context.object(cmd.target);
    if (object.activeSelf() == cmd.flag) return;
    std::string found = object.activeSelf() ? "shown (active)" : "hidden (inactive)";
    RunContext::fail(cmd.flag ? "shown (active)" : "hidden (inactive)", found);
}

void expectGone(RunContext& context, const ScriptCommand& cmd) {
    // Looked up with find, which gives null for a missing object, because here absence is the
    // passing case. An object that is found but inactive still fails the expectation.
    engine::GameObject* object = ObjectPath::find(context.world, cmd.target);
    if (!object) return;
    RunContext::fail("no object at " + cmd.target,
                     std::string("it there, ") + (object->activeInHierarchy() ? "active" : "inactive"));
}

// What the settings store holds under the key, as a script would write it.
std::string storedSetting(const std::string& key) {
    // The probes below rely on the key existing: only then does getting a default back mean that
    // the value has another type.
    if (!engine::Settings::hasKey(key)) return "no value";
    // Reads the key twice with different defaults. A stored 7 gives 7 both times; a value that is
    // not a whole number gives 0 and then 1, so the reads differ.
    if (engine::Settings::getInt(key, 0) == engine::Settings::getInt(key, 1))
        return std::to_string(engine::Settings::getInt(key)) + " (whole number)";
    // NAN serves as the default that marks "not a number either"; what is left after that is shown
    // as text.
    const float f = engine::Settings::getFloat(key, NAN);
    if (!std::isnan(f)) return number(f) + " (number)";
    return ScriptValue::quote(engine::Settings::getString(key)) + " (text)";
}

// A missing key leaves ok false, so it fails whatever value was expected. The type probes are the
// same as in storedSetting and must stay in step with it, or the message would contradict the
// verdict.
void expectPref(const ScriptCommand& cmd) {
    const std::string& key = cmd.target;
    const ScriptValue& v = cmd.value;
    bool ok = false;
    if (engine::Settings::hasKey(key)) {
        const bool isInt = engine::Settings::getInt(key, 0) == engine::Settings::getInt(key, 1);
        const float f = engine::Settings::getFloat(key, NAN);
        if (v.isNumeric()) {
            const double stored = isInt ? double(engine::Settings::getInt(key)) : std::isnan(f) ? NAN : double(f);
            // The tolerance is relative above 1 and absolute below: an expected 5000 accepts a
            // difference of 0.5, an expected 0.2 one of 0.0001. A value stored as text became NAN
            // above and fails here.
            ok = !std::isnan(stored) && std::fabs(stored - v.number) <= 1e-4 * std::max(1.0, std::fabs(v.number));
        } else {
            // Any value that is not numeric must be stored as text. A quoted "5" therefore does
            // not match a stored whole number 5, while the bare word true matches the stored text
            // "true".
            ok = !isInt && std::isnan(f) && engine::Settings::getString(key) == v.text;
        }
    }
    if (!ok) RunContext::fail(key + " = " + v.describe(), key + " = " + storedSetting(key));
}

void expectField(RunContext& context, const ScriptCommand& cmd) {
    engine::GameObject& object = context.object(cmd.target);
    engine::Component& component = context.component(object, cmd.component);
    auto found = engine::FieldAccess::getField(component, cmd.member);
    // A field name that cannot be found is reported through error, not fail, since nothing was
    // compared; the message lists the fields that exist. The call must not return, because found
    // is dereferenced right after it.
    if (!found)
        RunContext::error("a field of " + cmd.component + " (" + engine::FieldAccess::fieldList(component.type()) + ")",
                          "'" + cmd.member + "'");
    if (!ValueConversion::matches(*found, cmd.value, context))
        RunContext::fail(cmd.component + "." + cmd.member + " = " + cmd.value.describe(),
                         cmd.component + "." + cmd.member + " = " + ValueConversion::describe(*found, context));
}

void expectScene(RunContext& context, const ScriptCommand& cmd) {
    const int active = context.world.activeSceneIndex();
    if (active == int(cmd.integer)) return;
    // A scene index without scene info is shown by its number alone, so an expected index outside
    // the known scenes can still be reported.
    auto describe = [&](int index) {
        const engine::SceneInfo* info = context.world.sceneInfo(index);
        return "scene " + std::to_string(index) + (info ? " (" + info->name + ")" : "");
    };
    RunContext::fail(describe(int(cmd.integer)), active < 0 ? "no scene loaded" : describe(active));
}

void expectTimescale(RunContext& context, const ScriptCommand& cmd) {
    const float scale = context.world.clock().timeScale;
    // The scale is a float, and a value such as 0.1 is not exactly the same in float and double,
    // so an exact comparison would fail.
    if (std::fabs(scale - cmd.number) > 1e-4)
        RunContext::fail("time scale " + number(cmd.number), "time scale " + number(scale));
}

// expect log|event|sound|ad, and their `expect no` forms.
void expectEntry(RunContext& context, const ScriptCommand& cmd) {
    using V = ScriptVerb;
    // The last branch stands for ExpectSound: check sends only these four verbs here. A new entry
    // verb has to be added to this chain and to the one for kind, or it would be treated as a
    // sound.
    EntryStream& stream = cmd.verb == V::ExpectLog     ? context.logs
                          : cmd.verb == V::ExpectEvent ? context.events
                          : cmd.verb == V::ExpectAd    ? context.ads
                                                       : context.sounds;
    const char* kind = cmd.verb == V::ExpectLog     ? "log line"
                       : cmd.verb == V::ExpectEvent ? "event"
                       : cmd.verb == V::ExpectAd    ? "ads log line"
                                                    : "sound";
    const std::string name = cmd.verb == V::ExpectSound ? cmd.target : cmd.text;
    const std::string shown = cmd.verb == V::ExpectSound ? name : ScriptValue::quote(name);
    const std::string span = stream.cursor() == 0 ? " since the start" : " since the last one matched";
    // The negated form only looks at the pending entries and consumes nothing, so a later
    // expectation can still match any of them.
    if (cmd.negated) {
        if (auto index = stream.findPending(name))
            RunContext::fail(std::string("no ") + kind + " " + shown + span,
                             "it at frame " + std::to_string(stream.at(*index).frame));
        return;
    }
    if (stream.consume(name)) return;
    std::string found = stream.describePending(5);
    // Explains expectations written in the wrong order. If A came before B and the script expects
    // B first, matching B moves past A; the expectation for A then fails, and this adds the frame
    // at which A came.
    if (auto earlier = stream.findRead(name))
        found += "; it came at frame " + std::to_string(stream.at(*earlier).frame) + ", before the last one matched";
    RunContext::fail(std::string("the ") + kind + " " + shown + span, found);
}

}  // namespace

void ScriptExpectations::check(RunContext& context, const ScriptCommand& cmd) {
    using V = ScriptVerb;
    switch (cmd.verb) {
        case V::ExpectText:
            expectText(context, cmd);
            break;
        case V::ExpectActive:
            expectActive(context, cmd);
            break;
        case V::ExpectExists:
            // The lookup is the whole check: context.object reports a missing target itself, so
            // its result is not needed.
            context.object(cmd.target);
            break;
        case V::ExpectGone:
            expectGone(context, cmd);
            break;
        case V::ExpectPref:
            expectPref(cmd);
            break;
        case V::ExpectField:
            expectField(context, cmd);
            break;
        case V::ExpectScene:
            expectScene(context, cmd);
            break;
        case V::ExpectTimescale:
            expectTimescale(context, cmd);
            break;
        case V::ExpectLog:
        case V::ExpectEvent:
        case V::ExpectSound:
        case V::ExpectAd:
            expectEntry(context, cmd);
            break;
        default:
            break;
    }
}

}  // namespace citygame
