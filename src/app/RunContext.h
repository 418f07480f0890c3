#pragma once
#include <string>
#include <string_view>

#include "app/EntryStream.h"
#include "app/ScenarioScript.h"
#include "platform/core/World.h"

namespace citygame {

class Trace;

// Ends a run early: code 1 when the game did not do what the script expected (or lacks what it acts on),
// code 2 when the script asks for something that cannot be (an unknown component type, a bad argument).
struct RunStop {
    int code;
    std::string expected;  // empty when `found` is a whole message
    std::string found;
};

// The state of one scenario run that its commands share: the world, the trace, the frame time, what the
// game has written so far, and the look-ups every command needs, failing with a clear message.
class RunContext {
public:
    RunContext(engine::World& world, Trace& trace, const ScenarioScript& script);
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    engine::World& world;
    Trace& trace;
    const ScenarioScript& script;
    float frameTime = 1.f / 60.f;
    int nextBuildIndex = 0;  // of the next scene file a script loads
    EntryStream logs, events, sounds, ads;

    // Runs one frame; a scene that fails to build stops the run.
    void step();
    // Registers a scene so that its loads are traced and a failed build stops the run.
    void registerScene(engine::SceneInfo info);
    // The scene error met while building a scene, once; empty when none.
    std::string takeSceneFailure();

    engine::GameObject& object(const std::string& path) const;
    // The component of the named type on the object (the first one), or a failure naming what is there.
    engine::Component& component(engine::GameObject& object, const std::string& typeName) const;
    // T on the object or, failing that, the first in its children, inactive ones included.
    template <class T>
    T& uiComponent(engine::GameObject& object, const char* typeName) const {
        if (T* found = object.getComponentInChildren<T>(true)) return *found;
        fail(std::string("a ") + typeName + " on " + object.path() + " or below it", componentsOf(object));
    }

    [[noreturn]] static void fail(std::string expected, std::string found) {
        throw RunStop{1, std::move(expected), std::move(found)};
    }
    [[noreturn]] static void error(std::string expected, std::string found) {
        throw RunStop{2, std::move(expected), std::move(found)};
    }
    // A script error whose message already says what was expected and found.
    [[noreturn]] static void error(std::string message) { throw RunStop{2, {}, std::move(message)}; }

    static std::string componentsOf(const engine::GameObject& object);

private:
    int logListener_ = 0, eventListener_ = 0, soundListener_ = 0, adListener_ = 0;
    std::string sceneFailure_;
};

}  // namespace citygame
