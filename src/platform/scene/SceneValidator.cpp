#include "platform/scene/SceneValidator.h"

#include <filesystem>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/scene/FieldCodec.h"

namespace engine {

using nlohmann::json;

namespace {

// One stand-in per component type, for telling what a reference reaches before anything exists.
// Kept for the whole run and never destroyed: a stand-in belongs to no object.
engine::Component* standInOf(const ComponentType& type) {
    static std::unordered_map<const ComponentType*, engine::Component*> made;
    // The map slot starts as null the first time a type is seen and is filled through the
    // reference. Later objects and later plans with the same type share that one component.
    engine::Component*& standIn = made[&type];
    if (!standIn) standIn = type.create().release();
    return standIn;
}

// Walks the object trees depth first. A single walker serves all files of a plan, so idPlaces_
// catches an id repeated across files as well as within one.
class Walker {
public:
    explicit Walker(ScenePlan& plan) : plan_(plan) {}

    bool walk(const json& value, int file, const std::string& pointer, int parent, const std::string& parentPath,
              bool isTemplate, std::string& error);

private:
    bool readComponents(const json& list, ScenePlan::ObjectEntry& entry, FieldContext& ctx);
    bool claimId(const json& value, ScenePlan::ObjectEntry& entry, FieldContext& ctx);

    ScenePlan& plan_;
    std::unordered_map<std::string, std::string> idPlaces_;  // where each id was first given
};

// Checks one object, appends it to the plan, then recurses into its children. Parent is the index
// of the parent's entry, or -1 for a root; isTemplate passes down unchanged to the whole subtree.
bool Walker::walk(const json& value, int file, const std::string& pointer, int parent, const std::string& parentPath,
                  bool isTemplate, std::string& error) {
    const SceneFile& source = plan_.sources->files()[std::size_t(file)];
    FieldContext ctx(source.displayName, nullptr, "", true);
    ctx.setObjectPath(parentPath);
    ctx.setPointer(pointer);
    // Copies the context's message out and yields false, so a failing branch can report and return
    // in one expression.
    auto failed = [&] { return error = ctx.error(), false; };
    if (!value.is_object()) return ctx.fail("an object {\"name\": ..., \"components\": [...]}", value), failed();

    ScenePlan::ObjectEntry entry;
    entry.file = file;
    entry.parent = parent;
    entry.isTemplate = isTemplate;
    entry.pointer = pointer;
    // The name is read ahead of the other keys because it completes the object path that their
    // error messages carry.
    auto name = value.find("name");
    auto id = value.find("id");
    if (name != value.end()) {
        auto step = ctx.at("name");
        if (!FieldCodec<std::string>::read(*name, entry.name, ctx)) return failed();
    } else {
        // Without a name, an object with the id "shop" is called "shop"; without a text id either,
        // it is called "GameObject". The id itself is checked later, in the loop.
        entry.name = id != value.end() && id->is_string() ? id->get<std::string>() : "GameObject";
    }
    entry.path = parentPath + "/" + entry.name;
    ctx.setObjectPath(entry.path);

    const json* children = nullptr;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        auto step = ctx.at(key);
        bool ok = true;
        // Already read above; the empty branch keeps the key from being reported as unknown.
        if (key == "name") {
        } else if (key == "id") {
            ok = claimId(*it, entry, ctx);
        } else if (key == "tag") {
            ok = FieldCodec<std::string>::read(*it, entry.tag, ctx);
        } else if (key == "active") {
            ok = FieldCodec<bool>::read(*it, entry.active, ctx);
        } else if (key == "position") {
            ok = FieldCodec<Vec3>::read(*it, entry.position, ctx);
        } else if (key == "rotation") {
            ok = FieldCodec<Quat>::read(*it, entry.rotation, ctx);
        } else if (key == "scale") {
            ok = FieldCodec<Vec3>::read(*it, entry.scale, ctx);
        } else if (key == "layer") {
            ok = FieldCodec<int>::read(*it, entry.layer, ctx) &&
                 (entry.layer >= 0 && entry.layer < 32 ? true : ctx.fail("a layer from 0 to 31", *it));
        } else if (key == "children") {
            ok = it->is_array() ? true : ctx.fail("a list of objects [...]", *it);
            // Children are only remembered here. Walking them now would append them before this
            // object, which has no index yet for them to use as parent.
            children = &*it;
        } else if (key == "components") {
            ok = readComponents(*it, entry, ctx);
        } else {
            ok = ctx.failUnknownKey(
                "unknown key", "one of id, name, tag, active, position, rotation, scale, layer, children, components",
                key);
        }
        if (!ok) return failed();
    }

    // The index is taken before the push, so it is the position this entry is about to get.
    int index = int(plan_.objects.size());
    if (!entry.id.empty()) plan_.ids[entry.id] = index;
    // Copied because entry is moved away on the next line, and a reference into plan_.objects
    // would not survive the growth caused by the recursion.
    std::string path = entry.path;
    plan_.objects.push_back(std::move(entry));
    // The pointer grows with the depth: the third child of "/objects/0" is walked as
    // "/objects/0/children/2".
    for (std::size_t i = 0; children && i < children->size(); ++i)
        if (!walk((*children)[i], file, pointer + "/children/" + std::to_string(i), index, path, isTemplate, error))
            return false;
    return true;
}

// Records where the id was first given, so a duplicate can be reported with both places. Relies on
// entry.path being set already.
bool Walker::claimId(const json& value, ScenePlan::ObjectEntry& entry, FieldContext& ctx) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        return ctx.fail("an id (text, unique in this file and the files it includes)", value);
    const std::string& id = value.get_ref<const std::string&>();
    std::string here = "\"" + entry.path + "\" in " + ctx.file() + " at " + ctx.pointer();
    // For an id already present, emplace leaves the stored place alone and returns it in first.
    auto [first, isNew] = idPlaces_.emplace(id, here);
    if (!isNew)
        return ctx.failWith("duplicate id: expected an id used once in this file and the files it includes, found \"" +
                            id + "\", already the id of " + first->second);
    entry.id = id;
    return true;
}

// Resolves each component's type and stores a pointer to its JSON; the fields themselves are left
// to ScenePlan::readFields.
bool Walker::readComponents(const json& list, ScenePlan::ObjectEntry& entry, FieldContext& ctx) {
    if (!list.is_array()) return ctx.fail("a list of components [{\"type\": ...}, ...]", list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto item = ctx.at(i);
        const json& component = list[i];
        // A value that is not an object gets end() as well, so the test below covers both a wrong
        // kind of value and a missing "type".
        auto type = component.is_object() ? component.find("type") : component.end();
        if (type == component.end() || !type->is_string())
            return ctx.fail("a component {\"type\": \"<ComponentType>\", \"<field>\": value, ...}", component);
        auto typeStep = ctx.at("type");
        const std::string& typeName = type->get_ref<const std::string&>();
        const ComponentType* described = ComponentRegistry::find(typeName);
        if (!described)
            return ctx.failWith("unknown component type: expected a registered component type, found \"" + typeName +
                                "\"");
        // A type may be registered without a factory; letting it through would make standInOf and
        // ScenePlan::build call an empty create.
        if (!described->create)
            return ctx.failWith("expected a component type a scene file can make, found \"" + typeName +
                                "\", which has no default constructor");
        // The entry points into the document instead of copying it, which holds because the plan
        // shares ownership of the file set. The second component of "/objects/0" gets the pointer
        // "/objects/0/components/1".
        entry.components.push_back({described, &component, entry.pointer + "/components/" + std::to_string(i)});
    }
    return true;
}

}  // namespace

// Needs a set with at least one file: the first is the scene itself and supplies the name and
// build index. The other files add only objects and templates.
std::optional<ScenePlan> SceneValidator::plan(std::shared_ptr<const SceneFileSet> files, std::string& error) {
    ScenePlan plan;
    plan.sources = std::move(files);
    const SceneFile& scene = plan.sources->files().front();
    // Without a "name" key, a file shown as "scenes/town.json" gives the scene name "town".
    plan.name = scene.document.value("name", std::filesystem::path(scene.displayName).stem().string());
    plan.buildIndex = scene.document.value("buildIndex", -1);

    Walker walker(plan);
    for (std::size_t f = 0; f < plan.sources->files().size(); ++f) {
        const json& doc = plan.sources->files()[f].document;
        // Both sections are optional and take the same walk; the first letter of the section name
        // decides whether the roots become templates.
        for (const char* section : {"objects", "templates"}) {
            auto list = doc.find(section);
            if (list == doc.end()) continue;
            for (std::size_t i = 0; i < list->size(); ++i)
                if (!walker.walk((*list)[i], int(f), std::string("/") + section + "/" + std::to_string(i), -1, "",
                                 section[0] == 't', error))
                    return std::nullopt;
        }
    }

    std::vector<ReferenceTarget> targets(plan.objects.size());
    for (std::size_t i = 0; i < plan.objects.size(); ++i) {
        targets[i].name = plan.objects[i].id;
        for (const auto& component : plan.objects[i].components) {
            targets[i].components.push_back(standInOf(*component.type));
            targets[i].types.push_back(component.type);
        }
    }
    if (!plan.readFields(targets, true, error)) return std::nullopt;
    return plan;
}

}  // namespace engine
