/*
 * Turns a shared controller into a running state machine for one animator. The controller's names
 * are resolved into indices and a flat value array held in runtime_, and evaluate() then works on
 * those without looking up a name. Binding is lazy: runtime() rebuilds this data when the public
 * controller field no longer matches the bound one, so code that reads runtime_ directly relies on
 * an earlier runtime() call. Setting a parameter only stores its value; the state does not react
 * until the next evaluate() tests the transitions.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

namespace {
// currentStateName() returns a reference, so its empty result needs a string that outlives the
// call.
const std::string kNoState;

const char* typeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// The comparison is by pointer, so assigning another controller takes effect at the next use and
// discards values, state and earlier warnings.
Animator::Runtime& Animator::runtime() const {
    if (runtime_.bound != controller) bind();
    return runtime_;
}

void Animator::bind() const {
    Runtime& r = runtime_;
    r.bound = controller;
    r.values.clear();
    r.transitions.clear();
    r.warned.clear();
    r.state = -1;
    r.time = 0;
    if (!controller) return;
    const AnimatorController& c = *controller;
    for (const auto& p : c.parameters) r.values.push_back(p.defaultValue);
    for (const auto& t : c.transitions) {
        // Here -1 stands both for "any" and for an unknown state name; the check on usable below
        // tells them apart by the text of from.
        Transition made{t.from == AnimatorController::kAnyState ? -1 : c.stateIndex(t.from),
                        c.stateIndex(t.to),
                        {},
                        t.exitTime,
                        t.canTransitionToSelf};
        bool usable = made.to >= 0 && (made.from >= 0 || t.from == AnimatorController::kAnyState);
        for (const auto& cond : t.conditions) {
            made.conditions.push_back({c.parameterIndex(cond.parameter), cond.mode, cond.threshold});
            usable = usable && made.conditions.back().parameter >= 0;
        }
        // Dropping transitions with an unresolved name keeps the remaining indices valid, so
        // holds() and evaluate() can use them unchecked. The controller's order is preserved
        // because the first match wins.
        if (usable) r.transitions.push_back(std::move(made));
    }
    r.state = c.defaultStateIndex();
}

// Parameter names, state names and layer texts share one list, so a name already warned about as a
// parameter stays quiet as a state too.
void Animator::warnOnce(std::string_view name, const std::string& text) const {
    auto& warned = runtime_.warned;
    if (std::find(warned.begin(), warned.end(), name) != warned.end()) return;
    warned.emplace_back(name);
    Log::warning("Animator on " + gameObject().path() + ": " + text);
}

// Calls runtime() first, so the setters and getters can index runtime_.values with the result
// directly. Without a controller it returns -1 and logs nothing.
int Animator::parameterOf(std::string_view name, AnimatorParameterType type) const {
    Runtime& r = runtime();
    if (!r.bound) return -1;
    const int i = r.bound->parameterIndex(name);
    if (i < 0 || r.bound->parameters[i].type != type) {
        warnOnce(name, "no " + std::string(typeName(type)) + " parameter \"" + std::string(name) +
                           "\" in controller \"" + r.bound->name + "\"");
        return -1;
    }
    return i;
}

void Animator::setFloat(std::string_view p, float value) {
    if (int i = parameterOf(p, AnimatorParameterType::Float); i >= 0) runtime_.values[i] = value;
}
float Animator::getFloat(std::string_view p) const {
    int i = parameterOf(p, AnimatorParameterType::Float);
    return i >= 0 ? runtime_.values[i] : 0.f;
}
void Animator::setInteger(std::string_view p, int value) {
    if (int i = parameterOf(p, AnimatorParameterType::Int); i >= 0) runtime_.values[i] = float(value);
}
int Animator::getInteger(std::string_view p) const {
    int i = parameterOf(p, AnimatorParameterType::Int);
    return i >= 0 ? int(runtime_.values[i]) : 0;
}
void Animator::setBool(std::string_view p, bool value) {
    if (int i = parameterOf(p, AnimatorParameterType::Bool); i >= 0) runtime_.values[i] = value ? 1.f : 0.f;
}
bool Animator::getBool(std::string_view p) const {
    int i = parameterOf(p, AnimatorParameterType::Bool);
    return i >= 0 && runtime_.values[i] != 0;
}
void Animator::setTrigger(std::string_view p) {
    if (int i = parameterOf(p, AnimatorParameterType::Trigger); i >= 0) runtime_.values[i] = 1.f;
}
void Animator::resetTrigger(std::string_view p) {
    if (int i = parameterOf(p, AnimatorParameterType::Trigger); i >= 0) runtime_.values[i] = 0.f;
}

bool Animator::hasParameter(std::string_view p) const {
    const Runtime& r = runtime();
    return r.bound && r.bound->parameterIndex(p) >= 0;
}

bool Animator::validLayer(int layer, const char* what) const {
    if (layer == 0) return true;
    warnOnce("layer " + std::to_string(layer),
             std::string(what) + " on layer " + std::to_string(layer) + ": the animator has layer 0 only");
    return false;
}

void Animator::play(std::string_view state, int layer, float normalizedTime) {
    if (!validLayer(layer, "play")) return;
    Runtime& r = runtime();
    const int i = r.bound ? r.bound->stateIndex(state) : -1;
    if (i < 0) {
        warnOnce(state, "no state \"" + std::string(state) + "\" to play");
        return;
    }
    enter(i, std::max(0.f, normalizedTime));
}

const std::string& Animator::currentStateName(int layer) const {
    const Runtime& r = runtime();
    if (layer != 0 || r.state < 0) return kNoState;
    return r.bound->states[r.state].name;
}

float Animator::normalizedTime(int layer) const {
    if (layer != 0) return 0.f;
    return float(runtime().time);
}

void Animator::resetTime(int layer) {
    if (validLayer(layer, "resetTime")) runtime().time = 0;
}

void Animator::enter(int state, double normalizedTime) {
    runtime_.state = state;
    runtime_.time = normalizedTime;
}

// With no conditions and no exit time this is true at once. For a transition from any state, the
// exit time is measured against whichever state is current.
bool Animator::holds(const Transition& t) const {
    const Runtime& r = runtime_;
    if (t.exitTime && r.time < *t.exitTime) return false;
    for (const Condition& c : t.conditions) {
        const float v = r.values[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::evaluate(float dt) {
    Runtime& r = runtime();
    if (r.state < 0) return;
    const AnimatorState& s = r.bound->states[r.state];
    const double step = double(dt) * speed * s.speed;
    // Example: at 0.9 in a 2 second clip, a dt of 0.5 with both speeds at 1 adds 0.25, giving
    // 1.15. A negative speed runs back and stops at 0.
    if (s.clipLength > 0) r.time = std::max(0.0, r.time + step / s.clipLength);
    else if (step > 0) r.time = std::max(r.time, 1.0);

    const Transition* taken = nullptr;
    for (const Transition& t : r.transitions)
        if (t.from < 0 && (t.to != r.state || t.canTransitionToSelf) && holds(t)) {
            taken = &t;
            break;
        }
    if (!taken)
        for (const Transition& t : r.transitions)
            if (t.from == r.state && holds(t)) {
                taken = &t;
                break;
            }
    if (!taken) return;
    // Only the taken transition clears its triggers. A trigger that only untaken transitions test
    // stays set for later frames.
    for (const Condition& c : taken->conditions)
        if (r.bound->parameters[c.parameter].type == AnimatorParameterType::Trigger) r.values[c.parameter] = 0;
    // Time past the exit point is not carried over: leaving at 1.15 with an exit time of 1 still
    // starts the next state at 0.
    enter(taken->to, 0);
}

void Animator::onEnable() { world().service<AnimationSystem>().add(*this); }

void Animator::onDisable() {
    if (auto* system = world().findService<AnimationSystem>()) system->remove(*this);
    // Dropping bound is enough for the full reset, as the next runtime() call sees the mismatch
    // and bind() rebuilds everything.
    if (!keepStateOnDisable) runtime_.bound.reset();
}

}  // namespace engine
