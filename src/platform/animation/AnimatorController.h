#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A named value the game writes and the transitions read. The default of a bool or trigger is true when not 0.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;
};

// One state: a clip of clipLength seconds played at `speed` (times the animator's own speed).
struct AnimatorState {
    std::string name;
    float clipLength = 1;
    bool looping = false;
    float speed = 1;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If / IfNot test a bool or trigger (a number counts as true when not 0); the others compare with threshold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// Leaves `from` (a state name, or "any" for every state) for `to` once every condition holds and, with an exit
// time, once the normalized time of the state being left has reached it. A transition from "any" does not
// restart the state it leads to while that state plays, unless canTransitionToSelf.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;
};

// The data of an animation controller: parameters, states, the state played first and the transitions.
// It is shared, read-only, between every animator that uses it (std::shared_ptr<const AnimatorController>).
class AnimatorController {
public:
    static constexpr std::string_view kAnyState = "any";

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTransition> transitions;

    int parameterIndex(std::string_view parameter) const;
    int stateIndex(std::string_view state) const;
    // The state an animator enters first; -1 when there are no states.
    int defaultStateIndex() const;
    // What is wrong with the data, one sentence each ("transition 2 leads to unknown state \"Run\""); empty when
    // nothing is. An animator skips the transitions that name unknown states or parameters.
    std::vector<std::string> problems() const;
};

}  // namespace engine
