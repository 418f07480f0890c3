/*
 * Picks the point the map centres on by trying one source after another and stopping at the first
 * that answers. Candidate cameras are gathered in order of preference, and their objects are
 * searched for a reference to a shown target. When none resolves, the preferred camera's position
 * and direction give a point, which a nearby player or car may replace; with no camera at all, the
 * tags decide. Nothing is kept between calls, so the answer can change from one frame to the next.
 */
#include "app/window/FollowTarget.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/FieldAccess.h"
#include "platform/scene/SceneObjectIndex.h"

namespace citygame {

namespace {

// The on-foot rig first: while the player drives, the character it follows is hidden or rides in the car.
constexpr const char* kCameraTypes[] = {"PlayerCamera", "VehicleCamera"};

bool shown(const engine::Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

// The shown, enabled components of a type, the one on an object tagged "MainCamera" first.
std::vector<engine::Component*> shownOfType(engine::World& world, const char* typeName) {
    std::vector<engine::Component*> found;
    const engine::ComponentType* type = engine::ComponentRegistry::find(typeName);
    if (!type) return found;
    for (const auto& object : world.objects()) {
        if (object->destroyed() || !object->inWorld() || !object->activeInHierarchy()) continue;
        engine::Component* c = object->getComponent(*type);
        if (!c || !shown(*c)) continue;
        // A tagged camera jumps the queue while the others keep the world's order; of two tagged
        // ones, the later found ends up first.
        if (object->compareTag("MainCamera")) found.insert(found.begin(), c);
        else found.push_back(c);
    }
    return found;
}

// Searches the camera's whole object, since the "target" field may sit on a component beside the
// camera. A component whose reference is empty, unknown or hidden is passed over and the next one
// is tried.
engine::GameObject* followedBy(engine::World& world, const engine::GameObject& camera) {
    for (const auto& c : camera.components()) {
        if (!c->enabled()) continue;
        auto value = engine::FieldAccess::getField(*c, "target");
        if (!value) continue;
        std::string reference;
        // A reference is either an object such as {"ref": "X"} or the bare string "X"; other JSON
        // leaves it empty.
        if (value->is_object() && value->contains("ref") && (*value)["ref"].is_string())
            reference = (*value)["ref"].get<std::string>();
        else if (value->is_string()) reference = value->get<std::string>();
        if (reference.empty()) continue;
        engine::GameObject* target = engine::SceneObjectIndex::lookup(world, reference);
        if (target && target->activeInHierarchy()) return target;
    }
    return nullptr;
}

// The player's character or car nearest to a point the camera looks at, if it is close.
engine::GameObject* playerNear(engine::World& world, engine::Vec3 point) {
    engine::GameObject* best = nullptr;
    // The limit is squared to match the distances below: 3 m along x and 4 m along z give 25, well
    // under 625. Height is left out, and on a tie "Player" beats "Vehicle" because it is searched
    // first.
    float bestDistance = 25.f * 25.f;
    for (const char* tag : {"Player", "Vehicle"})
        for (engine::GameObject* object : world.findAllWithTag(tag)) {
            if (!object->activeInHierarchy() || !object->inWorld()) continue;
            engine::Vec3 d = object->transform().position() - point;
            float distance = d.x * d.x + d.z * d.z;
            if (distance < bestDistance) best = object, bestDistance = distance;
        }
    return best;
}

}  // namespace

FollowTarget::Result FollowTarget::find(engine::World& world) {
    Result result;
    engine::Component* camera = engine::Camera::main();
    // What the main camera, or else a shown camera rig, says it follows.
    std::vector<engine::Component*> candidates;
    if (camera) candidates.push_back(camera);
    for (const char* rig : kCameraTypes)
        for (engine::Component* c : shownOfType(world, rig)) candidates.push_back(c);
    for (engine::Component* c : candidates)
        if (engine::GameObject* target = followedBy(world, c->gameObject())) {
            result.object = target;
            result.focus = target->transform().position();
            result.how = c->type().name + " on " + c->gameObject().path() + " follows " + target->path();
            return result;
        }
    if (!camera && !candidates.empty()) camera = candidates.front();
    if (camera) {
        // Where the camera looks at the ground, or where it stands; the player's character or car there wins.
        const engine::GameObject& rig = camera->gameObject();
        const engine::Vec3 eye = rig.transform().position();
        const engine::Vec3 forward = rig.transform().forward();
        // The ray meets y = 0 after eye.y / -forward.y units: from height 10 with forward.y at
        // -0.5 that is 20. The -0.05 bound keeps a nearly level view from dividing by almost zero
        // and throwing the focus far away.
        const bool looksDown = forward.y < -0.05f && eye.y > 0;
        result.focus = looksDown ? eye + forward * (eye.y / -forward.y) : eye;
        result.how = camera->type().name + " on " + rig.path() + (looksDown ? " looks at the ground" : "");
        if (engine::GameObject* near = playerNear(world, result.focus)) {
            result.object = near;
            result.focus = near->transform().position();
            result.how += " near " + near->path();
        }
        return result;
    }
    for (const char* tag : {"Player", "Vehicle"})
        for (engine::GameObject* object : world.findAllWithTag(tag))
            if (object->activeInHierarchy() && object->inWorld()) {
                result.object = object;
                result.focus = object->transform().position();
                result.how = std::string("the shown object tagged ") + tag + ", " + object->path();
                return result;
            }
    // The focus stays at the origin and the object stays empty, so callers still get a usable
    // point.
    result.how = "nothing to follow";
    return result;
}

}  // namespace citygame
