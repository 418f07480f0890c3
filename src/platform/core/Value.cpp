/*
 * Turns a loosely typed value into readable text, or into the type a caller asks for. Each
 * convertValue specialisation tries the alternatives it accepts and otherwise returns false with
 * out left untouched. Conversions are narrow: text becomes a bool for four exact spellings and is
 * not parsed as a number.
 */
#include "platform/core/Value.h"

#include <sstream>

namespace engine {

std::string describeValue(const Value& value) {
    struct Describe {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            // A stream drops trailing zeros, so 3.0 reads "3" where std::to_string would give
            // "3.000000".
            std::ostringstream out;
            out << f;
            return out.str();
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Vec3& v) const {
            std::ostringstream out;
            out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
            return out.str();
        }
        // Slot index 0 stands for no object.
        std::string operator()(const Handle<GameObject>& h) const { return h.id().index ? "object" : "no object"; }
    };
    return std::visit(Describe{}, value);
}

template <>
bool convertValue<bool>(const Value& value, bool& out) {
    // The comma operator assigns out first, then makes the returned value true, whatever was
    // assigned.
    if (auto* b = std::get_if<bool>(&value)) return out = *b, true;
    if (auto* i = std::get_if<int>(&value)) return out = *i != 0, true;
    if (auto* s = std::get_if<std::string>(&value)) {
        if (*s == "true" || *s == "1") return out = true, true;
        if (*s == "false" || *s == "0") return out = false, true;
    }
    return false;
}

template <>
bool convertValue<int>(const Value& value, int& out) {
    if (auto* i = std::get_if<int>(&value)) return out = *i, true;
    if (auto* b = std::get_if<bool>(&value)) return out = *b ? 1 : 0, true;
    if (auto* f = std::get_if<float>(&value)) {
        // Only whole numbers pass: 3.0 survives the round trip through int, while 3.5 comes back
        // as 3.0 and is refused.
        if (float(int(*f)) != *f) return false;
        return out = int(*f), true;
    }
    return false;
}

template <>
bool convertValue<float>(const Value& value, float& out) {
    if (auto* f = std::get_if<float>(&value)) return out = *f, true;
    // Beyond 2^24 a float cannot hold each int, so large values may be rounded.
    if (auto* i = std::get_if<int>(&value)) return out = float(*i), true;
    return false;
}

template <>
bool convertValue<std::string>(const Value& value, std::string& out) {
    if (auto* s = std::get_if<std::string>(&value)) return out = *s, true;
    return false;
}

template <>
bool convertValue<Vec3>(const Value& value, Vec3& out) {
    if (auto* v = std::get_if<Vec3>(&value)) return out = *v, true;
    return false;
}

template <>
bool convertValue<Handle<GameObject>>(const Value& value, Handle<GameObject>& out) {
    if (auto* h = std::get_if<Handle<GameObject>>(&value)) return out = *h, true;
    // "Nothing" is accepted as an empty handle, so a call can pass no object on purpose.
    if (std::holds_alternative<std::monostate>(value)) return out = {}, true;
    return false;
}

}  // namespace engine
