#pragma once
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/scene/EngineFieldCodecs.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/RecordType.h"

namespace engine {

// Describes a plain record type field by field.
template <class T>
class RecordBuilder {
public:
    // clang-format off
    template <class M, class C>
        requires(!std::is_function_v<M>)
    RecordBuilder& field(std::string name, M C::*member) {
        // clang-format on
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another type");
        auto& fields = RecordType<T>::fields();
        std::erase_if(fields, [&](const RecordField<T>& f) { return f.name == name; });
        fields.push_back(RecordField<T>{
            std::move(name), FieldCodec<M>::expected(),
            // The record read is itself a copy, so its fields are stored even on a dry run.
            [member](T& record, const nlohmann::json& j, FieldContext& ctx) {
                return FieldCodec<M>::read(j, record.*member, ctx);
            },
            [member](const T& record) -> nlohmann::json { return FieldCodec<M>::write(record.*member); }});
        return *this;
    }
};

}  // namespace engine
