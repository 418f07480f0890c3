#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kMinimumMass = 1e-6f;
constexpr int kPushPasses = 3;
constexpr float kSureOverlap = 0.99f;  // of the sum of two inner radii
Vec3 dampen(Vec3 v, float drag, float dt) { return v * std::max(0.f, 1.f - drag * dt); }

// A turn by angular velocity w (radians per second, world axes) over dt seconds.
Quat turnOver(Vec3 w, float dt) {
    const float rate = glm::length(w);
    if (!(rate > 1e-9f)) return kQuatIdentity;
    return glm::angleAxis(rate * dt, w / rate);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    hookId_ = world_.addHook(FramePhase::PhysicsStep, [this](float dt) { step(dt); });
}

PhysicsWorld::~PhysicsWorld() { world_.removeHook(FramePhase::PhysicsStep, hookId_); }

// ---------------------------------------------------------------- membership

void PhysicsWorld::addCollider(Collider& collider) {
    auto& reg = collider.registration_.value;
    if (reg.index >= 0) return;
    reg.index = static_cast<int>(colliders_.size());
    reg.serial = nextSerial_++;
    ColliderEntry entry;
    entry.collider = &collider;
    entry.transform = &collider.transform();
    ++entry.transform->physicsShapes_;
    colliders_.push_back(entry);
    ColliderLinks links;
    links.object = &collider.gameObject();
    links.handle = &collider;
    links_.push_back(links);
    pairCounts_.push_back(0);
    shapes_.emplace_back();
    shifts_.emplace_back();
    infos_.push_back({&collider, reg.serial});
    boxes_.emplace_back();
    kinds_.push_back(Broadphase::kSkipped);
    queueShape(static_cast<std::uint32_t>(reg.index));
}

void PhysicsWorld::shapeChanged(Collider& collider) {
    const int index = collider.registration_.value.index;
    if (index < 0) return;
    colliders_[index].changed = true;
    queueShape(static_cast<std::uint32_t>(index));
}

void PhysicsWorld::queueShape(std::uint32_t index) {
    ColliderEntry& e = colliders_[index];
    if (e.queued) return;
    e.queued = true;
    changedShapes_.push_back(index);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    auto& reg = collider.registration_.value;
    if (reg.index < 0) return;
    ++removals_;
    const std::uint32_t serial = reg.serial;
    const auto index = static_cast<std::size_t>(reg.index);
    const bool paired = pairCounts_[index] > 0;
    if (kinds_[index] == Broadphase::kStatic || kinds_.back() == Broadphase::kStatic) ++staticRevision_;
    --colliders_[index].transform->physicsShapes_;
    if (index + 1 != colliders_.size()) {
        colliders_[index] = colliders_.back();
        colliders_[index].collider->registration_.value.index = static_cast<int>(index);
        links_[index] = links_.back();
        pairCounts_[index] = pairCounts_.back();
        shapes_[index] = shapes_.back();
        shifts_[index] = shifts_.back();
        infos_[index] = infos_.back();
        infos_[index].changedAt = steps_ + 1;  // tested afresh in its new place
        boxes_[index] = boxes_.back();
        kinds_[index] = kinds_.back();
        if (colliders_[index].queued) changedShapes_.push_back(static_cast<std::uint32_t>(index));
    }
    colliders_.pop_back();
    links_.pop_back();
    pairCounts_.pop_back();
    shapes_.pop_back();
    shifts_.pop_back();
    infos_.pop_back();
    boxes_.pop_back();
    kinds_.pop_back();
    bodyShapesStale_ = true;
    reg = {};
    if (!paired) return;

    std::vector<PendingEvent> exits;
    for (const ActivePair& p : pairs_) {
        if (p.lo != serial && p.hi != serial) continue;
        const Collider* other = p.lo == serial ? p.b : p.a;
        --pairCounts_[other->registration_.value.index];
        PendingEvent e{};
        e.kind = p.collision ? Event::CollisionExit : Event::TriggerExit;
        e.a = sideOf(*p.a);
        e.b = sideOf(*p.b);
        e.point = p.point;
        e.normal = p.normal;
        e.separation = p.separation;
        e.receivers = heardEnter(p);
        exits.push_back(e);
    }
    std::erase_if(pairs_, [serial](const ActivePair& p) { return p.lo == serial || p.hi == serial; });
    dispatch(exits, false);
}

void PhysicsWorld::addBody(Rigidbody& body) {
    if (body.index_.value != 0) return;
    bodies_.push_back({&body, &body.transform()});
    body.index_.value = static_cast<int>(bodies_.size());
    queueShapesBelow(body.gameObject(), true);
    bodyShapesStale_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    const int slot = body.index_.value;
    if (slot == 0) return;
    const auto index = static_cast<std::size_t>(slot - 1);
    if (index + 1 != bodies_.size()) {
        bodies_[index] = bodies_.back();
        bodies_[index].body->index_.value = slot;
        queueShapesBelow(bodies_[index].body->gameObject(), true);  // they keep the body's index
    }
    bodies_.pop_back();
    body.index_.value = 0;
    ++removals_;
    queueShapesBelow(body.gameObject(), true);
    bodyShapesStale_ = true;
}

// The shapes on the object and below it are placed again at the next step (and their bodies looked up again).
void PhysicsWorld::queueShapesBelow(GameObject& object, bool relink) {
    for (const auto& component : object.components())
        if (auto* c = componentAs<Collider>(*component))
            if (const int index = c->registration_.value.index; index >= 0) {
                colliders_[index].dirty |= relink;
                queueShape(static_cast<std::uint32_t>(index));
            }
    for (Transform* child : object.transform().children()) queueShapesBelow(child->gameObject(), relink);
}

Rigidbody* PhysicsWorld::registeredBodyOf(const Collider& collider) {
    Rigidbody* body = collider.attachedRigidbody();
    return body && body->index_.value != 0 ? body : nullptr;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::step(float dt) {
    if (stepping_) return;  // a callback that asks for a step inside a step gets none
    stepping_ = true;
    ++steps_;
    prepareShapes();
    integrate(dt);
    placeChangedShapes();
    findCandidates();
    resolvePenetrations();
    findPairs();
    collectEvents();
    stepping_ = false;
    std::vector<PendingEvent> events;
    events.swap(events_);
    stepEvents_ = &events;
    dispatch(events, true);
    stepEvents_ = nullptr;
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the memory for the next step
}

// Before the bodies move: what changed for every shape, and the lists of the shapes of each body.
void PhysicsWorld::prepareShapes() {
    if (contactOffset != placedOffset_) {  // every box is widened anew
        for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
            colliders_[i].placedAt = 0;
            shifts_[i].ready = false;
            infos_[i].changedAt = steps_;
            queueShape(i);
        }
        placedOffset_ = contactOffset;
    }
    // The contact callbacks of the objects are read again only when some object's changed.
    if (GameObject::contactCallbacksRevision() != listenedAt_) {
        listenedAt_ = GameObject::contactCallbacksRevision();
        for (std::size_t i = 0; i < colliders_.size(); ++i) infos_[i].listens = listensOf(links_[i]);
    }
    if (bodyShapesStale_) listShapesOfBodies();
}

std::uint8_t PhysicsWorld::listensOf(const ColliderLinks& links) {
    return links.object->contactCallbacks() | (links.bodyObject ? links.bodyObject->contactCallbacks() : 0);
}

// Moves the bodies. The shapes of a body without children are placed with it, while its transform is at hand; a
// body with children is moved like any transform, and what lies below it is placed with the other changes.
void PhysicsWorld::integrate(float dt) {
    constexpr std::size_t kAhead = 16;
    const std::size_t n = bodies_.size();
    stepVelocity_.resize(n);
    bodyDynamic_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            // What the step reads of them, from its first byte to its last.
            const Rigidbody& body = *bodies_[i + kAhead].body;
            const Transform& t = *bodies_[i + kAhead].transform;
            __builtin_prefetch(&body.mass);
            __builtin_prefetch(&body.pending_.value.rotation);  // past the line of the mass: the kinematic moves
            __builtin_prefetch(&t);
            __builtin_prefetch(reinterpret_cast<const char*>(&t) + 71);  // to the local position
        }
        Rigidbody& body = *bodies_[i].body;
        Transform& t = *bodies_[i].transform;
        const bool listed = t.childCount() > 0;
        bool moved = false, turned = false;
        Vec3 movedTo{0.f};  // kept, not read back from the transform: a read of what was just written stalls
        const auto moveTo = [&](Vec3 position) {
            listed ? t.setPosition(position) : t.setPositionUnlisted(position);
            moved = true;
            movedTo = position;
        };
        const auto turnTo = [&](Quat rotation) {
            listed ? t.setRotation(rotation) : t.setRotationUnlisted(rotation);
            moved = turned = true;
        };
        auto& p = body.pending_.value;
        if (p.any) {
            if (p.position) moveTo(*p.position);
            if (p.rotation) turnTo(*p.rotation);
        }
        const bool dynamic = !body.isKinematic;
        if (bodyDynamic_[i] != dynamic) {
            bodyDynamic_[i] = dynamic;
            for (std::uint32_t k = bodyShapeStart_[i]; k < bodyShapeStart_[i + 1]; ++k) {
                infos_[bodyShapes_[k]].dynamic = dynamic;
                infos_[bodyShapes_[k]].changedAt = steps_;
            }
        }
        if (dynamic) {
            Vec3 velocity = body.velocity, turning = body.angularVelocity;
            if (body.useGravity) velocity += gravity * dt;
            if (p.pushed) {
                const float inverseMass = 1.f / std::max(body.mass, kMinimumMass);
                velocity += (p.force * inverseMass + p.acceleration) * dt + p.impulse * inverseMass + p.velocityChange;
                turning += (p.torque * inverseMass + p.angularAcceleration) * dt + p.angularImpulse * inverseMass +
                           p.angularVelocityChange;
            }
            if (body.drag != 0.f) velocity = dampen(velocity, body.drag, dt);
            body.velocity = velocity;
            // A root object's position read in place: the call returns it through memory, and the read stalls.
            if (velocity != Vec3(0.f)) moveTo((t.parent() ? t.position() : t.localPosition()) + velocity * dt);
            const bool turns = turning != Vec3(0.f);
            if (turns && body.angularDrag != 0.f) turning = dampen(turning, body.angularDrag, dt);
            body.angularVelocity = turning;
            if (turns && !body.freezeRotation && turning != Vec3(0.f)) turnTo(turnOver(turning, dt) * t.rotation());
        }
        if (p.any) p.clear();
        stepVelocity_[i] = body.velocity;
        if (moved && !listed) moveShapesOf(i, !turned && !t.parent(), movedTo.x, movedTo.y, movedTo.z);
    }
}

// The shapes of a body without children that moved. Where it only moved (a root object, now at x, y, z), a
// shape placed on it is shifted with it. Whatever else changed since (the shape's measures, a turn, a parent) is
// on the list of changes and placed again after the motion of every body. The coordinates come apart: a vector
// passed by value goes through memory and is read back across its halves.
void PhysicsWorld::moveShapesOf(std::size_t body, bool shifts, float x, float y, float z) {
    for (std::uint32_t k = bodyShapeStart_[body]; k < bodyShapeStart_[body + 1]; ++k) {
        const std::uint32_t s = bodyShapes_[k];
        const Shift& shift = shifts_[s];
        const Vec3 center{x + shift.offset.x, y + shift.offset.y, z + shift.offset.z};
        if (!shifts || !shift.ready || !std::isfinite(center.x + center.y + center.z)) {
            placeShape(s);
            continue;
        }
        shapes_[s].geometry.center = center;
        infos_[s].changedAt = steps_;  // its body moved
        boxes_[s].min = center - shift.extents;
        boxes_[s].max = center + shift.extents;
    }
}

// The shapes that changed, or whose transforms or those above them moved, since they were last placed.
void PhysicsWorld::placeChangedShapes() {
    world_.takeMovedTransforms([this](Transform& t) {
        if (t.physicsShapes_ != 0 || t.childCount() != 0) queueShapesBelow(t.gameObject(), false);
    });
    for (std::size_t k = 0; k < changedShapes_.size(); ++k) {
        const std::uint32_t i = changedShapes_[k];
        if (i >= colliders_.size() || !colliders_[i].queued) continue;  // gone, or met before in the list
        colliders_[i].queued = false;
        placeShape(i);
    }
    changedShapes_.clear();
}

// Places the shape again where a transform up its chain moved or its measures changed since it was last placed,
// and looks up its body again where that may have changed.
void PhysicsWorld::placeShape(std::uint32_t i) {
    ColliderEntry& e = colliders_[i];
    const Collider& c = *e.collider;
    std::uint64_t poseChanged = 0, turnChanged = 0, parentChanged = 0;  // the latest changes up the chain
    for (const Transform* t = e.transform; t; t = t->parent()) {
        poseChanged = std::max(poseChanged, t->poseStamp());
        turnChanged = std::max(turnChanged, t->turnStamp());
        parentChanged = std::max(parentChanged, t->parentStamp());
    }
    ShapeInfo& info = infos_[i];
    if (e.dirty || parentChanged > e.bodyFoundAt) {
        ColliderLinks& links = links_[i];
        links.body = registeredBodyOf(c);
        links.bodyHandle = links.body;
        links.bodyObject =
            links.body && &links.body->gameObject() != links.object ? &links.body->gameObject() : nullptr;
        const int bodyIndex = links.body ? links.body->index_.value - 1 : -1;
        if (bodyIndex != info.body) bodyShapesStale_ = true, info.changedAt = steps_;
        info.body = bodyIndex;
        info.listens = listensOf(links);
        e.bodyFoundAt = Transform::latestStamp();
        e.dirty = false;
    }
    const bool dynamic =
        info.body >= 0 && static_cast<std::size_t>(info.body) < bodyDynamic_.size() && bodyDynamic_[info.body];
    if (dynamic != info.dynamic) info.changedAt = steps_;
    info.dynamic = dynamic;
    const bool sameMeasures = !e.changed;
    if (e.changed) {
        info.trigger = c.isTrigger();
        info.changedAt = steps_;
        e.changed = false;
    }
    const std::uint8_t kind = kinds_[i];
    if (poseChanged > e.placedAt || !sameMeasures) {
        Shape& s = shapes_[i];
        Shift& shift = shifts_[i];
        const Transform& t = *e.transform;
        if (shift.ready && sameMeasures && turnChanged <= e.placedAt && !t.parent()) {
            const Vec3 center = t.localPosition() + shift.offset;
            if (center != s.geometry.center) info.changedAt = steps_;
            s.geometry.center = center;
        } else {
            const ShapeGeometry was = s.geometry;
            c.place(s.geometry);
            if (!(s.geometry == was)) info.changedAt = steps_;
            s.reach = s.geometry.boundingRadius();
            s.core = s.geometry.innerRadius();
            shift.extents = s.geometry.extents() + Vec3(contactOffset);
            shift.offset = s.geometry.center - t.localPosition();
            shift.ready = !t.parent();
        }
        // Compared and stored a coordinate at a time: a copy of the whole box through memory stalls the loop.
        const Vec3 low = s.geometry.center - shift.extents, high = s.geometry.center + shift.extents;
        Bounds& box = boxes_[i];
        if (kind == Broadphase::kStatic && (box.min != low || box.max != high)) ++staticRevision_;
        box.min = low;
        box.max = high;
        e.finite = std::isfinite(low.x + low.y + low.z + high.x + high.y + high.z);
        shift.ready = shift.ready && e.finite;
        e.placedAt = Transform::latestStamp();
    }
    const std::uint8_t placedKind = !e.finite       ? Broadphase::kSkipped
                                    : info.body < 0 ? Broadphase::kStatic
                                                    : Broadphase::kMoving;
    if (placedKind != kind && (placedKind == Broadphase::kStatic || kind == Broadphase::kStatic)) ++staticRevision_;
    if (placedKind != kind) info.changedAt = steps_;
    kinds_[i] = placedKind;
}

void PhysicsWorld::findCandidates() {
    broadphase_.findPairs(boxes_, kinds_, staticRevision_, overlaps_);
    // The step's lists hold at most as many pairs as the broadphase reports (the events at most twice as many):
    // their room follows that of its list, and none of them grows in the middle of play.
    if (const std::size_t room = overlaps_.capacity(); candidates_.capacity() < room) {
        candidates_.reserve(room);
        candidateScratch_.reserve(room);
        pushes_.reserve(room);
        fresh_.reserve(room);
        pairs_.reserve(room);
        events_.reserve(2 * room);
    }
    candidates_.clear();
    pushes_.clear();
    const int serialBits = std::bit_width(nextSerial_);  // every serial is below nextSerial_
    for (auto [i, j] : overlaps_) {
        const ShapeInfo& a = infos_[i];
        const ShapeInfo& b = infos_[j];
        if (a.body >= 0 && a.body == b.body) continue;
        const bool trigger = a.trigger || b.trigger;
        if (!trigger && !a.dynamic && !b.dynamic) continue;
        const std::uint64_t sa = a.serial, sb = b.serial;
        const auto found = static_cast<std::uint32_t>(candidates_.size());
        candidates_.push_back({sa < sb ? sa << serialBits | sb : sb << serialBits | sa, i, j, found, trigger});
        if (!trigger && a.dynamic != b.dynamic)
            pushes_.push_back(a.dynamic ? Broadphase::Pair{i, j} : Broadphase::Pair{j, i});
    }
    sortByOrder(candidates_, candidateScratch_);
    std::sort(pushes_.begin(), pushes_.end(), [this](const Broadphase::Pair& x, const Broadphase::Pair& y) {
        const auto key = [this](const Broadphase::Pair& p) {
            return std::pair(infos_[p.a].serial, infos_[p.b].serial);
        };
        return key(x) < key(y);
    });
}

// Radix sort on the pair's serials (least significant digit first, so each pass keeps the order of the last):
// a step has thousands of candidates, and comparison sorting them was a good part of the step. A few hundred are
// sorted by comparison, the order they were found in breaking ties as the radix passes would: clearing and
// summing the buckets would cost more than the sort.
void PhysicsWorld::sortByOrder(std::vector<Candidate>& items, std::vector<Candidate>& scratch) {
    constexpr int kDigitBits = 11;
    constexpr std::size_t kBuckets = std::size_t(1) << kDigitBits;
    if (items.size() < kBuckets / 4) {
        std::sort(items.begin(), items.end(), [](const Candidate& x, const Candidate& y) {
            return x.order != y.order ? x.order < y.order : x.found < y.found;
        });
        return;
    }
    std::uint64_t highest = 0;
    for (const Candidate& c : items) highest |= c.order;
    scratch.resize(items.size());
    std::array<std::uint32_t, kBuckets> start;
    for (int shift = 0; shift < 64 && (highest >> shift) != 0; shift += kDigitBits) {
        start.fill(0);
        for (const Candidate& c : items) ++start[(c.order >> shift) & (kBuckets - 1)];
        std::uint32_t sum = 0;
        for (std::uint32_t& s : start) sum += std::exchange(s, sum);
        for (const Candidate& c : items) scratch[start[(c.order >> shift) & (kBuckets - 1)]++] = c;
        items.swap(scratch);
    }
}

// The shapes of each body, for pushing all of them with their body (counting sort by body).
void PhysicsWorld::listShapesOfBodies() {
    const std::size_t n = colliders_.size();
    const auto ofABody = [this](std::size_t i) {  // a shape looked up before a body left may name none
        return infos_[i].body >= 0 && static_cast<std::size_t>(infos_[i].body) < bodies_.size();
    };
    bodyShapeStart_.assign(bodies_.size() + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        if (ofABody(i)) ++bodyShapeStart_[infos_[i].body + 1];
    for (std::size_t b = 0; b < bodies_.size(); ++b) bodyShapeStart_[b + 1] += bodyShapeStart_[b];
    bodyShapes_.resize(bodyShapeStart_.back());
    std::vector<std::uint32_t>& cursor = bodyShapeStart_;  // advanced while filling, then restored
    for (std::size_t i = 0; i < n; ++i)
        if (ofABody(i)) bodyShapes_[cursor[infos_[i].body]++] = static_cast<std::uint32_t>(i);
    for (std::size_t b = bodies_.size(); b > 0; --b) cursor[b] = cursor[b - 1];
    cursor[0] = 0;
    bodyShapesStale_ = false;
}

void PhysicsWorld::resolvePenetrations() {
    if (pushes_.empty()) return;
    if (bodyShapesStale_) listShapesOfBodies();
    for (int pass = 0; pass < kPushPasses; ++pass) {
        bool moved = false;
        for (auto [mover, obstacle] : pushes_) {
            // Unchanged since the last step, whose tests of the pair pushed nothing.
            if (unchanged(infos_[mover]) && unchanged(infos_[obstacle])) continue;
            ShapeContact contact;
            if (!findContact(shapes_[mover].geometry, shapes_[obstacle].geometry, 0.f, contact)) continue;
            if (contact.depth <= 1e-6f) continue;
            const int b = infos_[mover].body;
            Rigidbody& body = *bodies_[b].body;
            const Vec3 push = contact.normal * contact.depth;
            Transform& t = *bodies_[b].transform;
            // Its shapes are moved here; what lies below a body with children is placed at the next step.
            if (t.childCount() > 0) t.setPosition(t.position() + push);
            else t.setPositionUnlisted(t.position() + push);
            const float into = glm::dot(body.velocity, contact.normal);
            if (into < 0.f) body.velocity -= contact.normal * into;
            for (std::uint32_t k = bodyShapeStart_[b]; k < bodyShapeStart_[b + 1]; ++k) {
                const std::uint32_t s = bodyShapes_[k];
                shapes_[s].geometry.center += push;
                boxes_[s] = boxes_[s].translated(push);
                infos_[s].changedAt = steps_ + 1;  // its pairs were found before the push
            }
            moved = true;
        }
        if (!moved) break;
    }
}

void PhysicsWorld::findPairs() {
    fresh_.clear();
    testedPairs_ = 0;
    std::size_t kept = 0;  // where the pairs of the last step are looked up
    constexpr std::size_t kAhead = 8;
    for (std::size_t k = 0; k < candidates_.size(); ++k) {
        if (k + kAhead < candidates_.size()) {  // both shapes of a later candidate, whole
            const Candidate& ahead = candidates_[k + kAhead];
            for (const std::uint32_t s : {ahead.a, ahead.b}) {
                __builtin_prefetch(&shapes_[s]);
                __builtin_prefetch(reinterpret_cast<const char*>(&shapes_[s]) + sizeof(Shape) - 1);
                __builtin_prefetch(&infos_[s]);
            }
        }
        const Candidate& c = candidates_[k];
        const ShapeInfo& infoA = infos_[c.a];
        const ShapeInfo& infoB = infos_[c.b];
        if (unchanged(infoA) && unchanged(infoB)) {
            keepUntested(c, kept);
            continue;
        }
        ++testedPairs_;
        const Shape& a = shapes_[c.a];
        const Shape& b = shapes_[c.b];
        const float margin = c.trigger ? 0.f : contactOffset;
        const float reach = a.reach + b.reach + margin;
        const Vec3 apart = a.geometry.center - b.geometry.center;
        const float apartSquared = glm::dot(apart, apart);
        if (apartSquared > reach * reach) continue;
        ShapeContact contact;
        if (c.trigger) {
            // A trigger reports no contact, only that the shapes overlap, which they surely do when the balls inside
            // them overlap (with room to spare for rounding); otherwise the test that only tells whether they
            // overlap decides. The contact kept with a trigger pair is the balls'.
            const float core = (a.core + b.core) * kSureOverlap;
            if (!(apartSquared < core * core) && !shapesOverlap(a.geometry, b.geometry)) continue;
            const float distance = std::sqrt(apartSquared);
            contact.normal = distance > 0.f ? apart / distance : kVecUp;
            contact.depth = a.core + b.core - distance;
            contact.point = b.geometry.center + apart * 0.5f;
        } else if (!findContactNear(a.geometry, b.geometry, margin, contact)) {
            continue;
        }
        const bool aFirst = infoA.serial < infoB.serial;
        // In the order of the candidates, which is the order of the pairs. Built in place: a copy made on the stack
        // and pushed stalls on reading back the fields just written.
        ActivePair& p = fresh_.emplace_back();
        p.lo = aFirst ? infoA.serial : infoB.serial;
        p.hi = aFirst ? infoB.serial : infoA.serial;
        p.collision = !c.trigger;
        p.a = aFirst ? infoA.collider : infoB.collider;
        p.b = aFirst ? infoB.collider : infoA.collider;
        p.entryA = aFirst ? c.a : c.b;
        p.entryB = aFirst ? c.b : c.a;
        p.point = contact.point;
        p.normal = aFirst ? contact.normal : -contact.normal;
        p.separation = -contact.depth;
        p.listens = infoA.listens | infoB.listens;
    }
}

// A candidate whose shapes are as they were at the last step, when it was a candidate too (its boxes have not
// moved) and was tested or kept: it touches now as it touched then, with the same contact. The pairs of the last
// step are in the order of the candidates, so one walk forward through them serves every candidate of the step.
void PhysicsWorld::keepUntested(const Candidate& c, std::size_t& cursor) {
    const ShapeInfo& infoA = infos_[c.a];
    const ShapeInfo& infoB = infos_[c.b];
    const bool aFirst = infoA.serial < infoB.serial;
    const std::uint32_t lo = aFirst ? infoA.serial : infoB.serial, hi = aFirst ? infoB.serial : infoA.serial;
    const bool collision = !c.trigger;
    const auto before = [&](const ActivePair& p) {
        return p.lo != lo ? p.lo < lo : p.hi != hi ? p.hi < hi : p.collision < collision;
    };
    while (cursor < pairs_.size() && before(pairs_[cursor])) ++cursor;
    if (cursor == pairs_.size()) return;
    if (const ActivePair& was = pairs_[cursor]; was.lo != lo || was.hi != hi || was.collision != collision)
        return;  // it did not touch
    ActivePair& p = fresh_.emplace_back(pairs_[cursor]);
    p.entryA = aFirst ? c.a : c.b;
    p.entryB = aFirst ? c.b : c.a;
    p.listens = infoA.listens | infoB.listens;
}

PhysicsWorld::EventSide PhysicsWorld::sideOf(std::uint32_t entry) const {
    const ColliderLinks& e = links_[entry];
    EventSide side;
    side.shape = e.handle;
    side.object = e.object;
    if (const int body = infos_[entry].body; body >= 0) {
        side.body = e.bodyHandle;
        side.bodyObject = e.bodyObject;
        side.velocity = stepVelocity_[body];
    }
    return side;
}

PhysicsWorld::EventSide PhysicsWorld::sideOf(Collider& shape) {
    EventSide side;
    side.shape = &shape;
    side.object = &shape.gameObject();
    if (Rigidbody* body = registeredBodyOf(shape)) {
        side.body = body;
        side.bodyObject = &body->gameObject() != side.object ? &body->gameObject() : nullptr;
        side.velocity = body->velocity;
    }
    return side;
}

PhysicsWorld::PendingEvent PhysicsWorld::eventFor(Event kind, const ActivePair& pair, std::uint32_t entryA,
                                                  std::uint32_t entryB) const {
    PendingEvent e{};
    e.kind = kind;
    e.serialA = pair.lo;
    e.serialB = pair.hi;
    e.a = sideOf(entryA);
    e.b = sideOf(entryB);
    e.point = pair.point;
    e.normal = pair.normal;
    e.separation = pair.separation;
    return e;
}

void PhysicsWorld::collectEvents() {
    events_.clear();
    std::fill(pairCounts_.begin(), pairCounts_.end(), 0);
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < fresh_.size()) {
        const bool takeOld = j == fresh_.size() || (i < pairs_.size() && sortsBefore(pairs_[i], fresh_[j]));
        const bool takeNew = i == pairs_.size() || (j < fresh_.size() && sortsBefore(fresh_[j], pairs_[i]));
        if (takeOld) {
            // Both shapes are still registered (leaving ends a pair at once), though maybe elsewhere in the list.
            const ActivePair& p = pairs_[i++];
            const auto entryA = static_cast<std::uint32_t>(p.a->registration_.value.index);
            const auto entryB = static_cast<std::uint32_t>(p.b->registration_.value.index);
            events_.push_back(eventFor(p.collision ? Event::CollisionExit : Event::TriggerExit, p, entryA, entryB));
            continue;
        }
        const ActivePair& p = fresh_[j++];
        if (!takeNew) ++i;
        const Event kind = p.collision ? (takeNew ? Event::CollisionEnter : Event::CollisionStay)
                                       : (takeNew ? Event::TriggerEnter : Event::TriggerStay);
        ++pairCounts_[p.entryA];
        ++pairCounts_[p.entryB];
        if (takeNew || (p.listens >> static_cast<int>(kind) & 1))
            events_.push_back(eventFor(kind, p, p.entryA, p.entryB));
    }
    pairs_.swap(fresh_);
}

// ---------------------------------------------------------------- events

std::uint8_t PhysicsWorld::heardEnter(const ActivePair& pair) const {
    if (!stepEvents_) return 0b1111;
    // The step's events are in the order of their pairs; find this pair's.
    const auto& events = *stepEvents_;
    const auto key = [](std::uint32_t lo, std::uint32_t hi, bool collision) { return std::tuple(lo, hi, collision); };
    const auto it = std::lower_bound(events.begin(), events.end(), key(pair.lo, pair.hi, pair.collision),
                                     [&](const PendingEvent& e, const auto& k) {
                                         return key(e.serialA, e.serialB, e.kind >= Event::CollisionEnter) < k;
                                     });
    if (it == events.end() || it->serialA != pair.lo || it->serialB != pair.hi) return 0b1111;
    if (it->kind != Event::TriggerEnter && it->kind != Event::CollisionEnter) return 0b1111;
    const auto index = static_cast<std::size_t>(it - events.begin());
    if (index < stepEvent_) return 0b1111;
    if (index > stepEvent_) return 0;                             // nobody heard it begin, nobody hears it end
    return static_cast<std::uint8_t>((2u << stepReceiver_) - 1);  // those told so far, the current one included
}

bool PhysicsWorld::stillPaired(const PendingEvent& e, std::uint64_t removalsBefore) const {
    if (removals_ == removalsBefore) return true;
    const Collider* a = e.a.shape.get();
    const Collider* b = e.b.shape.get();
    if (!a || !b) return false;
    const bool ending = e.kind == Event::TriggerExit || e.kind == Event::CollisionExit;
    return ending || (a->registration_.value.serial == e.serialA && b->registration_.value.serial == e.serialB);
}

void PhysicsWorld::dispatch(std::vector<PendingEvent>& events, bool stepEvents) {
    const std::uint64_t removalsBefore = removals_;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const PendingEvent& e = events[i];
        if (removals_ == removalsBefore && i + 4 < events.size()) {  // the receivers' component lists, ahead of use
            const PendingEvent& ahead = events[i + 4];
            __builtin_prefetch(&ahead.a.object->components());
            __builtin_prefetch(&ahead.b.object->components());
        }
        if (stepEvents) stepEvent_ = i, stepReceiver_ = -1;
        deliver(e, true, removalsBefore, stepEvents);
        deliver(e, false, removalsBefore, stepEvents);
    }
}

bool PhysicsWorld::anyListener(const GameObject& o, Event kind) {
    return o.activeInHierarchy() && (o.contactCallbacks() >> static_cast<int>(kind) & 1);
}

// An enter or stay is dropped once either shape has left the world during this dispatch: those already told got
// their exit then. The raw pointers of the event serve while nothing has left.
void PhysicsWorld::deliver(const PendingEvent& e, bool sideA, std::uint64_t removalsBefore, bool stepEvents) {
    const int first = sideA ? 0 : 2;
    if (!(e.receivers >> first & 0b11) || !stillPaired(e, removalsBefore)) return;
    const EventSide& self = sideA ? e.a : e.b;
    const EventSide& other = sideA ? e.b : e.a;
    GameObject* own = self.object;
    GameObject* bodyObject = self.bodyObject;
    if (removals_ != removalsBefore) {
        const Collider* shape = self.shape.get();
        const Rigidbody* body = self.body.get();
        own = shape ? &shape->gameObject() : nullptr;
        bodyObject = body && &body->gameObject() != own ? &body->gameObject() : nullptr;
    }
    const bool ownListens = (e.receivers >> first & 1) && own && anyListener(*own, e.kind);
    const bool bodyListens = (e.receivers >> (first + 1) & 1) && bodyObject && anyListener(*bodyObject, e.kind);
    if (!ownListens && !bodyListens) {
        if (stepEvents) stepReceiver_ = first + 1;
        return;
    }

    Collision collision;
    const bool isCollision = e.kind >= Event::CollisionEnter;
    if (isCollision) {
        if (!other.shape) return;
        collision.collider = other.shape;
        collision.gameObject = &other.shape->gameObject();
        collision.rigidbody = other.body;
        collision.relativeVelocity = other.velocity - self.velocity;
        if (e.kind != Event::CollisionExit)
            collision.contacts.push_back({e.point, sideA ? e.normal : -e.normal, e.separation});
    }
    const Handle<GameObject> second = bodyObject;  // the first receiver may destroy it
    if (stepEvents) stepReceiver_ = first;
    if (ownListens) send(*own, e.kind, other.shape, isCollision ? &collision : nullptr);
    if (stepEvents) stepReceiver_ = first + 1;
    if (!bodyListens || !stillPaired(e, removalsBefore)) return;
    if (GameObject* o = second.get()) send(*o, e.kind, other.shape, isCollision ? &collision : nullptr);
}

void PhysicsWorld::send(GameObject& receiver, Event kind, const Handle<Collider>& otherHandle,
                        const Collision* collision) {
    world_.forEachLive(receiver, [&](Component& c) {
        Collider* other = otherHandle.get();
        if (!other) return;
        const ComponentType& t = c.type();
        switch (kind) {
            case Event::TriggerEnter:
                if (t.onTriggerEnter) world_.guarded(c, "onTriggerEnter", [&] { t.onTriggerEnter(c, *other); });
                break;
            case Event::TriggerStay:
                if (t.onTriggerStay) world_.guarded(c, "onTriggerStay", [&] { t.onTriggerStay(c, *other); });
                break;
            case Event::TriggerExit:
                if (t.onTriggerExit) world_.guarded(c, "onTriggerExit", [&] { t.onTriggerExit(c, *other); });
                break;
            case Event::CollisionEnter:
                if (t.onCollisionEnter)
                    world_.guarded(c, "onCollisionEnter", [&] { t.onCollisionEnter(c, *collision); });
                break;
            case Event::CollisionStay:
                if (t.onCollisionStay) world_.guarded(c, "onCollisionStay", [&] { t.onCollisionStay(c, *collision); });
                break;
            case Event::CollisionExit:
                if (t.onCollisionExit) world_.guarded(c, "onCollisionExit", [&] { t.onCollisionExit(c, *collision); });
                break;
        }
    });
}

// ---------------------------------------------------------------- ray casts

bool PhysicsWorld::castAgainst(Collider& c, Vec3 origin, Vec3 dir, float maxDistance, int layerMask, RaycastHit& hit) {
    const int layer = c.gameObject().layer();
    if (c.isTrigger() || layer < 0 || layer > 31 || !(static_cast<std::uint32_t>(layerMask) & (1u << layer)))
        return false;
    float distance;
    Vec3 normal;
    if (!raycastShape(c.worldGeometry(), origin, dir, maxDistance, distance, normal)) return false;
    hit.point = origin + dir * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = &c;
    hit.gameObject = &c.gameObject();
    hit.rigidbody = registeredBodyOf(c);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) const {
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance >= 0.f)) return {};
    std::vector<std::pair<std::uint32_t, RaycastHit>> found;
    for (const ShapeInfo& info : infos_) {
        RaycastHit hit;
        if (castAgainst(*info.collider, origin, direction / length, maxDistance, layerMask, hit))
            found.emplace_back(info.serial, hit);
    }
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first < y.first;
    });
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (auto& entry : found) hits.push_back(entry.second);
    return hits;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask) const {
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance >= 0.f)) return false;
    bool found = false;
    std::uint32_t foundSerial = 0;
    for (const ShapeInfo& info : infos_) {
        RaycastHit candidate;
        // Within the nearest distance so far; an equally near shape registered earlier keeps the hit.
        if (!castAgainst(*info.collider, origin, direction / length, found ? hit.distance : maxDistance, layerMask,
                         candidate))
            continue;
        if (found && candidate.distance == hit.distance && info.serial > foundSerial) continue;
        hit = candidate;
        found = true;
        foundSerial = info.serial;
    }
    return found;
}

}  // namespace engine
