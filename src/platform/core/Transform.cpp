/*
 * Works out world poses on demand by walking up the parent chain, since only local values are
 * stored, and turns world-space writes back into local ones. The ordinary setters end in a touch
 * that draws new change stamps and may list the transform with its world as moved; the unlisted
 * ones only move the stamps on. listedAt_ mirrors the place in that list, which lets the
 * destructor leave it without a search.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

// A transform that goes away leaves the list; the last one listed takes its place, so that the list never holds
// more than the transforms there are.
Transform::~Transform() {
    if (listedAt_ < 0) return;
    std::vector<Transform*>& moved = owner_->world().movedTransforms_;
    Transform* last = moved.back();
    // With five listed and this one at place 1, the one at place 4 moves to 1. When this is itself
    // the last, the writes touch only itself and the pop removes it.
    moved[static_cast<std::size_t>(listedAt_)] = last;
    last->listedAt_ = listedAt_;
    moved.pop_back();
}

void Transform::addToMovedList() {
    std::vector<Transform*>& moved = owner_->world().movedTransforms_;
    // The size before the push is the index about to be filled. list() calls this only while
    // listedAt_ is negative, so no transform is listed twice.
    listedAt_ = static_cast<std::int32_t>(moved.size());
    moved.push_back(this);
}

// Stores the local position without a stamp; the caller must draw one, or poses worked out earlier
// would still pass as current.
void Transform::placeAt(Vec3 worldPosition) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition;
}

void Transform::setPosition(Vec3 worldPosition) {
    placeAt(worldPosition);
    touchPosition();
}

void Transform::setPositionUnlisted(Vec3 worldPosition) {
    placeAt(worldPosition);
    poseStamp_ = ++stampCounter_;
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Each parent multiplies from the left, so the nearest turn applies first and the root's last.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::turnTo(Quat worldRotation) {
    worldRotation = glm::normalize(worldRotation);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
}

void Transform::setRotation(Quat worldRotation) {
    turnTo(worldRotation);
    touchTurn();
}

void Transform::setRotationUnlisted(Quat worldRotation) {
    turnTo(worldRotation);
    poseStamp_ = turnStamp_ = ++stampCounter_;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate under a turned parent
// with uneven scale.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p = local;
    // Scale, then turn, then offset, one level at a time: (1,0,0) with scale 2, no turn and
    // position (5,0,0) becomes (7,0,0).
    for (const Transform* t = this; t; t = t->parent_) p = t->localRotation_ * (p * t->localScale_) + t->localPosition_;
    return p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // The recursion undoes the root first and this transform last, the reverse of transformPoint.
    // An axis with zero scale gives 0 instead of a division by zero.
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = glm::inverse(localRotation_) * (p - localPosition_);
    auto safeDivide = [](float v, float s) { return s == 0.f ? 0.f : v / s; };
    return {safeDivide(p.x, localScale_.x), safeDivide(p.y, localScale_.y), safeDivide(p.z, localScale_.z)};
}

void Transform::translate(Vec3 delta, Space space) {
    if (space == Space::Self) delta = rotation() * delta;
    setPosition(position() + delta);
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    Quat q = eulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 dir = worldTarget - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation
    // stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(lookRotation(dir, worldUp));
}

// The local values stay as they are, so the world pose may change.
void Transform::detachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    touchParent();
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // The walks up the chain end only at a null parent, so a cycle would make them run forever.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose must be read before reparent() changes the chain it is computed from.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    GameObject& object = gameObject();
    object.reparent(parent);
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.f);
        // World scale 6 under a parent of scale 3 becomes local 2; under a zero parent scale the
        // world value is stored as it is.
        auto safeDivide = [](float v, float s) { return s == 0.f ? v : v / s; };
        setLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        // "a/b" looks for a, then for b below it. The first child with a matching name is taken
        // and later namesakes are not tried. An empty path returns this transform.
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject().name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return std::size_t(it - parent_->children_.begin());
}

}  // namespace engine
