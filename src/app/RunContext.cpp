/*
 * Connects a running world to what the script's commands look at. The constructor subscribes to
 * the log, analytics, ad and sound records and copies each new entry into a stream with its frame;
 * step() advances the world and turns a failed scene build into the end of the run. The look-ups
 * return a reference or throw RunStop, so callers need no null checks.
 */
#include "app/RunContext.h"

#include "app/ObjectPath.h"
#include "app/Trace.h"
#include "platform/ads/AdLog.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/Log.h"

namespace citygame {

RunContext::RunContext(engine::World& w, Trace& t, const ScenarioScript& s) : world(w), trace(t), script(s) {
    // What the run logged before the script could listen (a settings store moved aside) counts too.
    for (const engine::LogEntry& e : engine::Log::entries())
        logs.add(StreamEntry{{e.text}, ScriptValue::quote(e.text), e.frame});
    // This listener and those below capture this and read the world's clock, so the world must
    // outlive the context.
    logListener_ = engine::Log::addListener([this](const engine::LogEntry& e) {
        logs.add(StreamEntry{{e.text}, ScriptValue::quote(e.text), world.clock().frameCount});
    });
    eventListener_ = engine::Analytics::addListener([this](const engine::AnalyticsEvent& e) {
        events.add(StreamEntry{{e.text}, ScriptValue::quote(e.text), world.clock().frameCount});
    });
    adListener_ = engine::AdLog::addListener([this](const engine::AdEntry& e) {
        ads.add(StreamEntry{{e.text()}, ScriptValue::quote(e.text()), world.clock().frameCount});
    });
    soundListener_ = engine::SoundLog::addListener([this](const auto& e) {
        const std::string kind(e.kind), clip(e.clip);
        std::vector<std::string> names;
        // A script names a sound by kind or by clip, so both go in when not empty; kind "play"
        // with clip "horn" is shown as "play (horn)".
        if (!kind.empty()) names.push_back(kind);
        if (!clip.empty()) names.push_back(clip);
        std::string shown = kind.empty() ? clip : kind + " (" + clip + ")";
        sounds.add(StreamEntry{std::move(names), std::move(shown), world.clock().frameCount});
    });
}

RunContext::~RunContext() {
    // The listeners hold this, so they must not stay registered once the context is gone.
    engine::Log::removeListener(logListener_);
    engine::Analytics::removeListener(eventListener_);
    engine::SoundLog::removeListener(soundListener_);
    engine::AdLog::removeListener(adListener_);
}

void RunContext::step() {
    world.step(frameTime);
    trace.noteOpenedURLs();
    if (std::string failure = takeSceneFailure(); !failure.empty()) error(failure);
}

void RunContext::registerScene(engine::SceneInfo info) {
    // Index and name are copied into the wrapper because info itself is moved into the world at
    // the end. The wrapper holds this, so no scene may be built through it after the context is
    // gone.
    auto build = std::move(info.build);
    const int index = info.buildIndex;
    const std::string name = info.name;
    info.build = [this, build, index, name](engine::World& w) {
        trace.line("scene", name + " (" + std::to_string(index) + ")");
        try {
            if (build) build(w);
        } catch (const std::exception& ex) {
            // Keeps the first failure until it is taken, then rethrows so the caller still sees
            // the exception.
            if (sceneFailure_.empty())
                sceneFailure_ = "scene " + name + " (" + std::to_string(index) + "): " + ex.what();
            throw;
        }
    };
    world.registerScene(std::move(info));
}

std::string RunContext::takeSceneFailure() {
    std::string failure;
    failure.swap(sceneFailure_);
    return failure;
}

engine::GameObject& RunContext::object(const std::string& path) const {
    if (engine::GameObject* found = ObjectPath::find(world, path)) return *found;
    fail("an object at " + path, ObjectPath::explainMissing(world, path));
}

engine::Component& RunContext::component(engine::GameObject& object, const std::string& typeName) const {
    const engine::ComponentType* type = engine::ComponentRegistry::find(typeName);
    // A type that is not registered is a mistake in the script and ends with code 2; a registered
    // type the object lacks ends with code 1.
    if (!type) error("a registered component type", "'" + typeName + "'");
    if (engine::Component* found = object.getComponent(*type)) return *found;
    fail("a " + typeName + " on " + object.path(), componentsOf(object));
}

std::string RunContext::componentsOf(const engine::GameObject& object) {
    std::string names;
    for (const auto& c : object.components()) {
        if (!names.empty()) names += ", ";
        names += c->type().name;
    }
    return names.empty() ? "no components on " + object.path() : "only " + names + " on " + object.path();
}

}  // namespace citygame
