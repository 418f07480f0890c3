// Small scenes for the physics tests: shapes, bodies and a component that writes down every event it hears.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

inline constexpr float kStep = 0.02f;  // one frame of exactly one physics step

enum class Body { None, Kinematic, Dynamic };

// Lines such as "gate triggerEnter ball" (receiver, event, the other shape's object). Made before the world:
// the world's teardown still ends pairs and tells the receivers.
struct EventLog {
    std::vector<std::string> lines;
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

struct Recorder : Component {
    EventLog* log;
    explicit Recorder(EventLog* l) : log(l) {}
    void onTriggerEnter(Collider& o) { write("triggerEnter", o.gameObject().name()); }
    void onTriggerStay(Collider& o) { write("triggerStay", o.gameObject().name()); }
    void onTriggerExit(Collider& o) { write("triggerExit", o.gameObject().name()); }
    void onCollisionEnter(const Collision& c) { write("collisionEnter", c.gameObject->name()); }
    void onCollisionStay(const Collision& c) { write("collisionStay", c.gameObject->name()); }
    void onCollisionExit(const Collision& c) { write("collisionExit", c.gameObject->name()); }
    void write(const char* what, const std::string& other) {
        log->lines.push_back(gameObject().name() + " " + what + " " + other);
    }
};

inline Rigidbody* addBody(GameObject& o, Body body) {
    if (body == Body::None) return nullptr;
    auto& rb = o.addComponent<Rigidbody>();
    rb.isKinematic = body == Body::Kinematic;
    rb.useGravity = false;
    return &rb;
}

inline GameObject& boxObject(World& w, const std::string& name, Vec3 position, Vec3 size, Body body = Body::None,
                             bool trigger = false) {
    GameObject& o = w.createObject(name);
    o.transform().setPosition(position);
    addBody(o, body);
    auto& box = o.addComponent<BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(trigger);
    return o;
}

inline GameObject& sphereObject(World& w, const std::string& name, Vec3 position, float radius, Body body = Body::None,
                                bool trigger = false) {
    GameObject& o = w.createObject(name);
    o.transform().setPosition(position);
    addBody(o, body);
    auto& sphere = o.addComponent<SphereCollider>();
    sphere.setRadius(radius);
    sphere.setIsTrigger(trigger);
    return o;
}

// A wide static floor whose top is at y = 0.
inline GameObject& groundObject(World& w, Vec3 center = {0.f, -0.5f, 0.f}, Vec3 size = {200.f, 1.f, 200.f},
                                const std::string& name = "ground") {
    return boxObject(w, name, center, size);
}

}  // namespace physics_test
