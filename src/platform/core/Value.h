#pragma once
#include <string>
#include <variant>

#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"

namespace engine {

class GameObject;

// A loosely typed value: the argument of a message, a bound button call or a script call.
using Value = std::variant<std::monostate, bool, int, float, std::string, Vec3, Handle<GameObject>>;

std::string describeValue(const Value& value);

// Conversions used when a call names its arguments loosely (a script writes 3 for 3.0, "1" for true).
template <class A>
bool convertValue(const Value& value, A& out);

}  // namespace engine
