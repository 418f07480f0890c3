/*
 * Finds component types by name, and their fields and operations by linear scan, and fills the
 * table of derivation answers. The registry holds pointers, so a registered description must
 * outlive its use there. Types are filed under the name they had when added.
 */
#include "platform/core/ComponentType.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace engine {

const FieldInfo* ComponentType::findField(std::string_view fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::findOperation(std::string_view operationName) const {
    for (auto& o : operations)
        if (o.name == operationName) return &o;
    return nullptr;
}

bool ComponentType::learnKinship(const ComponentType& base, const Component& instance) const {
    const bool derives = base.isInstance && base.isInstance(instance);
    // Bases without a number all share id 0, so an answer kept there would be mixed up between
    // them.
    if (base.id == 0) return derives;
    // Base id 7 grows an empty table to 8 slots; the others stay kUnknown until asked about.
    if (kinship_.size() <= base.id) kinship_.resize(base.id + 1, kUnknown);
    kinship_[base.id] = derives ? kDerives : kUnrelated;
    return derives;
}

std::uint32_t detail::newComponentTypeId() {
    static std::uint32_t last = 0;
    // Counts from 1, which leaves 0 to mean no number.
    return ++last;
}

namespace {
std::map<std::string, ComponentType*, std::less<>>& registry() {
    // Built on first use, so types can be added during static initialization.
    static std::map<std::string, ComponentType*, std::less<>> types;
    return types;
}
}  // namespace

// A later type of the same name replaces the earlier one.
void ComponentRegistry::add(ComponentType& type) { registry()[type.name] = &type; }

const ComponentType* ComponentRegistry::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() {
    std::vector<const ComponentType*> out;
    for (auto& [name, type] : registry()) out.push_back(type);
    return out;
}

std::string detail::readableTypeName(const std::type_info& info) {
    int status = 0;
    // The demangler returns malloc memory, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : info.name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
