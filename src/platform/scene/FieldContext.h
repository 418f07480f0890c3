#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
struct ComponentType;
class GameObject;
class World;

// What a reference names: an object and the components on it, in order. While a file is only being
// checked its objects do not exist yet: `object` is null and each component is a stand-in of its type.
struct ReferenceTarget {
    std::string name;  // as the reference wrote it
    GameObject* object = nullptr;
    std::vector<Component*> components;
    std::vector<const ComponentType*> types;  // the type of each of `components`
};

// Everything a field codec needs besides the value: how references resolve, where in which file the
// value sits (for messages) and whether values are only being checked (nothing is stored).
class FieldContext {
public:
    using Resolver = std::function<const ReferenceTarget*(std::string_view reference)>;

    // References name objects of the running world: "#id" (an id given in a scene file),
    // "/Root/Child" (inactive objects included) or a bare id.
    explicit FieldContext(World& world);
    // References resolved by the caller (the scene loader); `referenceExpected` says what a good one is.
    FieldContext(std::string file, Resolver resolver, std::string referenceExpected, bool checking);
    FieldContext(const FieldContext&) = delete;
    FieldContext& operator=(const FieldContext&) = delete;

    const std::string& file() const { return file_; }
    // Values are read and judged but never stored, and references are not followed to real objects.
    bool checking() const { return checking_; }

    // ---- where the value is ----
    void setObjectPath(std::string path) { objectPath_ = std::move(path); }
    void setField(std::string qualifiedName) { field_ = std::move(qualifiedName); }
    void setPointer(std::string pointer) { pointer_ = std::move(pointer); }
    // JSON pointer of the value being read, e.g. "/objects/0/components/1/speed".
    const std::string& pointer() const { return pointer_; }

    // Extends the pointer by one step for as long as it lives.
    class Scope {
    public:
        Scope(FieldContext& context, std::string_view step);
        ~Scope() { context_.pointer_.resize(length_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldContext& context_;
        std::size_t length_;
    };
    [[nodiscard]] Scope at(std::string_view key) { return Scope(*this, key); }
    [[nodiscard]] Scope at(std::size_t index) { return Scope(*this, std::to_string(index)); }

    // ---- errors: the first one is kept; these return false so codecs can `return ctx.fail(...)` ----
    bool fail(std::string_view expected, const nlohmann::json& found);
    bool failWith(std::string_view message);
    // "<problem>: expected <expected>, found key "<key>"": a key that has no meaning where it is.
    bool failUnknownKey(std::string_view problem, std::string_view expected, std::string_view key);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void clearError() { error_.clear(); }

    // ---- references ----
    // Reads {"ref": "<id>"}, or null for no target (target set to nullptr).
    bool resolve(const nlohmann::json& value, const ReferenceTarget*& target, std::string_view expected);
    bool failWrongKind(std::string_view wantedType, const ReferenceTarget& target);
    // How a reference to the object is written: its scene-file id if it has one, else its path; null for none.
    static nlohmann::json referenceTo(const GameObject* object);

    // A short description of a JSON value for messages: text "abc", the number 3, an array [1, 2]...
    static std::string describe(const nlohmann::json& value);
    // A JSON pointer step with '~' and '/' escaped.
    static std::string escapePointer(std::string_view step);

private:
    std::string file_;
    Resolver resolver_;
    std::string referenceExpected_;
    bool checking_ = false;
    std::string objectPath_;
    std::string field_;
    std::string pointer_;
    std::string error_;
    ReferenceTarget scratch_;  // the target last looked up in the world
};

}  // namespace engine
