/*
 * Converts single field values between JSON and C++, with the codec chosen at compile time by the
 * value's type: scalars, enumerations, vectors, rotations, curves, references, and wrappers that
 * delegate to the codec of what they hold. A read that fails reports to the FieldContext and
 * returns false, and the codecs around it pass that false straight up, so the innermost message is
 * the one that survives. Lists, curves and records push a step onto the context before reading an
 * element, which puts the element's place into that message. Writes take no context and have no
 * way to report a failure.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentType.h"
#include "platform/core/Curve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"
#include "platform/scene/EnumNames.h"
#include "platform/scene/FieldContext.h"
#include "platform/scene/RecordType.h"

namespace engine {

// How one kind of field value is written in scene files and scripts. Each specialisation has
//   static std::string expected();                                   // "a number", for messages
//   static bool read(const nlohmann::json&, T& out, FieldContext&);  // false after ctx.fail(...)
//   static nlohmann::json write(const T&);
// Specialisations for engine types (sound clips, colours, listener lists...) are in EngineFieldCodecs.h.
template <class T>
struct FieldCodec;

namespace detail {
inline constexpr const char* kFloatRange = "a number from -3.4e38 to 3.4e38 (it must fit a float)";

// Takes whole and fractional JSON numbers alike, but not booleans or numbers in quotes; out is
// untouched when it returns false. Range and finiteness are left to the callers.
inline bool readNumber(const nlohmann::json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static std::string expected() { return "true or false"; }
    static bool read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
        if (!j.is_boolean()) return ctx.fail(expected(), j);
        out = j.get<bool>();
        return true;
    }
    static nlohmann::json write(bool value) { return value; }
};

// Whole numbers of any integer type, within its range; 3.0 counts as 3.
// clang-format off
template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
struct FieldCodec<I> {
    // clang-format on
    static std::string expected() { return "a whole number"; }
    // Each branch tests the range in the type the JSON value is stored in, before narrowing, so
    // 300 for an 8-bit field is refused and does not wrap to 44. out is written only when the
    // value fits.
    static bool read(const nlohmann::json& j, I& out, FieldContext& ctx) {
        bool fits = false;
        // Must come before the next branch: is_number_integer() is also true for unsigned values,
        // and reading one above the signed 64-bit maximum as int64_t would turn it negative.
        if (j.is_number_unsigned()) {
            fits = std::in_range<I>(j.get<std::uint64_t>());
            if (fits) out = static_cast<I>(j.get<std::uint64_t>());
        } else if (j.is_number_integer()) {
            fits = std::in_range<I>(j.get<std::int64_t>());
            if (fits) out = static_cast<I>(j.get<std::int64_t>());
        } else if (j.is_number_float()) {
            double value = j.get<double>();
            // The order of the tests matters. 3.5 differs from its floor, as NaN does from itself,
            // and the limit of 2^53, beyond which a double can no longer hold every whole number,
            // also stops infinity; only then is the cast to int64_t well defined for in_range.
            fits = value == std::floor(value) && std::abs(value) < 9007199254740992.0 &&
                   std::in_range<I>(static_cast<std::int64_t>(value));
            if (fits) out = static_cast<I>(static_cast<std::int64_t>(value));
        }
        return fits ? true : ctx.fail(expected(), j);
    }
    static nlohmann::json write(I value) { return value; }
};

template <>
struct FieldCodec<float> {
    static std::string expected() { return "a number"; }
    static bool read(const nlohmann::json& j, float& out, FieldContext& ctx) {
        double value = 0;
        if (!detail::readNumber(j, value)) return ctx.fail(expected(), j);
        // Checked while still a double, because 1e39 has no finite float to narrow to. The negated
        // comparison also refuses NaN, for which every ordering test is false.
        if (!(std::abs(value) <= std::numeric_limits<float>::max())) return ctx.fail(detail::kFloatRange, j);
        out = float(value);
        return true;
    }
    static nlohmann::json write(float value) { return value; }
};

template <>
struct FieldCodec<double> {
    static std::string expected() { return "a number"; }
    static bool read(const nlohmann::json& j, double& out, FieldContext& ctx) {
        if (!detail::readNumber(j, out) || !std::isfinite(out)) return ctx.fail(expected(), j);
        return true;
    }
    static nlohmann::json write(double value) { return value; }
};

template <>
struct FieldCodec<std::string> {
    static std::string expected() { return "text"; }
    static bool read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
        if (!j.is_string()) return ctx.fail(expected(), j);
        out = j.get_ref<const std::string&>();
        return true;
    }
    static nlohmann::json write(const std::string& value) { return value; }
};

// By name from the names the enumeration registered; its numbers are accepted too.
// clang-format off
template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    // clang-format on
    static std::string expected() {
        // With names A and B registered this gives "one of A, B (or its number)". The table is
        // read on each call, so names registered later show up too.
        std::string names;
        for (auto& [name, value] : EnumNames<E>::values()) names += (names.empty() ? "" : ", ") + name;
        return names.empty() ? "a number" : "one of " + names + " (or its number)";
    }
    static bool read(const nlohmann::json& j, E& out, FieldContext& ctx) {
        if (j.is_string()) {
            const E* value = EnumNames<E>::find(j.get_ref<const std::string&>());
            if (!value) return ctx.fail(expected(), j);
            out = *value;
            return true;
        }
        double number = 0;
        // Whole value and range are tested before the cast: 2.5 fails the floor test, and 300
        // fails the range test of an enumeration stored in an unsigned byte. The short-circuit
        // matters too, since number is only meaningful once readNumber has succeeded.
        if (!detail::readNumber(j, number) || number != std::floor(number) ||
            number < double(std::numeric_limits<std::underlying_type_t<E>>::min()) ||
            number > double(std::numeric_limits<std::underlying_type_t<E>>::max()))
            return ctx.fail(expected(), j);
        const E value = static_cast<E>(static_cast<std::underlying_type_t<E>>(number));
        // An enumeration with names takes only the numbers of its values.
        if (!EnumNames<E>::values().empty() && !EnumNames<E>::nameOf(value)) return ctx.fail(expected(), j);
        out = value;
        return true;
    }
    static nlohmann::json write(E value) {
        // When two names share a value, the one earlier in the table is written. A value without a
        // name falls back to its number.
        if (const std::string* name = EnumNames<E>::nameOf(value)) return *name;
        return static_cast<std::underlying_type_t<E>>(value);
    }
};

namespace detail {
// [x, y, ...] of exactly N finite numbers from low to high (by default all that fit a float).
template <int N>
bool readFloats(const nlohmann::json& j, float* out, FieldContext& ctx, const std::string& expected,
                double low = -double(std::numeric_limits<float>::max()),
                double high = double(std::numeric_limits<float>::max()), const char* range = kFloatRange) {
    // The length must match exactly, so a missing or extra element is reported against the whole
    // array and not against one position.
    if (!j.is_array() || j.size() != std::size_t(N)) return ctx.fail(expected, j);
    for (int i = 0; i < N; ++i) {
        double value = 0;
        const bool number = readNumber(j[i], value);
        // Written as a negated "inside the range" so that NaN is refused as well. Elements before
        // the bad one are already in the buffer by then, so callers pass a local array and copy it
        // to their result only on success.
        if (!number || !(value >= low && value <= high)) {
            // The step is pushed only on failure and lives until the message is built, so the
            // error points at the element, such as ".../2" for the third one. Something that is
            // not a number is told "a number"; a number out of bounds is told the range.
            auto step = ctx.at(std::size_t(i));
            return ctx.fail(number ? range : "a number", j[i]);
        }
        out[i] = float(value);
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static std::string expected() { return "[x, y]"; }
    static bool read(const nlohmann::json& j, Vec2& out, FieldContext& ctx) {
        float v[2];
        if (!detail::readFloats<2>(j, v, ctx, expected())) return false;
        out = Vec2(v[0], v[1]);
        return true;
    }
    static nlohmann::json write(Vec2 value) { return {value.x, value.y}; }
};

template <>
struct FieldCodec<Vec3> {
    static std::string expected() { return "[x, y, z]"; }
    static bool read(const nlohmann::json& j, Vec3& out, FieldContext& ctx) {
        float v[3];
        if (!detail::readFloats<3>(j, v, ctx, expected())) return false;
        out = Vec3(v[0], v[1], v[2]);
        return true;
    }
    static nlohmann::json write(Vec3 value) { return {value.x, value.y, value.z}; }
};

// Colours: [r, g, b, a] or [r, g, b] (opaque), each 0 to 1.
template <>
struct FieldCodec<Vec4> {
    static std::string expected() { return "[r, g, b, a]"; }
    static bool read(const nlohmann::json& j, Vec4& out, FieldContext& ctx) {
        // Alpha starts at 1 because the three-element form fills only the first three slots: [1,
        // 0, 0] becomes (1, 0, 0, 1).
        float v[4] = {0, 0, 0, 1};
        constexpr const char* unit = "a number from 0 to 1";
        // Anything but a three-element array goes to the four-element reader, including text or an
        // array of two, so the message asks for [r, g, b, a]. A component such as 255 is refused
        // by the 0 to 1 bounds, not scaled.
        bool ok = j.is_array() && j.size() == 3 ? detail::readFloats<3>(j, v, ctx, expected(), 0, 1, unit)
                                                : detail::readFloats<4>(j, v, ctx, expected(), 0, 1, unit);
        if (!ok) return false;
        out = Vec4(v[0], v[1], v[2], v[3]);
        return true;
    }
    static nlohmann::json write(Vec4 value) { return {value.x, value.y, value.z, value.w}; }
};

// Rotations as euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static std::string expected() { return "euler angles [x, y, z] in degrees"; }
    static bool read(const nlohmann::json& j, Quat& out, FieldContext& ctx) {
        Vec3 degrees;
        // The Vec3 codec does the checking, so a wrong shape is reported as "[x, y, z]". Only the
        // quaternion is kept, not the angles as typed.
        if (!FieldCodec<Vec3>::read(j, degrees, ctx)) return false;
        out = eulerToQuat(degrees);
        return true;
    }
    static nlohmann::json write(Quat value) { return FieldCodec<Vec3>::write(quatToEuler(value)); }
};

// Curves: [[time, value], ...], or a single number for a constant.
template <>
struct FieldCodec<Curve> {
    static std::string expected() { return "a curve [[time, value], ...] or a number"; }
    static bool read(const nlohmann::json& j, Curve& out, FieldContext& ctx) {
        // The short form exists only for reading; write() puts out a list of keys even for a
        // constant curve.
        if (j.is_number()) {
            float value = 0;
            if (!FieldCodec<float>::read(j, value, ctx)) return false;
            out = Curve::constant(value);
            return true;
        }
        if (!j.is_array()) return ctx.fail(expected(), j);
        std::vector<CurveKey> keys;
        keys.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto step = ctx.at(i);
            float key[2];
            // Keys are passed on in file order, with no check here that times ascend or differ,
            // and an empty list is accepted. A bad key leaves out unchanged, since the curve is
            // built only after the loop.
            if (!detail::readFloats<2>(j[i], key, ctx, "a key [time, value]")) return false;
            keys.push_back({key[0], key[1]});
        }
        out = Curve(std::move(keys));
        return true;
    }
    static nlohmann::json write(const Curve& value) {
        nlohmann::json keys = nlohmann::json::array();
        for (const CurveKey& key : value.keys()) keys.push_back({key.time, key.value});
        return keys;
    }
};

// An object, or a point (an object whose transform is used): {"ref": "<id>"}, null for none.
template <>
struct FieldCodec<Handle<GameObject>> {
    static std::string expected() { return "a reference {\"ref\": \"<id>\"} or null"; }
    static bool read(const nlohmann::json& j, Handle<GameObject>& out, FieldContext& ctx) {
        // Left uninitialised because resolve() sets it first thing; null after a successful
        // resolve means the JSON was null.
        const ReferenceTarget* target;
        if (!ctx.resolve(j, target, expected())) return false;
        out = target ? Handle<GameObject>(target->object) : Handle<GameObject>();
        return true;
    }
    static nlohmann::json write(const Handle<GameObject>& value) { return FieldContext::referenceTo(value.get()); }
};

// A component: the first component of that type (or a type derived from it) on the object referred to.
// clang-format off
template <class T>
    requires std::is_base_of_v<Component, T>
struct FieldCodec<Handle<T>> {
    // clang-format on
    static std::string expected() {
        return "a reference {\"ref\": \"<id>\"} to an object with a " + componentType<T>().name + ", or null";
    }
    // Tries the target's components in order and takes the first that dynamic_cast accepts, so a
    // handle to a base type also matches a derived component. An object without a match is
    // reported as the wrong kind, apart from a reference that names nothing, which resolve()
    // reports.
    static bool read(const nlohmann::json& j, Handle<T>& out, FieldContext& ctx) {
        const ReferenceTarget* target;
        if (!ctx.resolve(j, target, expected())) return false;
        if (!target) {
            out = {};
            return true;
        }
        for (Component* c : target->components)
            if (auto* typed = dynamic_cast<T*>(c)) {
                // A target may list components without having an object; the reference then counts
                // as valid, but the handle stays empty.
                out = target->object ? Handle<T>(typed) : Handle<T>();
                return true;
            }
        return ctx.failWrongKind(componentType<T>().name, *target);
    }
    static nlohmann::json write(const Handle<T>& value) {
        // Writes the owning object, not the component itself. If an object has two components of
        // type T and the handle holds the second, reading the written reference yields the first.
        return FieldContext::referenceTo(value ? &value->gameObject() : nullptr);
    }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    static std::string expected() { return "a list of " + FieldCodec<X>::expected(); }
    // Builds a separate list and moves it into out at the end, so a failure at item 3 leaves the
    // old list whole. On success the old items are replaced, not merged, and [] gives an empty
    // list.
    static bool read(const nlohmann::json& j, std::vector<X>& out, FieldContext& ctx) {
        if (!j.is_array()) return ctx.fail("a list [...]", j);
        std::vector<X> items;
        items.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            auto step = ctx.at(i);
            // Value-initialised for each item, so fields a record leaves out get their defaults
            // and nothing carries over from the item before.
            X item{};
            if (!FieldCodec<X>::read(j[i], item, ctx)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    static nlohmann::json write(const std::vector<X>& value) {
        nlohmann::json items = nlohmann::json::array();
        for (const X& item : value) items.push_back(FieldCodec<X>::write(item));
        return items;
    }
};

// A value that may be absent: null for none.
template <class X>
struct FieldCodec<std::optional<X>> {
    static std::string expected() { return FieldCodec<X>::expected() + " or null"; }
    static bool read(const nlohmann::json& j, std::optional<X>& out, FieldContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        // Starts from a fresh value, not from the one already held: a record inside an optional
        // gets defaults for the fields left out, unlike a plain record field.
        X value{};
        if (!FieldCodec<X>::read(j, value, ctx)) return false;
        out = std::move(value);
        return true;
    }
    static nlohmann::json write(const std::optional<X>& value) {
        return value ? FieldCodec<X>::write(*value) : nlohmann::json(nullptr);
    }
};

// Read-only data shared by every holder (an animator controller...), written inline; null for none.
// Data that can judge itself (`problems()`, one sentence per fault) is refused when it finds any.
template <class X>
struct FieldCodec<std::shared_ptr<const X>> {
    static std::string expected() { return FieldCodec<X>::expected() + " or null"; }
    static bool read(const nlohmann::json& j, std::shared_ptr<const X>& out, FieldContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        // Fills a new object and swaps the pointer at the end, so other holders of the old data
        // keep it unchanged. It is mutable only here, before it is shared as const.
        auto value = std::make_shared<X>();
        if (!FieldCodec<X>::read(j, *value, ctx)) return false;
        // Decided at compile time: a type without problems() skips the check altogether. Several
        // faults are joined with "; " into one message, because the context would keep only the
        // first of separate failures.
        if constexpr (requires { value->problems(); }) {
            std::string faults;
            for (const std::string& problem : value->problems()) faults += (faults.empty() ? "" : "; ") + problem;
            if (!faults.empty())
                return ctx.failWith("expected " + FieldCodec<X>::expected() + " without faults, found: " + faults);
        }
        out = std::move(value);
        return true;
    }
    static nlohmann::json write(const std::shared_ptr<const X>& value) {
        return value ? FieldCodec<X>::write(*value) : nlohmann::json(nullptr);
    }
};

// Plain records (a mission's data...) described with engine::describe<T>("T").field(...): an object of
// their fields by name; fields left out keep the value they had.
// clang-format off
template <class T>
    requires(std::is_class_v<T> && std::is_aggregate_v<T>)
struct FieldCodec<T> {
    // clang-format on
    static std::string expected() { return "a record " + RecordType<T>::name() + " {...}"; }
    // Applies the keys one at a time straight into out, which is how omitted fields keep their
    // values; it also means that fields read before a failing key stay changed. The list, optional
    // and shared codecs pass in a fresh value and drop it on failure. An empty object is valid and
    // changes nothing.
    static bool read(const nlohmann::json& j, T& out, FieldContext& ctx) {
        if (!j.is_object()) return ctx.fail(expected(), j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            const RecordField<T>* field = RecordType<T>::find(it.key());
            // Pushed before the unknown-key test, so that error's place includes the offending key
            // as well.
            auto step = ctx.at(it.key());
            if (!field)
                return ctx.failUnknownKey(
                    "unknown field", "a field of " + RecordType<T>::name() + " (" + RecordType<T>::fieldList() + ")",
                    it.key());
            if (!field->read(out, *it, ctx)) return false;
        }
        return true;
    }
    // Writes every described field, also those still at their defaults, so the result does not
    // depend on what the source file left out.
    static nlohmann::json write(const T& value) {
        nlohmann::json fields = nlohmann::json::object();
        for (const RecordField<T>& field : RecordType<T>::fields()) fields[field.name] = field.write(value);
        return fields;
    }
};

}  // namespace engine
