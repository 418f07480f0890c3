#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent; y up, z forward, x right.
class alignas(64) Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) { touchParent(); }
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touchPosition();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = glm::normalize(q);
        touchTurn();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touchTurn();
    }
    Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }

    Vec3 position() const;
    void setPosition(Vec3 worldPosition);
    Quat rotation() const;
    void setRotation(Quat worldRotation);
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat q) {
        setPosition(p);
        setRotation(q);
    }

    Vec3 forward() const { return rotation() * kVecForward; }
    Vec3 right() const { return rotation() * kVecRight; }
    Vec3 up() const { return rotation() * kVecUp; }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void lookAt(Vec3 worldTarget, Vec3 worldUp = kVecUp);
    void lookAt(const Transform& target, Vec3 worldUp = kVecUp) { lookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default; with keepWorldPose false the local values stay as they are.
    void setParent(Transform* parent, bool keepWorldPose = true);
    Transform& root();
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or a path of names separated by '/'.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    std::size_t siblingIndex() const;

    // Change stamps, drawn from one counter that only grows: the last change of anything (local position,
    // rotation, scale or parent), of anything but the position, and of the parent. Something worked out from the
    // world pose when the counter stood at S is still right while no transform up the chain carries a later stamp.
    // Every change of one with physics shapes or children also puts it on its world's list of moved transforms
    // (World::takeMovedTransforms).
    std::uint64_t poseStamp() const { return poseStamp_; }
    std::uint64_t turnStamp() const { return turnStamp_; }
    std::uint64_t parentStamp() const { return parentStamp_; }
    static std::uint64_t latestStamp() { return stampCounter_; }

    // For the physics step, which places the shapes of the bodies it moves itself: setPosition and setRotation
    // that leave the transform off the list of moved transforms (the stamps move on as ever).
    void setPositionUnlisted(Vec3 worldPosition);
    void setRotationUnlisted(Quat worldRotation);

private:
    friend class GameObject;
    friend class World;
    friend class PhysicsWorld;
    void touchPosition() {
        poseStamp_ = ++stampCounter_;
        list();
    }
    void touchTurn() {
        poseStamp_ = turnStamp_ = ++stampCounter_;
        list();
    }
    void touchParent() {
        poseStamp_ = turnStamp_ = parentStamp_ = ++stampCounter_;
        list();
    }
    // Only what the physics world must place again is listed: a transform with shapes or with children (whose
    // shapes move with it). A walker without either moves without touching the list.
    void list() {
        if (listedAt_ < 0 && (physicsShapes_ != 0 || !children_.empty())) addToMovedList();
    }
    void addToMovedList();
    void placeAt(Vec3 worldPosition);
    void turnTo(Quat worldRotation);

    void detachFromParent();

    // What the physics step reads and writes of each transform it moves, and what it asks of every moved one, fill
    // the first cache line (the class is aligned to one): with many bodies, the lines a step touches are what it
    // waits for.
    std::uint64_t poseStamp_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.f};
    std::int32_t listedAt_ = -1;  // place on the world's list of moved transforms, -1 while not on it
    // The shapes of this object that the physics world holds, counted by it: a moved transform with none and no
    // children is passed over without looking at its object.
    std::uint32_t physicsShapes_ = 0;
    std::uint64_t turnStamp_ = 0, parentStamp_ = 0;
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    GameObject* owner_;
    static inline std::uint64_t stampCounter_ = 0;
};

}  // namespace engine
