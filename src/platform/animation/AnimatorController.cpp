/*
 * Looks up an animation controller's parameters and states by name and checks its data for
 * mistakes. Both lookups are linear searches that return the first match or -1, and problems()
 * uses them to find names that lead nowhere. Nothing here changes the controller.
 */
#include "platform/animation/AnimatorController.h"

#include <set>

namespace engine {

namespace {
template <class List>
int indexByName(const List& list, std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return int(i);
    return -1;
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
}  // namespace

int AnimatorController::parameterIndex(std::string_view parameter) const { return indexByName(parameters, parameter); }

int AnimatorController::stateIndex(std::string_view state) const { return indexByName(states, state); }

// A default name that matches no state also gives -1, which leaves an animator without a current
// state rather than in the first one.
int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    return stateIndex(defaultState);
}

std::vector<std::string> AnimatorController::problems() const {
    std::vector<std::string> out;
    std::set<std::string, std::less<>> seen;
    for (const auto& p : parameters)
        if (p.name.empty()) out.push_back("a parameter has no name");
        else if (!seen.insert(p.name).second) out.push_back("parameter " + quoted(p.name) + " is declared twice");
    // Parameters and states are separate name spaces, so the same name may occur once in each.
    seen.clear();
    for (const auto& s : states) {
        if (s.name.empty()) out.push_back("a state has no name");
        else if (s.name == kAnyState) out.push_back("no state may be called " + quoted(kAnyState));
        else if (!seen.insert(s.name).second) out.push_back("state " + quoted(s.name) + " is declared twice");
        // Written as a negated >= so that NaN, which fails the comparison, is reported too.
        if (!(s.clipLength >= 0)) out.push_back("state " + quoted(s.name) + " has a negative clip length");
    }
    if (!defaultState.empty() && stateIndex(defaultState) < 0)
        out.push_back("the default state " + quoted(defaultState) + " is not a state");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        // Transitions are numbered from 0, by their index in the list.
        const std::string where = "transition " + std::to_string(i) + " (" + t.from + " -> " + t.to + ")";
        if (t.from != kAnyState && stateIndex(t.from) < 0)
            out.push_back(where + " leaves unknown state " + quoted(t.from));
        if (stateIndex(t.to) < 0) out.push_back(where + " leads to unknown state " + quoted(t.to));
        for (const auto& c : t.conditions)
            if (parameterIndex(c.parameter) < 0)
                out.push_back(where + " tests unknown parameter " + quoted(c.parameter));
    }
    return out;
}

}  // namespace engine
