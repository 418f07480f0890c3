#pragma once
// Describing types for scene files, scripts and inspection, one registration next to each class:
//   engine::describe<Mover>("Mover").FIELD(Mover, speed).STATIC_FIELD(Mover, count)
//       .PROPERTY(Mover, isOn, setIsOn).OP(Mover, Stop);
//   engine::describe<CoinsMission>("CoinsMission").FIELD(CoinsMission, reward);   // a record
//   engine::describe<missionType>("missionType").VALUE(missionType, simplecoins);  // names
// The macros name each field, operation and value after its member; where a file or script spells it
// otherwise, the long form says so: .field("speed", &Mover::maxSpeed), .value("on", Mode::enabled).
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentType.h"
#include "platform/scene/EngineFieldCodecs.h"
#include "platform/scene/EnumBuilder.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/FieldContext.h"
#include "platform/scene/RecordBuilder.h"

#define FIELD(Type, member) field(#member, &Type::member)
#define STATIC_FIELD(Type, member) staticField(#member, &Type::member)
#define PROPERTY(Type, getter, setter) field(#getter, &Type::getter, &Type::setter)
#define OP(Type, method) op(#method, &Type::method)
#define VALUE(Enum, name) value(#name, Enum::name)

namespace engine {

namespace detail {
// Reads into a copy and stores it only when the value was good and this is no dry run.
template <class M>
bool readValue(M& target, const nlohmann::json& j, FieldContext& ctx) {
    M value = target;
    if (!FieldCodec<M>::read(j, value, ctx)) return false;
    if (!ctx.checking()) target = std::move(value);
    return true;
}
}  // namespace detail

// clang-format off
template <class T>
template <class M, class C>
    requires(!std::is_function_v<M>)
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, M C::*member) {
    // clang-format on
    static_assert(std::is_base_of_v<C, T>, "the member belongs to another type");
    FieldInfo info;
    info.name = std::move(name);
    info.typeName = FieldCodec<M>::expected();
    info.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
        detail::readValue(static_cast<T&>(c).*member, j, ctx);
    };
    info.write = [member](const Component& c) -> nlohmann::json {
        return FieldCodec<M>::write(static_cast<const T&>(c).*member);
    };
    return field(std::move(info));
}

template <class T>
template <class G, class C, class S, class D>
TypeBuilder<T>& TypeBuilder<T>::field(std::string name, G (C::*getter)() const, void (D::*setter)(S)) {
    using M = std::decay_t<G>;
    static_assert(std::is_same_v<M, std::decay_t<S>>, "getter and setter disagree on the type");
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<D, T>, "the accessors belong to another type");
    FieldInfo info;
    info.name = std::move(name);
    info.typeName = FieldCodec<M>::expected();
    info.read = [getter, setter](Component& c, const nlohmann::json& j, FieldContext& ctx) {
        T& self = static_cast<T&>(c);
        M value = (self.*getter)();
        if (FieldCodec<M>::read(j, value, ctx) && !ctx.checking()) (self.*setter)(value);
    };
    info.write = [getter](const Component& c) -> nlohmann::json {
        return FieldCodec<M>::write((static_cast<const T&>(c).*getter)());
    };
    return field(std::move(info));
}

template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::staticField(std::string name, M* variable) {
    FieldInfo info;
    info.name = std::move(name);
    info.typeName = FieldCodec<M>::expected();
    info.isStatic = true;
    info.read = [variable](Component&, const nlohmann::json& j, FieldContext& ctx) {
        detail::readValue(*variable, j, ctx);
    };
    info.write = [variable](const Component&) -> nlohmann::json { return FieldCodec<M>::write(*variable); };
    return field(std::move(info));
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::within(long long low, long long high) {
    FieldInfo& info = type_.fields.back();
    info.typeName = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    info.read = [read = info.read, low, high, expected = info.typeName](Component& c, const nlohmann::json& j,
                                                                        FieldContext& ctx) {
        const bool fits = j.is_number_integer() &&
                          (j.is_number_unsigned() ? j.get<unsigned long long>() <= 1ull << 62 : true) &&
                          j.get<long long>() >= low && j.get<long long>() <= high;
        if (!fits) {
            ctx.fail(expected, j);
            return;
        }
        read(c, j, ctx);
    };
    return *this;
}

// clang-format off
template <class T>
    requires(std::is_class_v<T> && !std::is_base_of_v<Component, T>)
RecordBuilder<T> describe(std::string name) {
    // clang-format on
    RecordType<T>::name() = std::move(name);
    return {};
}

// clang-format off
template <class E>
    requires std::is_enum_v<E>
EnumBuilder<E> describe(std::string name) {
    // clang-format on
    EnumNames<E>::typeName() = std::move(name);
    return {};
}

}  // namespace engine
