#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Value.h"

namespace engine {

class Component;
class Collider;
struct Collision;
class FieldContext;

// A callable operation of a component type: scene bindings, scripts and messages reach it by name.
struct OperationInfo {
    std::string name;
    int arity = 0;
    // Returns an empty string on success, otherwise what was wrong with the arguments.
    std::function<std::string(Component&, std::span<const Value>)> invoke;
    // What invoke would say about these arguments, without calling anything (scene files check bindings).
    std::function<std::string(std::span<const Value>)> check;
};

// A described field: how scene files read it, how tools write and inspect it.
struct FieldInfo {
    std::string name;
    std::string typeName;
    bool isStatic = false;
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
};

// Everything the engine knows about one component type: its name, how to make and copy one,
// which callbacks it implements, its fields and its operations.
struct ComponentType {
    std::string name;
    const std::type_info* cppType = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    bool (*isInstance)(const Component&) = nullptr;

    void (*awake)(Component&) = nullptr;
    void (*onEnable)(Component&) = nullptr;
    void (*start)(Component&) = nullptr;
    void (*update)(Component&) = nullptr;
    void (*fixedUpdate)(Component&) = nullptr;
    void (*lateUpdate)(Component&) = nullptr;
    void (*onGui)(Component&) = nullptr;
    void (*onDisable)(Component&) = nullptr;
    void (*onDestroy)(Component&) = nullptr;
    void (*onFocusChanged)(Component&, bool) = nullptr;
    void (*onQuit)(Component&) = nullptr;
    void (*onTriggerEnter)(Component&, Collider&) = nullptr;
    void (*onTriggerStay)(Component&, Collider&) = nullptr;
    void (*onTriggerExit)(Component&, Collider&) = nullptr;
    void (*onCollisionEnter)(Component&, const Collision&) = nullptr;
    void (*onCollisionStay)(Component&, const Collision&) = nullptr;
    void (*onCollisionExit)(Component&, const Collision&) = nullptr;

    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    // Bit k set when the type has the k-th of onTriggerEnter, onTriggerStay, onTriggerExit, onCollisionEnter,
    // onCollisionStay and onCollisionExit.
    std::uint8_t contactCallbacks() const {
        const bool has[] = {onTriggerEnter != nullptr,   onTriggerStay != nullptr,   onTriggerExit != nullptr,
                            onCollisionEnter != nullptr, onCollisionStay != nullptr, onCollisionExit != nullptr};
        std::uint8_t bits = 0;
        for (int k = 0; k < 6; ++k) bits |= static_cast<std::uint8_t>(has[k] << k);
        return bits;
    }

    const FieldInfo* findField(std::string_view fieldName) const;
    const OperationInfo* findOperation(std::string_view operationName) const;

    // The engine's own number for the type, given when its description is first made (0: none given).
    std::uint32_t id = 0;
    // Whether a component of this type is also a `base` (the same type or one it derives from); instance is a
    // component of this type. The answer for each base is found once, through base.isInstance, and kept: look-ups
    // by type then cost a read instead of a run-time type check.
    bool derivesFrom(const ComponentType& base, const Component& instance) const {
        if (&base == this || (base.id != 0 && base.id == id)) return true;
        if (base.id != 0 && base.id < kinship_.size() && kinship_[base.id] != kUnknown)
            return kinship_[base.id] == kDerives;
        return learnKinship(base, instance);
    }

private:
    enum : std::uint8_t { kUnknown = 0, kDerives = 1, kUnrelated = 2 };
    bool learnKinship(const ComponentType& base, const Component& instance) const;
    mutable std::vector<std::uint8_t> kinship_;  // by the base's id
};

// Component types known by name (scene files, scripts, inspection).
class ComponentRegistry {
public:
    static void add(ComponentType& type);
    static const ComponentType* find(std::string_view name);
    static std::vector<const ComponentType*> all();
};

// Reads an enumeration's value from its name; the scene module fills it in for each enumeration it names,
// so calls take names as scene files do. Empty: the enumeration takes numbers only.
// clang-format off
template <class E>
    requires std::is_enum_v<E>
struct EnumFromName {
    // clang-format on
    static inline bool (*read)(std::string_view name, E& out) = nullptr;
};

namespace detail {

std::string readableTypeName(const std::type_info& info);
std::uint32_t newComponentTypeId();

// Converts the loose arguments to the operation's parameter types; returns what was wrong, or "".
template <class... A>
std::string convertArguments(std::span<const Value> args, std::tuple<std::decay_t<A>...>& values) {
    constexpr std::size_t count = sizeof...(A);
    if (args.size() < count)
        return "expected " + std::to_string(count) + " argument(s), got " + std::to_string(args.size());
    std::string error;
    auto convertAll = [&]<std::size_t... I>(std::index_sequence<I...>) {
        [[maybe_unused]] auto convertOne = [&](auto& out, std::size_t index) {
            using Out = std::decay_t<decltype(out)>;
            if (!error.empty()) return;
            bool ok;
            if constexpr (std::is_enum_v<Out>) {
                int raw = 0;
                const auto* name = std::get_if<std::string>(&args[index]);
                if (name && EnumFromName<Out>::read) {
                    ok = EnumFromName<Out>::read(*name, out);
                } else {
                    ok = convertValue<int>(args[index], raw);
                    out = static_cast<Out>(raw);
                }
            } else {
                ok = convertValue<Out>(args[index], out);
            }
            if (!ok) error = "argument " + std::to_string(index + 1) + ": unexpected " + describeValue(args[index]);
        };
        (convertOne(std::get<I>(values), I), ...);
    };
    convertAll(std::index_sequence_for<A...>{});
    return error;
}

template <class T, class... A>
std::string invokeBound(T& target, void (T::*method)(A...), std::span<const Value> args) {
    std::tuple<std::decay_t<A>...> values;
    std::string error = convertArguments<A...>(args, values);
    if (!error.empty()) return error;
    std::apply([&](auto&... unpacked) { (target.*method)(unpacked...); }, values);
    return {};
}

}  // namespace detail

template <class T>
ComponentType& componentType();

// Builds the description of component type T next to its class:
//   describe<Door>("Door").op("Open", &Door::Open);
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class... A>
    TypeBuilder& op(std::string name, void (T::*method)(A...)) {
        auto& ops = type_.operations;
        std::erase_if(ops, [&](const OperationInfo& o) { return o.name == name; });
        ops.push_back(OperationInfo{name, int(sizeof...(A)),
                                    [method](Component& c, std::span<const Value> args) {
                                        return detail::invokeBound(static_cast<T&>(c), method, args);
                                    },
                                    [](std::span<const Value> args) {
                                        std::tuple<std::decay_t<A>...> values;
                                        return detail::convertArguments<A...>(args, values);
                                    }});
        return *this;
    }

    // Described fields: a member, a static (readable through any object carrying the component), or a
    // getter/setter pair. Defined in platform/scene/Describe.h with the field codecs; include it to use them.
    // clang-format off
    template <class M, class C>
        requires(!std::is_function_v<M>)
    TypeBuilder& field(std::string name, M C::*member);
    // clang-format on
    template <class G, class C, class S, class D>
    TypeBuilder& field(std::string name, G (C::*getter)() const, void (D::*setter)(S));
    template <class M>
    TypeBuilder& staticField(std::string name, M* variable);
    // The field described last takes only whole numbers from low to high (an axis, an index).
    TypeBuilder& within(long long low, long long high);

    TypeBuilder& field(FieldInfo info) {
        std::erase_if(type_.fields, [&](const FieldInfo& f) { return f.name == info.name; });
        type_.fields.push_back(std::move(info));
        return *this;
    }

    ComponentType& type() { return type_; }

private:
    ComponentType& type_;
};

// Component types; plain records and enumerations are described through platform/scene/Describe.h.
// clang-format off
template <class T>
    requires std::is_base_of_v<Component, T>
TypeBuilder<T> describe(std::string name) {
    // clang-format on
    ComponentType& type = componentType<T>();
    type.name = std::move(name);
    ComponentRegistry::add(type);
    return TypeBuilder<T>(type);
}

}  // namespace engine
