#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The names of an enumeration's values, as scene files and scripts write them. Registered once with
// engine::describe<E>("E").VALUE(E, name)... (platform/scene/Describe.h).
// clang-format off
template <class E>
    requires std::is_enum_v<E>
class EnumNames {
    // clang-format on
public:
    static std::string& typeName() {
        static std::string name;
        return name;
    }
    static std::vector<std::pair<std::string, E>>& values() {
        static std::vector<std::pair<std::string, E>> table;
        return table;
    }
    static const E* find(std::string_view name) {
        for (auto& [n, v] : values())
            if (n == name) return &v;
        return nullptr;
    }
    static const std::string* nameOf(E value) {
        for (auto& [n, v] : values())
            if (v == value) return &n;
        return nullptr;
    }
};

}  // namespace engine
