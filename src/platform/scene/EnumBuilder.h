/*
 * Fills the static name table of one enumeration and installs its name reader, so every builder
 * for the same enumeration adds to one shared table.
 */
#pragma once
#include <string>

#include "platform/core/ComponentType.h"
#include "platform/scene/EnumNames.h"

namespace engine {

// Names the values of an enumeration.
template <class E>
class EnumBuilder {
public:
    EnumBuilder() {
        EnumFromName<E>::read = [](std::string_view name, E& out) {
            const E* found = EnumNames<E>::find(name);
            if (found) out = *found;
            return found != nullptr;
        };
    }

    EnumBuilder& value(std::string name, E v) {
        auto& values = EnumNames<E>::values();
        // Registering a name again replaces its entry; two names may share a value.
        std::erase_if(values, [&](auto& entry) { return entry.first == name; });
        values.emplace_back(std::move(name), v);
        return *this;
    }
};

}  // namespace engine
