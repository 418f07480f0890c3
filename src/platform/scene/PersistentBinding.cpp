/*
 * Turns the JSON form of an event binding into a ready call, and later makes that call. Reading
 * checks shape, target, operation and arguments in that order, reports a problem through the
 * FieldContext and returns false; a "GameObject" call branches off to readActivation once its
 * target is resolved. Calling relies on what reading has proved, but looks the object and its
 * component up afresh, as either may be gone by then. A null type_ marks the activation case in
 * both halves.
 */
#include "platform/scene/PersistentBinding.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/FieldCodec.h"

namespace engine {

using nlohmann::json;

namespace {

// The JSON type picks the alternative stored, so the way a number is written matters: 3 is read as
// an int, 3.0 as a float. An array can only be a Vec3 and an object only a reference. When the
// value is refused, out keeps what it held.
bool readArgument(const json& j, Value& out, FieldContext& ctx) {
    switch (j.type()) {
        case json::value_t::null:
            out = std::monostate{};
            return true;
        case json::value_t::boolean:
            out = j.get<bool>();
            return true;
        case json::value_t::string:
            out = j.get<std::string>();
            return true;
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: {
            int value = 0;
            if (!FieldCodec<int>::read(j, value, ctx)) return false;
            out = value;
            return true;
        }
        case json::value_t::number_float: {
            float value = 0;
            if (!FieldCodec<float>::read(j, value, ctx)) return false;
            out = value;
            return true;
        }
        case json::value_t::array: {
            Vec3 value{0.f};
            if (!FieldCodec<Vec3>::read(j, value, ctx)) return false;
            out = value;
            return true;
        }
        case json::value_t::object: {
            Handle<GameObject> value;
            if (!FieldCodec<Handle<GameObject>>::read(j, value, ctx)) return false;
            out = value;
            return true;
        }
        default:
            return ctx.fail("an argument: true or false, a number, text, [x, y, z], a reference or null", j);
    }
}

}  // namespace

bool PersistentBinding::readActivation(const json& value, PersistentBinding& out, const ReferenceTarget& target,
                                       FieldContext& ctx) {
    auto step = ctx.at("args");
    auto args = value.find("args");
    // The tests run left to right, so [0] is reached only on an array of exactly one element.
    // [true] passes; a missing list, [], [1] and [true, false] are refused.
    if (args == value.end() || !args->is_array() || args->size() != 1 || !(*args)[0].is_boolean())
        return ctx.fail(std::string("one argument, true or false, for ") + objectType + "." + setActive,
                        args == value.end() ? json() : *args);
    // call() takes a null type_ to mean activation and then reads args_.front() as a bool, so the
    // two must be set together.
    out.type_ = nullptr;
    out.args_ = {Value((*args)[0].get<bool>())};
    out.target_ = Handle<GameObject>(target.object);
    return true;
}

std::string PersistentBinding::expected() {
    return "a binding {\"target\": {\"ref\": \"<id>\"}, \"call\": \"<Component>.<operation>\", \"args\": [...]}";
}

bool PersistentBinding::read(const json& value, PersistentBinding& out, FieldContext& ctx) {
    if (!value.is_object()) return ctx.fail(expected(), value);
    // Unknown keys are refused before missing ones, so a misspelt "cal" is named itself instead of
    // being reported as an incomplete binding.
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it.key() != "target" && it.key() != "call" && it.key() != "args") {
            auto step = ctx.at(it.key());
            return ctx.failUnknownKey("unknown key", "one of target, call, args", it.key());
        }
    auto target = value.find("target");
    auto call = value.find("call");
    if (target == value.end() || call == value.end()) return ctx.fail(expected(), value);

    const ReferenceTarget* reached = nullptr;
    std::string typeName;
    {
        auto step = ctx.at("target");
        if (!ctx.resolve(*target, reached, "a reference {\"ref\": \"<id>\"}")) return false;
        // resolve accepts a JSON null as "no target", but a binding needs one.
        if (!reached) return ctx.fail("a reference {\"ref\": \"<id>\"}", *target);
    }
    {
        auto step = ctx.at("call");
        std::string text = call->is_string() ? call->get<std::string>() : "";
        auto dot = text.find('.');
        // The split is at the first dot: "Door.Open" gives "Door" and "Open". A value that is not
        // text became "" above, so it fails here along with "Door", ".Open" and "Door.".
        if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
            return ctx.fail("\"<Component>.<operation>\"", *call);
        typeName = text.substr(0, dot);
        out.operation_ = text.substr(dot + 1);
        if (typeName == objectType && out.operation_ != setActive)
            return ctx.failWith(std::string("expected an operation of ") + objectType + " (" + setActive +
                                "), found \"" + out.operation_ + "\"");
    }
    if (typeName == objectType) return readActivation(value, out, *reached, ctx);
    {
        auto step = ctx.at("call");
        out.type_ = ComponentRegistry::find(typeName);
        if (!out.type_)
            return ctx.failWith("unknown component type: expected a registered component type, found \"" + typeName +
                                "\"");
        if (!out.type_->findOperation(out.operation_)) {
            std::string names;
            for (const OperationInfo& op : out.type_->operations) names += (names.empty() ? "" : ", ") + op.name;
            return ctx.failWith("expected an operation of " + typeName + " (" + (names.empty() ? "none" : names) +
                                "), found \"" + out.operation_ + "\"");
        }
        bool carried = false;
        for (Component* c : reached->components) carried = carried || out.type_->isInstance(*c);
        if (!carried) return ctx.failWrongKind(typeName, *reached);
    }

    out.args_.clear();
    auto args = value.find("args");
    // Opened outside the if and kept to the end, so the messages about count and content point at
    // args even when the key is absent, which counts as an empty list.
    auto step = ctx.at("args");
    if (args != value.end()) {
        if (!args->is_array()) return ctx.fail("a list of arguments [...]", *args);
        for (std::size_t i = 0; i < args->size(); ++i) {
            auto item = ctx.at(i);
            Value argument;
            if (!readArgument((*args)[i], argument, ctx)) return false;
            out.args_.push_back(std::move(argument));
        }
    }
    const OperationInfo& operation = *out.type_->findOperation(out.operation_);
    if (int(out.args_.size()) != operation.arity)
        return ctx.failWith("expected " + std::to_string(operation.arity) + " argument(s) for " + out.type_->name +
                            "." + out.operation_ + ", found " + std::to_string(out.args_.size()));
    // Runs after the count test, so a check is handed as many arguments as the operation takes; an
    // empty string means they are accepted.
    if (operation.check)
        if (std::string problem = operation.check(out.args_); !problem.empty())
            return ctx.failWith(out.type_->name + "." + out.operation_ + ": " + problem);
    // The other members were filled along the way, so out is complete only when this function
    // returns true.
    out.target_ = Handle<GameObject>(reached->object);
    return true;
}

void PersistentBinding::call() const {
    std::string what = (type_ ? type_->name : std::string(objectType)) + "." + operation_;
    GameObject* target = target_.get();
    if (!target) {
        Log::warning("A bound " + what + " was not called: its object is gone");
        return;
    }
    if (!type_) {
        target->setActive(std::get<bool>(args_.front()));
        return;
    }
    Component* component = target->getComponent(*type_);
    if (!component) {
        Log::warning("A bound " + what + " was not called: " + target->path() + " has no " + type_->name);
        return;
    }
    // read() has already found this operation on type_ and matched the argument count, so the
    // lookup is used without a null test.
    if (std::string problem = type_->findOperation(operation_)->invoke(*component, args_); !problem.empty())
        Log::error("A bound " + what + " on " + target->path() + " failed: " + problem);
}

}  // namespace engine
