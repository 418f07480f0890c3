/*
 * Turns a checked plan into live objects, and holds the field-reading pass that checking and
 * building share. build() creates the objects, then their components, then calls readFields() to
 * fill them in, and activates them last. The passes are linked by position: objects[i], targets[i]
 * and made[i] stand for the same object. A failure at any point removes the roots made so far and
 * passes the exception on.
 */
#include "platform/scene/ScenePlan.h"

#include <functional>

#include "platform/core/World.h"
#include "platform/scene/FieldAccess.h"
#include "platform/scene/SceneObjectIndex.h"

namespace engine {

// Needs targets to run parallel to objects, with one component per entry in the same order,
// because both are indexed together. Stops at the first failure and leaves its message in error.
bool ScenePlan::readFields(std::vector<ReferenceTarget>& targets, bool checking, std::string& error) const {
    FieldContext::Resolver resolve = [&](std::string_view reference) -> const ReferenceTarget* {
        auto it = ids.find(std::string(reference));
        return it == ids.end() ? nullptr : &targets[std::size_t(it->second)];
    };
    // One context per source file, indexed by ObjectEntry::file, so that a message names the file
    // the object came from.
    std::vector<std::unique_ptr<FieldContext>> contexts;
    for (const SceneFile& file : sources->files())
        contexts.push_back(std::make_unique<FieldContext>(
            file.displayName, resolve, "the id of an object in this file or the files it includes", checking));

    for (std::size_t i = 0; i < objects.size(); ++i) {
        const ObjectEntry& object = objects[i];
        FieldContext& ctx = *contexts[std::size_t(object.file)];
        ctx.setObjectPath(object.path);
        for (std::size_t k = 0; k < object.components.size(); ++k) {
            const ComponentEntry& entry = object.components[k];
            engine::Component& component = *targets[i].components[k];
            for (auto it = entry.entry->begin(); it != entry.entry->end(); ++it) {
                const std::string& key = it.key();
                // "type" chose the component and is not one of its fields.
                if (key == "type") continue;
                // The key is escaped because a "/" inside it would otherwise read as another level
                // of the JSON pointer.
                ctx.setPointer(entry.pointer + "/" + FieldContext::escapePointer(key));
                ctx.setField(entry.type->name + "." + key);
                if (const FieldInfo* field = FieldAccess::find(*entry.type, key)) {
                    field->read(component, *it, ctx);
                } else {
                    ctx.setField("");
                    ctx.failUnknownKey(
                        "unknown field",
                        "a field of " + entry.type->name + " (" + FieldAccess::fieldList(*entry.type) + ")", key);
                }
                if (ctx.failed()) return error = ctx.error(), false;
            }
        }
    }
    return true;
}

// Each call makes a fresh set of objects and leaves the plan unchanged.
void ScenePlan::build(World& world) const {
    auto& index = world.service<SceneObjectIndex>();
    std::vector<GameObject*> made;
    made.reserve(objects.size());
    // Handles instead of pointers, so the cleanup below can tell a root that no longer exists.
    std::vector<Handle<GameObject>> roots;
    try {
        for (const ObjectEntry& entry : objects) {
            GameObject& object = world.createObject(entry.name, !entry.isTemplate);
            if (entry.parent < 0) {
                // Held inactive until every field is set, so no callback sees a half-made object.
                object.setActive(false);
                roots.emplace_back(&object);
                if (entry.isTemplate) index.addTemplate(object);
            } else {
                // Parents come before their children in objects, so made[parent] is already filled
                // in.
                object.transform().setParent(&made[std::size_t(entry.parent)]->transform(), false);
            }
            object.setTag(entry.tag);
            object.setLayer(entry.layer);
            object.transform().setLocalPosition(entry.position);
            object.transform().setLocalRotation(entry.rotation);
            object.transform().setLocalScale(entry.scale);
            if (!entry.id.empty()) index.add(entry.id, object);
            made.push_back(&object);
        }
        // All components are added before any field is read, so a field may refer to an object or
        // component that comes later in the file.
        std::vector<ReferenceTarget> targets(objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            targets[i].name = objects[i].id;
            targets[i].object = made[i];
            for (const ComponentEntry& entry : objects[i].components) {
                targets[i].components.push_back(&made[i]->addComponent(entry.type->create(), *entry.type));
                targets[i].types.push_back(entry.type);
            }
        }
        std::string error;
        if (!readFields(targets, false, error)) throw SceneError(error);
        // Children get their own active flag while their roots are still inactive; the roots
        // follow in a second pass. Activating a root earlier would expose a tree whose children do
        // not have their final state yet.
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i].parent >= 0) made[i]->setActive(objects[i].active);
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (objects[i].parent < 0) made[i]->setActive(objects[i].active);
    } catch (...) {
        for (auto& root : roots)
            if (GameObject* object = root.get()) world.destroyImmediate(*object);
        throw;
    }
}

}  // namespace engine
