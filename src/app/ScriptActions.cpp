/*
 * Turns one parsed script command into calls on the engine and the running world. `perform` picks
 * the action by verb, and the helpers find their object or component through the RunContext, which
 * also holds the world, the frame time and the next build index. Commands affect one another
 * through that context and the engine's static input, settings and clock, so their order matters:
 * a scene has to be loaded before it can be started, and input set by one command is there for the
 * frames a later one runs. A command that cannot be carried out ends in `RunContext::fail` or
 * `RunContext::error`, and the code after those calls relies on their not returning.
 */
#include "app/ScriptActions.h"

#include <cstdio>

#include "app/GameRegistration.h"
#include "app/RunContext.h"
#include "app/SceneFiles.h"
#include "app/Steering.h"
#include "app/Trace.h"
#include "app/ValueConversion.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/FieldAccess.h"
#include "platform/scene/FieldContext.h"
#include "platform/storage/AppServices.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"

namespace citygame {

namespace {

// A control the player can reach: on an object that is shown, in its children included.
engine::GameObject& shownObject(RunContext& context, const ScriptCommand& cmd, const char* control) {
    engine::GameObject& object = context.object(cmd.target);
    // An object may be active itself and still be hidden by an inactive parent, so the whole chain
    // is asked, not the object's own flag.
    if (!object.activeInHierarchy())
        RunContext::fail(std::string("a shown ") + control + " at " + cmd.target,
                         "it hidden (inactive in the hierarchy)");
    return object;
}

// Registers a scene without starting it. Relative paths are taken from the script's folder, so a
// script works from whichever folder the program is run in.
void loadScene(RunContext& context, const ScriptCommand& cmd) {
    std::filesystem::path file = cmd.target;
    if (file.is_relative()) file = context.script.directory() / file;
    std::string error;
    auto scene = SceneFiles::load(file, error);
    if (!scene) RunContext::error(error);
    // Indices are handed out in load order, and `start` refers to scenes by them. The index must
    // be set before the scene is moved into the registry.
    scene->buildIndex = context.nextBuildIndex++;
    context.registerScene(std::move(*scene));
}

void startScene(RunContext& context, const ScriptCommand& cmd) {
    const int index = int(cmd.integer);
    // Checked before loading so that the message can name the valid range: with three scenes
    // registered it reads "0 to 2".
    if (!context.world.sceneInfo(index)) {
        const int count = context.world.sceneCount();
        RunContext::error(count == 0 ? std::string("a registered scene (none is registered)")
                                     : "a registered build index (0 to " + std::to_string(count - 1) + ")",
                          std::to_string(index));
    }
    context.world.loadSceneNow(index);
    // A failure during the scene load is collected from the context here and stops the run at this
    // command.
    if (std::string failure = context.takeSceneFailure(); !failure.empty()) RunContext::error(failure);
}

// Runs whole frames until the world's unscaled time has moved on by `seconds`. At a frame time of
// 0.02, a wait of 1 takes about 50 frames; a wait of 0 runs none.
void waitFor(RunContext& context, double seconds) {
    const double end = context.world.clock().unscaledTime + seconds;
    // Frame times add up in floating point; a hair short of the end counts as there.
    const double slack = 1e-6 * std::max(1.0, seconds);
    const auto tooLong = [&] {
        char found[96];
        std::snprintf(found, sizeof found, "%g seconds at a frame time of %g seconds", seconds,
                      double(context.frameTime));
        RunContext::error("a wait of at most " + std::to_string(ScenarioScript::kMaxFrames) + " frames", found);
    };
    // Refuses a hopeless wait before running any frame. At 0.02 seconds a frame the limit is about
    // 200000 seconds. A frame time of 0 makes the quotient infinite for a positive wait, which is
    // refused too.
    if (seconds / double(context.frameTime) > double(ScenarioScript::kMaxFrames)) tooLong();
    for (std::uint64_t frames = 0; context.world.clock().unscaledTime + slack < end; ++frames) {
        // The estimate above assumes that the clock moves by the frame time on every step; this
        // count ends the loop even if it moves more slowly.
        if (frames >= ScenarioScript::kMaxFrames) tooLong();
        context.step();
    }
}

// A name is a key or an input button ("Fire1"): both are held, so one command serves either.
void hold(const std::string& name, bool down) {
    engine::Input::setKey(name, down);
    engine::Input::setButton(name, down);
}

void setInput(RunContext& context, const ScriptCommand& cmd) {
    switch (cmd.verb) {
        case ScriptVerb::Key:
            hold(cmd.target, cmd.flag);
            break;
        case ScriptVerb::Tap:
            // The key has to be down while a frame runs, or the game would have no chance to see
            // it. The release comes after that frame, so it first shows in the next frame a later
            // command runs.
            hold(cmd.target, true);
            context.step();
            hold(cmd.target, false);
            break;
        case ScriptVerb::Axis:
            engine::Input::setAxis(cmd.target, float(cmd.number));
            break;
        default:
            break;
    }
}

void useControl(RunContext& context, const ScriptCommand& cmd) {
    switch (cmd.verb) {
        case ScriptVerb::Button:
            // `click` reports whether the button took the click, and a refusal stops the run. The
            // other controls below are set without such an answer.
            if (!context.uiComponent<engine::Button>(shownObject(context, cmd, "Button"), "Button").click())
                RunContext::fail("a Button at " + cmd.target + " that takes the click",
                                 "it not interactable or disabled");
            break;
        case ScriptVerb::Toggle:
            context.uiComponent<engine::Toggle>(shownObject(context, cmd, "Toggle"), "Toggle").setIsOn(cmd.flag);
            break;
        case ScriptVerb::Slider:
            context.uiComponent<engine::Slider>(shownObject(context, cmd, "Slider"), "Slider")
                .setValue(float(cmd.number));
            break;
        case ScriptVerb::Type:
            context.uiComponent<engine::TextInput>(shownObject(context, cmd, "TextInput"), "TextInput")
                .setText(cmd.text);
            break;
        default:
            break;
    }
}

void setVelocity(RunContext& context, const ScriptCommand& cmd) {
    engine::GameObject& object = context.object(cmd.target);
    auto* body = object.getComponent<engine::Rigidbody>();
    if (!body) RunContext::fail("a Rigidbody on " + cmd.target, RunContext::componentsOf(object));
    body->velocity = cmd.vector;
}

// The script value goes through JSON because that is the form FieldAccess takes, with a context
// tied to this world. The error text FieldAccess gives is passed on as it is.
void setField(RunContext& context, const ScriptCommand& cmd) {
    engine::GameObject& object = context.object(cmd.target);
    engine::Component& component = context.component(object, cmd.component);
    engine::FieldContext fieldContext(context.world);
    std::string error;
    if (!engine::FieldAccess::setField(component, cmd.member, ValueConversion::toJson(cmd.value), fieldContext, error))
        RunContext::error(error);
}

// Looks the operation up by name in the component's type information, checks the argument count,
// converts the arguments and then invokes it.
void callOperation(RunContext& context, const ScriptCommand& cmd) {
    engine::GameObject& object = context.object(cmd.target);
    engine::Component& component = context.component(object, cmd.component);
    const engine::OperationInfo* op = component.type().findOperation(cmd.member);
    if (!op) {
        // Lists the operations the type does have, joined as "A, B", so that a misspelt name can
        // be put right from the message alone.
        std::string known;
        for (const auto& o : component.type().operations) known += (known.empty() ? "" : ", ") + o.name;
        RunContext::error("an operation of " + cmd.component + (known.empty() ? " (it has none)" : " (" + known + ")"),
                          "'" + cmd.member + "'");
    }
    // The count is settled before any argument is converted or the operation is entered.
    if (int(cmd.args.size()) != op->arity)
        RunContext::error(cmd.component + "." + cmd.member + " with " + std::to_string(op->arity) + " argument(s)",
                          std::to_string(cmd.args.size()));
    std::vector<engine::Value> args;
    for (const ScriptValue& a : cmd.args) args.push_back(ValueConversion::toArgument(a, context));
    std::string problem;
    // An operation can fail in two ways: by throwing, which is reported as a failure to run, or by
    // returning a non-empty text, which is reported below as arguments it does not take. Only the
    // call itself is inside the try, so stops raised while converting arguments pass through
    // unchanged.
    try {
        problem = op->invoke(component, args);
    } catch (const std::exception& ex) {
        RunContext::fail(cmd.component + "." + cmd.member + " to run", std::string("it threw: ") + ex.what());
    }
    if (!problem.empty()) RunContext::error("arguments that " + cmd.component + "." + cmd.member + " takes", problem);
}

// The player quits the app and starts it again: the quit runs as it would, every object goes (the survivors
// of scene loads too), the settings store is read back from its file, every game static and the input start
// afresh, and the start scene loads. The data directory, the run's clock and its records stay.
void relaunch(RunContext& context) {
    // The quit comes first, while the objects and the open settings store are still there for
    // whatever reacts to it.
    engine::App::quit();
    // Roots are gathered as handles before any is destroyed, because destroying objects while
    // walking the world's own list would change it underfoot. Destroying one root may also take
    // another with it, hence the second look at each handle below.
    std::vector<engine::Handle<engine::GameObject>> roots;
    for (const auto& object : context.world.objects())
        if (!object->transform().parent()) roots.emplace_back(object.get());
    for (auto& root : roots)
        if (engine::GameObject* object = root.get()) context.world.destroyImmediate(*object);
    std::string problem;
    // Closed only after the objects are gone, so anything they store while being destroyed still
    // meets an open store.
    engine::Settings::close();
    if (!engine::Settings::open(engine::App::dataDirectory(), &problem))
        RunContext::fail("the settings store to open again after the relaunch", problem);
    // Has to follow the destruction of the objects, whose teardown may still use these statics,
    // and precede the start scene, which must find them fresh.
    resetGameStatics();  // the input too
    engine::App::launchAgain();
    // Goes through the same path as a scripted `start 0`, so a missing scene or a failed load
    // stops the run in the same way.
    ScriptCommand start;
    start.verb = ScriptVerb::Start;
    start.integer = 0;
    startScene(context, start);
}

void writePref(const ScriptCommand& cmd) {
    using K = ScriptValue::Kind;
    // The kind of the parsed value decides the stored type: 3 is kept as an int, 0.5 as a float,
    // and every other kind by its text.
    switch (cmd.value.kind) {
        case K::Integer:
            engine::Settings::setInt(cmd.target, int(cmd.value.integer));
            break;
        case K::Number:
            engine::Settings::setFloat(cmd.target, float(cmd.value.number));
            break;
        default:
            engine::Settings::setString(cmd.target, cmd.value.text);
            break;
    }
}

}  // namespace

// Expectation verbs have no case here and fall to the default, which changes nothing.
void ScriptActions::perform(RunContext& context, const ScriptCommand& cmd) {
    using V = ScriptVerb;
    switch (cmd.verb) {
        case V::Load:
            loadScene(context, cmd);
            break;
        case V::Start:
            startScene(context, cmd);
            break;
        case V::Dt:
            // Applies to the frames run from here on; `relaunch` leaves it as it is.
            context.frameTime = float(cmd.number);
            break;
        case V::Frames:
            for (std::uint64_t i = 0; i < cmd.integer; ++i) context.step();
            break;
        case V::Wait:
            waitFor(context, cmd.number);
            break;
        case V::Key:
        case V::Tap:
        case V::Axis:
            setInput(context, cmd);
            break;
        case V::Button:
        case V::Toggle:
        case V::Slider:
        case V::Type:
            useControl(context, cmd);
            break;
        case V::Move:
            context.object(cmd.target).transform().setPosition(cmd.vector);
            break;
        case V::Turn:
            context.object(cmd.target).transform().setEulerAngles(cmd.vector);
            break;
        case V::Velocity:
            setVelocity(context, cmd);
            break;
        case V::Show:
            context.object(cmd.target).setActive(true);
            break;
        case V::Hide:
            context.object(cmd.target).setActive(false);
            break;
        case V::Set:
            setField(context, cmd);
            break;
        case V::Call:
            callOperation(context, cmd);
            break;
        case V::Pref:
            writePref(cmd);
            break;
        case V::Seed:
            engine::Random::seed(cmd.integer);
            break;
        case V::Focus:
            context.world.sendFocusChanged(cmd.flag);
            break;
        case V::Quit:
            engine::App::quit();
            break;
        case V::Steer:
            Steering::steer(context, cmd);
            break;
        case V::Relaunch:
            relaunch(context);
            break;
        case V::Clock:
            // The flag chooses between setting the wall clock to the number and moving it on by
            // that many seconds. This is separate from the world clock that `wait` watches.
            if (cmd.flag) engine::WallClock::set(cmd.number);
            else engine::WallClock::advance(cmd.number);
            break;
        default:
            break;
    }
    // Done after every command, whatever its verb, since many of them can run game code. A command
    // that throws does not get here.
    context.trace.noteOpenedURLs();
}

}  // namespace citygame
