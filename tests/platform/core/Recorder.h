#pragma once
// Shared by the core tests: a component that writes every callback it receives into a trace.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine::testing {

using Trace = std::vector<std::string>;

struct Recorder : Component {
    Trace* trace = nullptr;
    std::string label;
    std::function<void(Recorder&)> onUpdate;  // an action run inside update (spawning, destroying...)

    Recorder(Trace& t, std::string l) : trace(&t), label(std::move(l)) {}

    void awake() { note("awake"); }
    void onEnable() { note("onEnable"); }
    void start() { note("start"); }
    void fixedUpdate() { note("fixedUpdate"); }
    void update() {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() { note("lateUpdate"); }
    void onGui() { note("onGui"); }
    void onDisable() { note("onDisable"); }
    void onDestroy() { note("onDestroy"); }

    void note(const std::string& what) { trace->push_back(label + "." + what); }
};

inline long countOf(const Trace& trace, const std::string& entry) {
    return std::count(trace.begin(), trace.end(), entry);
}

inline Trace only(const Trace& trace, const std::string& prefix) {
    Trace out;
    for (auto& e : trace)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

inline bool logged(std::string_view part) {
    for (auto& e : Log::entries())
        if (e.level == LogLevel::Error && e.text.find(part) != std::string::npos) return true;
    return false;
}

// Steps the world through whole seconds of real time at 50 frames a second.
inline void runFor(World& world, float seconds) {
    int frames = int(seconds * 50 + 0.5f);
    for (int i = 0; i < frames; ++i) world.step(0.02f);
}

}  // namespace engine::testing
