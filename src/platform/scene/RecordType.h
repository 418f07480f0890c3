#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/ComponentType.h"

namespace engine {

class FieldContext;

template <class T>
struct RecordField {
    std::string name;
    std::string typeName;
    std::function<bool(T&, const nlohmann::json&, FieldContext&)> read;
    std::function<nlohmann::json(const T&)> write;
};

// The description of a plain record type (a struct of values held in a component field, such as one
// mission's data): its name and fields, registered once with engine::describe<T>("T").field(...).
template <class T>
class RecordType {
public:
    static std::string& name() {
        static std::string typeName = detail::readableTypeName(typeid(T));
        return typeName;
    }
    static std::vector<RecordField<T>>& fields() {
        static std::vector<RecordField<T>> list;
        return list;
    }
    static const RecordField<T>* find(std::string_view fieldName) {
        for (auto& f : fields())
            if (f.name == fieldName) return &f;
        return nullptr;
    }
    static std::string fieldList() {
        std::string names;
        for (auto& f : fields()) names += (names.empty() ? "" : ", ") + f.name;
        return names.empty() ? "none described" : names;
    }
};

}  // namespace engine
