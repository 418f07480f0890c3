#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"

namespace engine {

// Plays the states of an animation controller. The AnimationSystem advances every live animator once per
// frame, after the update callbacks and timed routines (FramePhase::AfterUpdate): the current state's time moves
// by the frame's game time x speed x the state's speed, then at most one transition is taken (the first, in the
// controller's order, of those from "any" and then of those from the current state, whose conditions hold); a
// trigger a taken transition tests is consumed. A state entered, by a transition or by play(), starts at 0.
//
// Normalized time is the state's time in clip lengths: 0 at the start, 1 once the clip has played once. It keeps
// growing past 1 on looping and non-looping clips alike (a non-looping clip holds its last pose meanwhile), so
// "has played once" is always normalizedTime() >= 1. A clip of length 0 counts as played once as soon as it runs.
//
// There is one layer, layer 0. Parameters are found by name and must be used with their declared type; a wrong
// name or type changes nothing, reads as 0 / false and is logged once per animator and name.
// Disabling the animator (or deactivating its object) puts it back into the default state with every parameter
// at its default, unless keepStateOnDisable.
class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;
    bool keepStateOnDisable = false;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> c) : controller(std::move(c)) {}

    void setFloat(std::string_view parameter, float value);
    float getFloat(std::string_view parameter) const;
    void setInteger(std::string_view parameter, int value);
    int getInteger(std::string_view parameter) const;
    void setBool(std::string_view parameter, bool value);
    bool getBool(std::string_view parameter) const;
    // Stays set until a transition that tests it is taken, or resetTrigger.
    void setTrigger(std::string_view parameter);
    void resetTrigger(std::string_view parameter);
    bool hasParameter(std::string_view parameter) const;

    // Enters the state now, at the normalized time given (no transition is taken to get there).
    void play(std::string_view state, int layer = 0, float normalizedTime = 0);
    void play(std::string_view state, float normalizedTime) { play(state, 0, normalizedTime); }
    // The current state's name; empty without a controller or states.
    const std::string& currentStateName(int layer = 0) const;
    bool isInState(std::string_view state, int layer = 0) const { return currentStateName(layer) == state; }
    float normalizedTime(int layer = 0) const;
    // Puts the current state back to its start (normalized time 0).
    void resetTime(int layer = 0);

    // One frame: dt seconds of game time (the animator's speed still applies). Called by the AnimationSystem.
    void evaluate(float dt);

    void onEnable();
    void onDisable();

private:
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        bool canTransitionToSelf;
    };
    // What the animator made of its controller; a copy of the animator starts afresh.
    struct Runtime {
        std::shared_ptr<const AnimatorController> bound;
        std::vector<float> values;
        std::vector<Transition> transitions;
        int state = -1;
        double time = 0;  // normalized
        std::vector<std::string> warned;
        Runtime() = default;
        Runtime(const Runtime&) {}
        Runtime& operator=(const Runtime&) { return *this; }
    };
    struct SystemSlot {
        int index = -1;
        SystemSlot() = default;
        SystemSlot(const SystemSlot&) {}
        SystemSlot& operator=(const SystemSlot&) { return *this; }
    };
    friend class AnimationSystem;

    Runtime& runtime() const;
    void bind() const;
    int parameterOf(std::string_view name, AnimatorParameterType type) const;
    void warnOnce(std::string_view name, const std::string& text) const;
    bool holds(const Transition& t) const;
    void enter(int state, double normalizedTime);
    bool validLayer(int layer, const char* what) const;

    mutable Runtime runtime_;
    SystemSlot slot_;
};

}  // namespace engine
