#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentSnapshot.h"
#include "platform/core/DispatchList.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Signal.h"
#include "platform/core/Time.h"

namespace engine {

// Builds the objects of one scene into the world; throws SceneError when it cannot.
using SceneBuilder = std::function<void(World&)>;

class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& what) : std::runtime_error(what) {}
};

struct SceneInfo {
    int buildIndex = -1;
    std::string name;
    SceneBuilder build;
};

// A scene load started in the background; it becomes the active scene once activation is allowed.
struct AsyncSceneLoad {
    int buildIndex = -1;
    float progress = 0;  // 0.9 once loaded and waiting for activation, 1 when done
    bool allowSceneActivation = true;
    bool isDone = false;
};

// Points of the frame where the engine's systems (input, physics, animation, interface) hook in.
enum class FramePhase { InputLatch, PhysicsStep, AfterUpdate, BeforeGui, EndOfFrame, SceneUnloaded, Count };

// The running game: its objects, scenes, clock, per-frame dispatch and timed routines.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    // ---- the frame ----
    // Runs one frame of the given real duration (seconds).
    void step(float unscaledDeltaTime);
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    void setTimeScale(float scale) { clock_.timeScale = scale < 0 ? 0 : scale; }
    using Hook = std::function<void(float)>;
    int addHook(FramePhase phase, Hook hook);
    void removeHook(FramePhase phase, int id);

    // ---- objects ----
    // A new object in the active scene (or, with inScene false, in no scene: a template).
    GameObject& createObject(std::string name = "GameObject", bool inScene = true);
    // A deep copy of the original (children, components, internal references pointing at the copies)
    // placed at the world pose given, under the parent given, in the parent's or the active scene.
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    // Destroyed at the end of the frame, or once the delay (game seconds) has passed.
    void destroy(GameObject& object, float delay = 0);
    void destroy(Component& component);
    void destroyImmediate(GameObject& object);
    // Survives scene loads (the object's root moves with it).
    void keepAcrossScenes(GameObject& object);

    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Calls fn(GameObject&) for every active object of that tag, allocating nothing; fn must not change
    // tags or destroy objects.
    template <class Fn>
    void forEachWithTag(std::string_view tag, Fn&& fn) const {
        auto it = byTag_.find(tag);
        if (it == byTag_.end()) return;
        for (GameObject* o : it->second)
            if (!o->destroyed() && o->activeInHierarchy()) fn(*o);
    }
    // Components of type T (or derived from it) on objects active in a loaded scene, found through the
    // world's index by type: the cost is that of the components of those types, not of every object.
    // forEachOfType calls fn(T&) for each in no set order and allocates nothing; fn must not add or destroy
    // components. The finds keep creation order (objects, then their components).
    template <class T, class Fn>
    void forEachOfType(Fn&& fn) const {
        for (const TypeBucket& bucket : byType_) {
            if (bucket.items.empty() || !componentAs<T>(*bucket.items.front())) continue;
            for (Component* c : bucket.items)
                if (foundByType(*c)) fn(static_cast<T&>(*c));  // every item of the bucket has one type
        }
    }
    // Like forEachOfType, but also the components on inactive objects and on templates (destroyed ones are left
    // out). What a caller keeps of them stays right while typeIndexRevision holds; whether an object is active
    // is still to be asked each time.
    template <class T, class Fn>
    void forEachIndexedOfType(Fn&& fn) const {
        for (const TypeBucket& bucket : byType_) {
            if (bucket.items.empty() || !componentAs<T>(*bucket.items.front())) continue;
            for (Component* c : bucket.items)
                if (!c->destroyed_) fn(static_cast<T&>(*c));
        }
    }
    // Goes up whenever a component joins or leaves the index by type or is marked destroyed.
    std::uint64_t typeIndexRevision() const { return typeIndexRevision_; }
    // The first in creation order for which found(T&) holds.
    template <class T, class Pred>
    T* findFirstOfType(Pred&& found) const {
        T* first = nullptr;
        forEachOfType<T>([&](T& c) {
            if ((!first || createdBefore(c, *first)) && found(c)) first = &c;
        });
        return first;
    }
    template <class T>
    T* findObjectOfType() const {
        return findFirstOfType<T>([](T&) { return true; });
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        forEachOfType<T>([&](T& c) { out.push_back(&c); });
        std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return createdBefore(*a, *b); });
        return out;
    }
    // Every object, inactive and templates included, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Root objects of the loaded scene and the surviving objects.
    std::vector<GameObject*> rootObjects() const;

    // ---- scenes ----
    void registerScene(SceneInfo info);
    void clearScenes();
    const SceneInfo* sceneInfo(int buildIndex) const;
    int sceneCount() const { return int(scenes_.size()); }
    // Replaces the current scene at the end of this frame.
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(int buildIndex);
    void reloadActiveScene() { loadScene(activeScene_); }
    int activeSceneIndex() const { return activeScene_; }
    int activeSceneSerial() const { return activeSerial_; }
    // Loads a scene right now (used at start-up and by tools).
    bool loadSceneNow(int buildIndex);

    // ---- app events ----
    void sendFocusChanged(bool focused);
    void sendQuit();

    // ---- callbacks into components ----
    // Calls fn on every live component of the object that implements the callback.
    template <class Fn>
    void forEachLive(GameObject& object, Fn&& fn) {
        ComponentSnapshot snapshot(object);
        for (std::size_t i = 0; i < snapshot.size(); ++i)
            if (Component* c = snapshot[i]; c && c->live_ && !c->destroyed_) fn(*c);
    }
    // Runs a component callback, logging what it throws instead of ending the frame.
    template <class Fn>
    void guarded(Component& c, const char* what, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& ex) {
            reportException(c, what, ex.what());
        } catch (...) {
            reportException(c, what, "unknown exception");
        }
    }

    RoutineScheduler& scheduler() { return scheduler_; }

    // An engine system owned by this world (physics, input, interface...), made on first use with World&,
    // and destroyed after every object has gone.
    template <class S>
    S& service() {
        auto key = std::type_index(typeid(S));
        auto it = services_.find(key);
        if (it == services_.end()) {
            auto made = std::make_shared<S>(*this);
            serviceOrder_.push_back(made);
            it = services_.emplace(key, made).first;
        }
        return *static_cast<S*>(it->second.get());
    }
    template <class S>
    S* findService() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // Transforms changed (moved, turned, scaled or given another parent) since they were last taken, each once:
    // fn(transform) for each, and the list starts again. fn must not destroy objects.
    template <class F>
    void takeMovedTransforms(F&& fn) {
        movedScratch_.swap(movedTransforms_);
        for (Transform* t : movedScratch_) t->listedAt_ = -1;
        for (Transform* t : movedScratch_) fn(*t);
        movedScratch_.clear();
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void runStarts();
    void dispatch(DispatchList& list, const char* what);
    void onComponentAdded(Component& c);
    void goLive(Component& c);
    void goDead(Component& c);
    void refreshComponent(Component& c);
    void onObjectActivated(GameObject& o);
    void onObjectDeactivated(GameObject& o);
    void runPhase(FramePhase phase, float dt);
    void destroyPending();
    void destroyNow(GameObject& object);
    void removeDestroyed();
    void emptyGraveyard();
    GameObject& newObject(std::string name, int scene, std::string tag);
    void destroyComponentNow(Component& c);
    void unloadScene(int serial);
    void activateScene(int buildIndex);
    void processSceneRequests(bool frameStart);
    void indexTag(GameObject& o, const std::string& oldTag);
    void indexComponent(Component& c);
    void unindexComponent(Component& c);
    static bool foundByType(const Component& c) {
        const GameObject& o = *c.owner_;
        return !c.destroyed_ && !o.destroyed_ && o.inWorld() && o.activeInHierarchy_;
    }
    static bool createdBefore(const Component& a, const Component& b) {
        const std::uint64_t objectA = a.owner_->createdSerial_, objectB = b.owner_->createdSerial_;
        return objectA != objectB ? objectA < objectB : a.addedSerial_ < b.addedSerial_;
    }
    void reportException(Component& c, const char* what, const char* message);
    struct ComponentCopy {
        const Component* source;
        SlotId slot;  // reserved for the copy
        GameObject* owner;
    };
    void cloneInto(const GameObject& original, GameObject& copy, std::vector<HandleRemap::Entry>& map,
                   std::vector<ComponentCopy>& components);

    Clock clock_;
    double accumulator_ = 0;
    RoutineScheduler scheduler_{clock_.time, clock_.unscaledTime, clock_.frameCount};
    std::vector<Transform*> movedTransforms_, movedScratch_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Destroyed objects leave their tag list when they are freed (removeDestroyed), not one by one.
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> byTag_;
    // Every component of the world, destroyed ones until they are freed, by its exact type.
    struct TypeBucket {
        const ComponentType* type;
        std::vector<Component*> items;
    };
    std::vector<TypeBucket> byType_;
    std::unordered_map<const ComponentType*, std::int32_t> bucketOf_;
    std::uint64_t typeIndexRevision_ = 0;
    std::uint64_t nextObjectSerial_ = 0, nextComponentSerial_ = 0;
    DispatchList updates_{0}, fixedUpdates_{1}, lateUpdates_{2}, guis_{3};
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    bool anyDestroyed_ = false;
    int destroyNesting_ = 0;
    std::vector<Signal<float>> hooks_;
    std::unordered_map<int, SceneInfo> scenes_;
    int activeScene_ = -1;
    int activeSerial_ = 0;
    int nextSerial_ = 1;
    int pendingLoad_ = -1;
    std::shared_ptr<AsyncSceneLoad> pendingAsync_;
    std::vector<Handle<GameObject>> staged_, keptWhileBuilding_;
    bool building_ = false;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
};

}  // namespace engine
