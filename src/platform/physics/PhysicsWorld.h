#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/ShapeGeometry.h"

namespace engine {

class World;
class GameObject;
class Rigidbody;
struct Collision;

// The physics of one world (world.service<PhysicsWorld>()). Every physics step (FramePhase::PhysicsStep):
//  1. bodies: pending moves are applied; dynamic bodies gather gravity and forces into their velocity
//     (semi-implicit Euler), lose their drag and move; the shapes of a body without children move with it
//     (shifted where it only moved);
//  2. the shapes that changed are placed in the world (boxes turn with their objects) and the broadphase finds
//     the pairs whose boxes overlap. Only changed shapes are looked at: those whose measures were set, or
//     whose transform or one above it is on the world's list of moved transforms (the transform stamps then
//     tell what moved since the shape was placed); a shape nothing happened to costs nothing;
//  3. dynamic bodies are pushed out of the static and kinematic solid shapes they sink into, along the axis of
//     least penetration, and lose the part of their velocity that goes into the surface (no friction, no
//     turning, no response between two dynamic bodies); a body pushed into a shape it was not paired with in
//     this step meets it at the next one;
//  4. overlaps are found and reported:
//     - trigger enter / stay (every step) / exit while a trigger overlaps another shape and either has a body;
//     - collision enter / stay / exit while two solid shapes, one at least on a dynamic body, touch (closer than
//       contactOffset).
//     A pair whose two shapes nothing moved or changed since the last step (static shapes, bodies at rest) keeps
//     what that step found without being tested again, and is not tested for a push either.
// Both shapes' objects receive each event, and where a shape's body sits on a parent object that object receives
// it too. Events go out in the order of the pairs, a pair being ordered by the registration of its shapes.
// A stay is sent only where one of those objects had a component with that callback when the step began.
// A shape that leaves the world (disabled, deactivated, destroyed, also when the world itself goes) ends its pairs
// at once. The exit reaches the objects still active that heard the pair begin: the other side always, a
// deactivated object not, and nobody when the shape leaves before the pair's enter got to them.
// A shape whose body is switched off counts as static.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity{0.f, -9.81f, 0.f};
    float contactOffset = 0.01f;  // solid shapes closer than this touch
    Broadphase& broadphase() { return broadphase_; }

    // One physics step of dt seconds (the frame loop calls it through its hook).
    void step(float dt);

    // The nearest enabled solid shape of the layers in layerMask that the ray meets within maxDistance.
    // A shape that holds the origin is not hit.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask) const;
    // Every such shape, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) const;

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    // Pairs of shapes overlapping or touching as of the last step.
    std::size_t pairCount() const { return pairs_.size(); }
    // Pairs of shapes the last step tested for contact; those of shapes that did not change are not.
    std::size_t testedPairCount() const { return testedPairs_; }

    // Called by the shapes and bodies as they go live and stop.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    // A shape's measures or its trigger flag changed.
    void shapeChanged(Collider& collider);

private:
    enum class Event : std::uint8_t {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit
    };
    // What the step reads and writes of every shape; what only pairing and events need is in ColliderLinks.
    struct ColliderEntry {
        Collider* collider;
        Transform* transform;
        // Transform stamps as of the last look-up of the body and the last placing of the shape: the shape is
        // placed again only when something up its chain moved since, or its measures changed.
        std::uint64_t bodyFoundAt = 0, placedAt = 0;
        bool dirty = true;    // the body must be looked up again
        bool changed = true;  // the measures or the trigger flag changed
        bool queued = false;  // on changedShapes_
        bool finite = false;  // the placed shape has finite bounds
    };
    // A shape on a root object that has only moved since it was placed is shifted with it: its centre lies
    // `offset` from the object's position and its box (widened by contactOffset) reaches `extents` from it.
    struct Shift {
        Vec3 offset{0.f}, extents{0.f};
        bool ready = false;  // placed whole, finite, on a root object
    };
    // The registered body the shape belongs to is found again when a body joins or leaves above the shape or the
    // shape's chain of parents changes.
    struct ColliderLinks {
        GameObject* object = nullptr;
        GameObject* bodyObject = nullptr;  // the body's, when it is not the shape's own
        Handle<Collider> handle;
        Rigidbody* body = nullptr;
        Handle<Rigidbody> bodyHandle;
    };
    struct BodyEntry {
        Rigidbody* body;
        Transform* transform;
    };
    struct Shape {
        ShapeGeometry geometry;
        float reach = 0.f;  // geometry.boundingRadius()
        float core = 0.f;   // geometry.innerRadius()
    };
    // What pairing needs of a shape besides its geometry, kept apart so that it stays in the cache.
    struct ShapeInfo {
        Collider* collider = nullptr;
        std::uint32_t serial = 0;
        int body = -1;  // index in bodies_, -1 for a static shape
        bool trigger = false;
        bool dynamic = false;
        std::uint8_t listens = 0;  // contact callbacks of its object and its body's object
        // The step at which the shape last moved or changed in a way that can change its pairs (one after the
        // step, for a push made after the step found its pairs).
        std::uint32_t changedAt = 0;
    };
    struct Candidate {
        std::uint64_t order;  // the pair's serials, low one in the high bits
        std::uint32_t a, b;
        std::uint32_t found;  // its place in the order the broadphase reported it
        bool trigger;
    };
    struct ActivePair {
        std::uint32_t lo, hi;  // serials, lo < hi
        bool collision;
        Collider* a;  // the shape of serial lo
        Collider* b;
        std::uint32_t entryA, entryB;  // in colliders_, valid only during the step that found the pair
        Vec3 point, normal;            // normal towards a
        float separation;
        std::uint8_t listens;  // contact callbacks of the objects on either side
    };
    // One side of an event. The raw pointers save the look-ups while nothing has left the world since the
    // event was made; otherwise the handles are asked.
    struct EventSide {
        Handle<Collider> shape;
        Handle<Rigidbody> body;
        GameObject* object = nullptr;
        GameObject* bodyObject = nullptr;  // when the body sits on another object than the shape
        Vec3 velocity{0.f};
    };
    struct PendingEvent {
        Event kind;
        std::uint32_t serialA, serialB;
        EventSide a, b;
        Vec3 point, normal;  // normal towards a
        float separation;
        // Which of the receivers hear it: bit 0 a's object, 1 a's body's object, 2 b's object, 3 b's body's object.
        std::uint8_t receivers = 0b1111;
    };
    void queueShapesBelow(GameObject& object, bool relink);
    void queueShape(std::uint32_t index);
    static Rigidbody* registeredBodyOf(const Collider& collider);
    void prepareShapes();
    static std::uint8_t listensOf(const ColliderLinks& links);
    void integrate(float dt);
    void placeChangedShapes();
    void placeShape(std::uint32_t index);
    void moveShapesOf(std::size_t body, bool shifts, float x, float y, float z);
    void findCandidates();
    static void sortByOrder(std::vector<Candidate>& items, std::vector<Candidate>& scratch);
    void listShapesOfBodies();
    void resolvePenetrations();
    void findPairs();
    bool unchanged(const ShapeInfo& info) const { return static_cast<std::int32_t>(steps_ - info.changedAt) > 0; }
    void keepUntested(const Candidate& c, std::size_t& cursor);
    void collectEvents();
    void dispatch(std::vector<PendingEvent>& events, bool stepEvents);
    void deliver(const PendingEvent& e, bool sideA, std::uint64_t removalsBefore, bool stepEvents);
    bool stillPaired(const PendingEvent& e, std::uint64_t removalsBefore) const;
    std::uint8_t heardEnter(const ActivePair& pair) const;
    void send(GameObject& receiver, Event kind, const Handle<Collider>& other, const Collision* collision);
    PendingEvent eventFor(Event kind, const ActivePair& pair, std::uint32_t entryA, std::uint32_t entryB) const;
    EventSide sideOf(std::uint32_t entry) const;
    static EventSide sideOf(Collider& shape);
    static bool anyListener(const GameObject& object, Event kind);
    static bool castAgainst(Collider& collider, Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                            RaycastHit& hit);
    static bool sortsBefore(const ActivePair& x, const ActivePair& y) {
        if (x.lo != y.lo) return x.lo < y.lo;
        if (x.hi != y.hi) return x.hi < y.hi;
        return x.collision < y.collision;
    }

    World& world_;
    int hookId_ = 0;
    bool stepping_ = false;
    std::vector<ColliderEntry> colliders_;
    std::vector<ColliderLinks> links_;       // of each entry of colliders_
    std::vector<std::uint32_t> pairCounts_;  // active pairs each shape is part of
    std::vector<BodyEntry> bodies_;
    std::uint32_t nextSerial_ = 1;
    std::uint32_t steps_ = 0;
    std::size_t testedPairs_ = 0;
    std::uint64_t removals_ = 0;
    // While the events of a step go out: the list, the event and the receiver being told.
    const std::vector<PendingEvent>* stepEvents_ = nullptr;
    std::size_t stepEvent_ = 0;
    int stepReceiver_ = -1;
    std::vector<ActivePair> pairs_;
    Broadphase broadphase_;

    // The placed shapes, their boxes (widened by contactOffset) and broadphase kinds, in the order of colliders_.
    std::vector<Shape> shapes_;
    std::vector<Shift> shifts_;
    std::vector<ShapeInfo> infos_;
    std::vector<Bounds> boxes_;
    std::vector<std::uint8_t> kinds_;
    std::uint64_t staticRevision_ = 1;          // changes whenever a static box is added, removed, moved or resized
    float placedOffset_ = 0.f;                  // the contactOffset the boxes were widened by
    std::uint64_t listenedAt_ = 0;              // GameObject::contactCallbacksRevision() when the listeners were read
    std::vector<std::uint32_t> changedShapes_;  // to be placed again; an entry may be out of date (see queued)
    // The shapes of each body: bodyShapes_[bodyShapeStart_[b], bodyShapeStart_[b + 1]), listed again after any
    // shape or body joined, left or changed bodies.
    std::vector<std::uint32_t> bodyShapeStart_{0}, bodyShapes_;
    bool bodyShapesStale_ = true;
    std::vector<std::uint8_t> bodyDynamic_;  // of each body as of its last motion

    // Scratch of one step, kept to reuse its memory.
    std::vector<Vec3> stepVelocity_;  // of each body after its motion, before any push
    std::vector<Broadphase::Pair> overlaps_;
    std::vector<Candidate> candidates_, candidateScratch_;
    std::vector<Broadphase::Pair> pushes_;  // (shape of a dynamic body, static or kinematic shape)
    std::vector<ActivePair> fresh_;
    std::vector<PendingEvent> events_;
};

}  // namespace engine
