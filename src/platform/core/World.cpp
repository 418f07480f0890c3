/*
 * Runs the frame and owns what lives in it: game objects, component callbacks, destruction, the
 * tag and type indexes, and scenes. step() fixes the order of starts, physics steps, updates,
 * delayed calls, destruction and scene changes. Callbacks may create or destroy objects, so much
 * of the code holds handles or snapshots and checks state again after a call. Destruction goes in
 * stages: objects are marked and get their callbacks, then leave the world and give up their
 * slots, and their memory is freed later from the graveyard.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/ComponentSnapshot.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
World* currentWorld = nullptr;

// Raises a depth counter for one scope and lowers it on the way out, also when an exception leaves
// the scope.
struct Nested {
    int& depth;
    explicit Nested(int& d) : depth(++d) {}
    ~Nested() { --depth; }
};
}  // namespace

// The newest world becomes the current one as soon as it is built. There is one hook list per
// frame phase, indexed by the phase's number.
World::World() : hooks_(std::size_t(FramePhase::Count)) { currentWorld = this; }

World::~World() {
    // Handles, because the callbacks of one root may destroy another before its turn.
    std::vector<Handle<GameObject>> roots;
    for (auto& o : objects_)
        if (!o->transform().parent()) roots.emplace_back(o.get());
    for (auto& h : roots)
        if (GameObject* o = h.get()) destroyNow(*o);
    removeDestroyed();
    emptyGraveyard();
    // Objects go before the services, so a service is still there while object and component
    // destructors run.
    objects_.clear();
    services_.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();  // newest system first
    // A world built later may have taken over as current and must stay so.
    if (currentWorld == this) currentWorld = nullptr;
}

World& World::current() {
    // exists() is the question to ask first where having no world is normal.
    if (!currentWorld) throw std::logic_error("no world is running");
    return *currentWorld;
}

bool World::exists() { return currentWorld != nullptr; }

int World::addHook(FramePhase phase, Hook hook) { return hooks_[std::size_t(phase)].add(std::move(hook)); }

void World::removeHook(FramePhase phase, int id) { hooks_[std::size_t(phase)].remove(id); }

void World::runPhase(FramePhase phase, float dt) {
    // Uses forEach instead of emit to give each hook its own try block: one that throws a
    // std::exception is logged and the hooks after it still run.
    hooks_[std::size_t(phase)].forEach([&](Hook& hook) {
        try {
            hook(dt);
        } catch (const std::exception& ex) {
            Log::error(std::string("Exception in engine system: ") + ex.what());
        }
    });
}

void World::reportException(Component& c, const char* what, const char* message) {
    Log::error(c.type().name + "." + what + " on " + c.gameObject().path() + ": " + message);
}

// ---------------------------------------------------------------- the frame

void World::step(float unscaledDeltaTime) {
    Clock& k = clock_;
    ++k.frameCount;
    Log::setFrame(k.frameCount);
    // A negative frame time counts as 0, so real time does not run backwards.
    float unscaled = std::max(0.f, unscaledDeltaTime);
    k.unscaledDeltaTime = unscaled;
    k.unscaledTime += unscaled;
    // A hitch of 1 s with the cap at 1/3 s and a scale of 0.5 gives a deltaTime of about 0.167,
    // while unscaledTime moves on by the full second.
    k.deltaTime = std::min(unscaled, k.maximumDeltaTime) * k.timeScale;
    k.time += k.deltaTime;

    // An async load goes active here, ahead of input and starts, so the new scene's components
    // start within this frame.
    processSceneRequests(true);
    runPhase(FramePhase::InputLatch, k.deltaTime);
    runStarts();

    accumulator_ += k.deltaTime;
    int steps = 0;
    const float frameDelta = k.deltaTime;
    // A frame of 0.05 s with a fixed step of 0.02 s runs two steps and leaves 0.01 s for the next
    // frame. The small tolerance keeps rounding from putting off a step that is due.
    while (accumulator_ + 1e-7 >= k.fixedDeltaTime && steps < k.maximumPhysicsSteps) {
        accumulator_ -= k.fixedDeltaTime;
        ++steps;
        k.inPhysicsStep = true;
        k.fixedTime += k.fixedDeltaTime;
        // Code that reads deltaTime inside a physics step must see the fixed step; the frame's own
        // value is put back after the step.
        k.deltaTime = k.fixedDeltaTime;
        dispatch(fixedUpdates_, "fixedUpdate");
        runPhase(FramePhase::PhysicsStep, k.fixedDeltaTime);
        k.deltaTime = frameDelta;
        k.inPhysicsStep = false;
    }
    // Drops the backlog once the step limit is hit, or a slow frame would cause more steps and
    // slower frames. With 1/3 s due, steps of 0.02 s and a limit of 8, about 0.173 s is left and
    // is cut to 0.02 s.
    if (steps == k.maximumPhysicsSteps) accumulator_ = std::min<double>(accumulator_, k.fixedDeltaTime);

    dispatch(updates_, "update");
    // Delayed calls and routines run between update and lateUpdate, so lateUpdate sees what they
    // changed.
    scheduler_.runDueInvokes();
    scheduler_.resumeDueRoutines();
    runPhase(FramePhase::AfterUpdate, k.deltaTime);
    dispatch(lateUpdates_, "lateUpdate");
    runPhase(FramePhase::BeforeGui, k.deltaTime);
    dispatch(guis_, "onGui");
    // Destruction asked for earlier in the frame is carried out here, after the last per-frame
    // callback and before a requested scene replaces the current one.
    destroyPending();
    processSceneRequests(false);
    runPhase(FramePhase::EndOfFrame, k.deltaTime);
    // Waits for the last hooks of the frame, since until then a callback of a destroyed object
    // could still be on the stack.
    emptyGraveyard();
    updates_.compact();
    fixedUpdates_.compact();
    lateUpdates_.compact();
    guis_.compact();
}

// Components that went live since the last pass (created in a callback, a routine, a delayed call or an
// engine system) start before any per-frame callback reaches them.
void World::dispatch(DispatchList& list, const char* what) {
    runStarts();
    list.run([&](Component& c, DispatchList::Callback fn) {
        // A component that went live during this very pass may be reached before it has started,
        // so pending starts run first.
        if (!c.started_) runStarts();
        guarded(c, what, [&] { fn(c); });
    });
}

void World::runStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Handle<Component>> batch;
        // A start callback may add components, which changes pendingStarts_. The batch is swapped
        // out to keep this loop steady, and the outer loop repeats until nothing waits.
        batch.swap(pendingStarts_);
        for (auto& h : batch) {
            Component* c = h.get();
            if (!c) continue;
            // Cleared even when the start is then skipped: a component disabled before its start
            // has to be queued again by goLive() when it comes back.
            c->pendingStart_ = false;
            if (c->started_ || !c->live_ || c->destroyed_) continue;
            // Set before the call, so a nested runStarts() cannot start it a second time.
            c->started_ = true;
            if (c->type_->start) guarded(*c, "start", [&] { c->type_->start(*c); });
        }
    }
}

// ---------------------------------------------------------------- component life

void World::onComponentAdded(Component& c) {
    // Awake may destroy the component; the handle then reads empty and c must not be touched
    // again.
    Handle<Component> alive(&c);
    if (!c.awoken_) {
        c.awoken_ = true;
        if (c.type_->awake) guarded(c, "awake", [&] { c.type_->awake(c); });
    }
    if (alive) refreshComponent(c);
}

void World::refreshComponent(Component& c) {
    // A component is live while it is enabled, not marked destroyed and its object is active in
    // the hierarchy. Acting only on a change keeps onEnable and onDisable in turns.
    bool should = c.enabled_ && !c.destroyed_ && c.owner_->activeInHierarchy_;
    if (should && !c.live_) goLive(c);
    else if (!should && c.live_) goDead(c);
}

void World::goLive(Component& c) {
    c.live_ = true;
    const ComponentType& t = *c.type_;
    if (t.update) updates_.add(c, t.update);
    if (t.fixedUpdate) fixedUpdates_.add(c, t.fixedUpdate);
    if (t.lateUpdate) lateUpdates_.add(c, t.lateUpdate);
    if (t.onGui) guis_.add(c, t.onGui);
    // The flag stops a second entry when a component is switched off and on again before the next
    // runStarts().
    if (!c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        pendingStarts_.emplace_back(&c);
    }
    // Runs last because the callback may disable or destroy the component, and nothing after it
    // relies on the component's state.
    if (t.onEnable) guarded(c, "onEnable", [&] { t.onEnable(c); });
}

void World::goDead(Component& c) {
    // Cleared before the callback, so a refresh from inside onDisable does not take the component
    // down twice.
    c.live_ = false;
    updates_.remove(c);
    fixedUpdates_.remove(c);
    lateUpdates_.remove(c);
    guis_.remove(c);
    if (c.type_->onDisable) guarded(c, "onDisable", [&] { c.type_->onDisable(c); });
}

// Both run over a snapshot and look at the object's state before each component: a callback may
// switch the object back, or destroy it (then every component of it reads as gone).
void World::onObjectActivated(GameObject& o) {
    ComponentSnapshot list(o);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || c->destroyed_ || !o.activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            if (c->type_->awake) guarded(*c, "awake", [&] { c->type_->awake(*c); });
        }
        // The snapshot is asked again because awake may have destroyed the component or switched
        // its object off.
        if (list[i] && o.activeInHierarchy_) refreshComponent(*c);
    }
}

void World::onObjectDeactivated(GameObject& o) {
    ComponentSnapshot list(o);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || o.activeInHierarchy_) continue;
        if (c->live_) goDead(*c);
        // The scheduler's work for a component is stopped here and not in goDead(), so disabling
        // just the component leaves that work running.
        if (list[i] && !o.activeInHierarchy_) scheduler_.stopAllOf(c);
    }
}

// ---------------------------------------------------------------- objects

GameObject& World::newObject(std::string name, int scene, std::string tag) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), scene));
    GameObject& o = *objects_.back();
    o.createdSerial_ = nextObjectSerial_++;
    o.tag_ = std::move(tag);
    // The tag index holds plain pointers; removeDestroyed() must take them out before the object's
    // memory goes.
    byTag_[o.tag_].push_back(&o);
    return o;
}

GameObject& World::createObject(std::string name, bool inScene) {
    // While a scene is being built, its objects stay outside the world in staged_; activateScene()
    // moves them in once the builder is through.
    int scene = inScene && !building_ ? activeSerial_ : kNoScene;
    GameObject& o = newObject(std::move(name), scene, "Untagged");
    if (inScene && building_) staged_.emplace_back(&o);
    o.refreshActive();
    return o;
}

// Copies the object tree depth first, but only reserves slots for the components and notes what to
// build; instantiate() builds them afterwards. map pairs each original's key with the slot of its
// copy.
void World::cloneInto(const GameObject& original, GameObject& copy, std::vector<HandleRemap::Entry>& map,
                      std::vector<ComponentCopy>& components) {
    map.emplace_back(original.slotId().key(), copy.slotId());
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    // The three fields above are written directly, so one touch stamps them together.
    copy.transform_.touchTurn();
    copy.components_.reserve(original.components_.size());
    for (auto& c : original.components_) {
        if (c->destroyed_) continue;
        SlotId slot = SlotTable::reserve();
        map.emplace_back(c->slotId().key(), slot);
        components.push_back({c.get(), slot, &copy});
    }
    copy.transform_.children_.reserve(original.transform_.children_.size());
    for (Transform* child : original.transform_.children()) {
        const GameObject& childOriginal = child->gameObject();
        GameObject& childCopy = newObject(childOriginal.name_, kNoScene, childOriginal.tag_);
        // Linked by hand rather than with setParent(), which would recompute a local pose that is
        // already right.
        childCopy.transform_.parent_ = &copy.transform_;
        childCopy.transform_.touchParent();
        copy.transform_.children_.push_back(&childCopy.transform_);
        cloneInto(childOriginal, childCopy, map, components);
    }
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
    // Without a parent the copy takes the original's world pose: an original at local x 1 under an
    // unturned, unscaled parent at x 5 gives a root at x 6.
    if (!parent) return instantiate(original, original.transform_.position(), original.transform_.rotation());
    // Under a parent the copy keeps the original's local pose, relative to its new parent.
    Vec3 position = parent->transformPoint(original.transform_.localPosition_);
    // Turned into a world pose because the overload below expects one.
    Quat rotation = parent->rotation() * original.transform_.localRotation_;
    return instantiate(original, position, rotation, parent);
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    GameObject& copy = newObject(original.name_, kNoScene, original.tag_);
    std::vector<HandleRemap::Entry> map;
    std::vector<ComponentCopy> components;
    cloneInto(original, copy, map, components);
    std::sort(map.begin(), map.end(), [](auto& a, auto& b) { return a.first < b.first; });
    {
        // Slots of the copies are taken before any is built, so references between them can be remapped.
        HandleRemap remap(map);
        for (const ComponentCopy& part : components) {
            const ComponentType& type = *part.source->type_;
            std::unique_ptr<Component> made;
            if (type.clone) {
                SlotTable::claimNext(part.slot);
                try {
                    made = type.clone(*part.source);
                } catch (const std::exception& ex) {
                    Log::error("Cannot copy component " + type.name + " of " + original.name_ + ": " + ex.what());
                }
                // Withdraws the claim even after a failure, so that a reserved slot left untaken
                // does not go to the next component built.
                SlotTable::claimNext({});
            } else {
                Log::error("Cannot copy component " + type.name + " of " + original.name_);
            }
            if (!made) {
                SlotTable::release(part.slot);  // no effect if the failed copy took and gave back its slot
                // A component that cannot be copied is left out and the rest of the copy goes on.
                continue;
            }
            // Written to the field, which runs no callback while the copy is still half built.
            made->enabled_ = part.source->enabled_;
            part.owner->attach(std::move(made), type);
        }
    }
    // Replaces the root's local pose taken over by cloneInto(). For a root, local and world pose
    // are the same.
    copy.transform_.localPosition_ = position;
    copy.transform_.localRotation_ = rotation;
    copy.transform_.localScale_ = original.transform_.localScale_;
    copy.transform_.touchTurn();
    if (parent) {
        copy.transform_.parent_ = parent;
        copy.transform_.touchParent();
        parent->children_.push_back(&copy.transform_);
        // The setters turn the world pose into local values, so the parent link must already be in
        // place.
        copy.transform_.setPosition(position);
        copy.transform_.setRotation(rotation);
    }
    // A copy under a parent shares its scene. A root joins the active scene, or waits in staged_
    // while a scene is being built.
    int scene = parent ? parent->gameObject().scene_ : (building_ ? kNoScene : activeSerial_);
    if (building_ && !parent) staged_.emplace_back(&copy);
    copy.setScene(scene);
    // Comes last, so components wake only when the pose, the parent, the scene and the other
    // components of the copy are in place.
    copy.refreshActive();
    return copy;
}

void World::destroy(GameObject& object, float delay) {
    if (delay > 0) {
        // The handle makes the delayed call harmless if the object is gone by then. When it fires,
        // the object joins the queue as with an undelayed call.
        scheduler_.invoke(
            nullptr, "destroy",
            [this, h = Handle<GameObject>(&object)] {
                if (GameObject* o = h.get()) destroy(*o);
            },
            delay, -1);
        return;
    }
    // Queuing an object twice does no harm: destroyNow() passes over one already marked.
    destroyQueue_.emplace_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroyed_) return;
    // Marked at once, so it cannot go live or start any more, while its removal waits for
    // destroyPending().
    component.destroyed_ = true;
    ++typeIndexRevision_;
    componentDestroyQueue_.emplace_back(&component);
}

void World::destroyImmediate(GameObject& object) {
    // The object's memory lasts until the graveyard is emptied. Called from inside another
    // destruction, this leaves the removal to the outermost one.
    destroyNow(object);
    removeDestroyed();
}

void World::keepAcrossScenes(GameObject& object) {
    // The whole tree survives, whichever object in it was passed.
    GameObject& root = object.transform_.root().gameObject();
    if (!root.inWorld()) {
        // A scene being built marks it: it joins the surviving objects when the scene is activated.
        if (building_ && std::any_of(staged_.begin(), staged_.end(), [&](auto& h) { return h.get() == &root; }))
            keptWhileBuilding_.emplace_back(&root);
        return;
    }
    root.setScene(kSurvivingScene);
}

void World::destroyComponentNow(Component& c) {
    // destroyed_ cannot serve as this guard, because destroy() sets it before the callbacks have
    // run.
    if (c.retired_) return;
    c.retired_ = true;  // from here on it starts no routine or delayed call
    Handle<Component> alive(&c);
    if (c.live_) goDead(c);
    // onDestroy is owed only to a component that was awoken. The handle is checked after each
    // callback, since either may have released the component.
    if (alive && c.awoken_ && c.type_->onDestroy) guarded(c, "onDestroy", [&] { c.type_->onDestroy(c); });
    if (alive) scheduler_.forget(&c);
}

void World::destroyNow(GameObject& object) {
    if (object.destroyed_) return;
    // Nothing leaves the world until the outermost destruction is through (a callback may destroy more).
    Nested nested(destroyNesting_);
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (Transform* t : o->transform_.children()) stack.push_back(&t->gameObject());
    }
    // The whole subtree is marked before the first callback, so a callback that looks at a
    // relative already finds it destroyed.
    for (GameObject* o : subtree) o->destroyed_ = true;
    object.refreshActive();  // runs the disable callbacks down the tree
    for (GameObject* o : subtree)
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            ++typeIndexRevision_;
            destroyComponentNow(*c);
        }
    // Only the top is cut off; links inside the tree stay, and removeDestroyed() follows them to
    // children moved in meanwhile.
    object.transform_.detachFromParent();
    anyDestroyed_ = true;
}

// The one place where destroyed objects leave the world (for the graveyard).
void World::removeDestroyed() {
    if (!anyDestroyed_ || destroyNesting_ > 0) return;
    // Holds the depth above 0, so a destroyImmediate() from a callback below cannot enter this
    // function while it walks objects_.
    Nested nested(destroyNesting_);
    // A callback run during the destruction may have moved an object into or out of a dying tree:
    // what hangs under a destroyed object goes with it, a destroyed object leaves a surviving parent.
    for (bool again = true; again;) {
        // Destroying a child runs callbacks that may move more objects, so passes repeat until one
        // finds no surviving child.
        again = false;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            if (!o.destroyed_) continue;
            if (Transform* parent = o.transform_.parent(); parent && !parent->gameObject().destroyed_)
                o.transform_.detachFromParent();
            for (std::size_t k = 0; k < o.transform_.children_.size();) {
                GameObject& child = o.transform_.children_[k]->gameObject();
                if (child.destroyed_) {
                    // The index moves on only past a destroyed child; a survivor gets detached,
                    // which brings the next child to the same place.
                    ++k;
                    continue;
                }
                destroyNow(child);  // detaches it
                again = true;
            }
        }
    }
    anyDestroyed_ = false;
    // Must come before the graveyard is emptied, or tag searches would follow pointers to freed
    // objects.
    for (auto& [tag, list] : byTag_) std::erase_if(list, [](GameObject* o) { return o->destroyed_; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]->destroyed_) {
            // Survivors slide down in order, and find() depends on that order for which namesake
            // comes first. With A, B, C and B destroyed, C moves from place 2 to 1 and kept ends
            // at 2.
            if (kept != i) objects_[kept] = std::move(objects_[i]);
            ++kept;
            continue;
        }
        GameObject& o = *objects_[i];
        for (auto& c : o.components_) {
            unindexComponent(*c);
            // Giving back the slot is what makes handles read empty, while the memory itself moves
            // to deadObjects_.
            SlotTable::release(c->slotId());
        }
        SlotTable::release(o.slotId());
        deadObjects_.push_back(std::move(objects_[i]));
    }
    objects_.resize(kept);
}

// Freed objects and components go here first: their handles read empty at once, but the memory lasts
// until the frame is over, because a callback of theirs may still be running further up the stack.
void World::emptyGraveyard() {
    // Holds components destroyed singly; those of a destroyed object are still inside it and are
    // freed with it.
    deadComponents_.clear();
    deadObjects_.clear();
}

void World::destroyPending() {
    // Callbacks may queue more destruction, so the queues are swapped out and the loop goes on
    // until both stay empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Handle<GameObject>> objects;
        objects.swap(destroyQueue_);
        std::vector<Handle<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c) continue;
            destroyComponentNow(*c);
            // onDestroy may have led to the component's release already; c would then no longer
            // belong in its owner's list.
            if (!h) continue;
            auto& list = c->owner_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                unindexComponent(*c);
                SlotTable::release(c->slotId());
                deadComponents_.push_back(std::move(*it));
                list.erase(it);
                // Built anew from the components that remain, because another one may need the
                // same contact callback as the one removed.
                std::uint8_t callbacks = 0;
                for (auto& other : list) callbacks |= other->type().contactCallbacks();
                c->owner_->setContactCallbacks(callbacks);
            }
        }
        for (auto& h : objects)
            if (GameObject* o = h.get()) destroyNow(*o);
    }
    // Objects marked in any round leave together, in one pass over the object list.
    removeDestroyed();
}

void World::indexComponent(Component& c) {
    c.addedSerial_ = nextComponentSerial_++;
    ++typeIndexRevision_;
    // A type seen for the first time gets the next bucket: with three buckets in place, its number
    // is 3. Each component remembers its bucket and place, so it can be taken out without a
    // search.
    auto [it, added] = bucketOf_.try_emplace(c.type_, std::int32_t(byType_.size()));
    if (added) byType_.push_back(TypeBucket{c.type_, {}});
    auto& items = byType_[std::size_t(it->second)].items;
    c.typeBucket_ = it->second;
    c.typeSlot_ = std::int32_t(items.size());
    items.push_back(&c);
}

// The last of its bucket takes its place.
void World::unindexComponent(Component& c) {
    // A negative bucket means not indexed, so a second call changes nothing.
    if (c.typeBucket_ < 0) return;
    ++typeIndexRevision_;
    auto& items = byType_[std::size_t(c.typeBucket_)].items;
    Component* last = items.back();
    // In a bucket of four, removing place 1 moves the one at place 3 there. A bucket is therefore
    // not in the order of adding; addedSerial_ still records that.
    items[std::size_t(c.typeSlot_)] = last;
    last->typeSlot_ = c.typeSlot_;
    items.pop_back();
    c.typeBucket_ = c.typeSlot_ = -1;
}

// Expects the object to carry its new tag already; the old one is passed in to find the entry to
// remove.
void World::indexTag(GameObject& o, const std::string& oldTag) {
    if (auto it = byTag_.find(oldTag); it != byTag_.end()) std::erase(it->second, &o);
    byTag_[o.tag_].push_back(&o);
}

GameObject* World::find(std::string_view name) const {
    // A slash makes the name a path from a root, and one leading slash is dropped: "/A/B/C" gives
    // the root name "A" and the rest "B/C".
    if (!name.empty() && name.find('/') != std::string_view::npos) {
        std::string_view path = name.front() == '/' ? name.substr(1) : name;
        std::string_view rootName = path.substr(0, path.find('/'));
        std::string_view rest = rootName.size() < path.size() ? path.substr(rootName.size() + 1) : std::string_view{};
        for (GameObject* root : rootObjects()) {
            if (root->name_ != rootName) continue;
            Transform* t = rest.empty() ? &root->transform_ : root->transform_.find(rest);
            // Roots may share a name, so when this one has no active match the search goes on with
            // the next.
            if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
        }
        return nullptr;
    }
    // A plain name matches at any depth, and the first active object in list order wins.
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (!o->destroyed_ && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    out.reserve(it->second.size());
    for (GameObject* o : it->second)
        if (!o->destroyed_ && o->activeInHierarchy_) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::rootObjects() const {
    std::vector<GameObject*> out;
    // Objects outside the world, such as those staged for a scene being built, are left out.
    for (auto& o : objects_)
        if (!o->destroyed_ && o->inWorld() && !o->transform_.parent()) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- scenes

void World::registerScene(SceneInfo info) { scenes_[info.buildIndex] = std::move(info); }

void World::clearScenes() { scenes_.clear(); }

const SceneInfo* World::sceneInfo(int buildIndex) const {
    auto it = scenes_.find(buildIndex);
    return it == scenes_.end() ? nullptr : &it->second;
}

// Only notes the request, which step() carries out after destruction near the end of the frame. A
// later call before then replaces it.
void World::loadScene(int buildIndex) { pendingLoad_ = buildIndex; }

std::shared_ptr<AsyncSceneLoad> World::loadSceneAsync(int buildIndex) {
    // A new request takes the place of one still waiting.
    pendingAsync_ = std::make_shared<AsyncSceneLoad>();
    pendingAsync_->buildIndex = buildIndex;
    return pendingAsync_;
}

bool World::loadSceneNow(int buildIndex) {
    if (!sceneInfo(buildIndex)) {
        Log::error("No scene with build index " + std::to_string(buildIndex));
        return false;
    }
    activateScene(buildIndex);
    return true;
}

void World::processSceneRequests(bool frameStart) {
    if (frameStart) {
        if (!pendingAsync_) return;
        auto load = pendingAsync_;
        load->progress = 0.9f;
        // While activation is held back, progress stays at 0.9 and the request is looked at again
        // each frame.
        if (!load->allowSceneActivation) return;
        // Cleared before loading, so the scene's builder can make a new request without it being
        // wiped here; the local pointer keeps this load alive.
        pendingAsync_.reset();
        loadSceneNow(load->buildIndex);
        load->progress = 1;
        load->isDone = true;
        return;
    }
    if (pendingLoad_ < 0) return;
    int index = pendingLoad_;
    // Cleared first, so a loadScene() call made while this scene loads is kept for a later frame.
    pendingLoad_ = -1;
    loadSceneNow(index);
}

void World::unloadScene(int serial) {
    std::vector<Handle<GameObject>> roots;
    // Matching on the scene's serial spares the objects kept across scenes, which carry
    // kSurvivingScene. Children go with their root.
    for (auto& o : objects_)
        if (!o->destroyed_ && o->scene_ == serial && !o->transform_.parent()) roots.emplace_back(o.get());
    for (auto& h : roots)
        if (GameObject* o = h.get()) destroyNow(*o);
    destroyPending();
    // Hooks for this phase run once the scene's objects have left the world.
    runPhase(FramePhase::SceneUnloaded, 0);
}

void World::activateScene(int buildIndex) {
    const SceneInfo info = *sceneInfo(buildIndex);  // a copy: the builder may register or clear scenes
    // The old scene is taken down completely before the builder runs, so the two do not overlap.
    if (activeSerial_ != 0) unloadScene(activeSerial_);
    activeScene_ = buildIndex;
    // Each activation gets a new serial, so loading the same build index again still tells old
    // objects from new.
    activeSerial_ = nextSerial_++;
    // From here createObject() and instantiate() put new roots into staged_ instead of the active
    // scene.
    building_ = true;
    staged_.clear();
    keptWhileBuilding_.clear();
    bool ok = true;
    std::string failure;
    try {
        if (info.build) info.build(*this);
    } catch (const std::exception& ex) {
        ok = false;
        failure = ex.what();
    } catch (...) {
        ok = false;
        failure = "unknown exception";
    }
    building_ = false;
    if (!ok) Log::error("Scene " + info.name + " (" + std::to_string(buildIndex) + ") failed to load: " + failure);
    std::vector<Handle<GameObject>> staged;
    // Takes the list out of the member, so callbacks run below cannot change what is being walked.
    staged.swap(staged_);
    for (auto& h : staged) {
        GameObject* o = h.get();
        if (!o) continue;
        if (!ok) {
            destroyNow(*o);
            continue;
        }
        if (o->transform_.parent()) continue;  // moves in with its root
        o->setScene(activeSerial_);
    }
    // Runs after the loop above, which put these roots into the active scene; the other way round
    // they would lose their place among the survivors.
    if (ok)
        for (auto& h : keptWhileBuilding_)
            if (GameObject* o = h.get(); o && !o->transform_.parent()) o->setScene(kSurvivingScene);
    keptWhileBuilding_.clear();
    // Nothing of a failed build stays: its staged objects were marked above and leave here, before
    // any of them is activated.
    if (!ok) {
        destroyPending();
        return;
    }
    // Gathered afresh because moving objects in may have changed them. Activation comes last, when
    // the staged roots are in place, so an awake can rely on the rest of the scene.
    std::vector<GameObject*> roots;
    for (auto& h : staged)
        if (GameObject* o = h.get(); o && !o->transform_.parent()) roots.push_back(o);
    GameObject::refreshActive(roots);
}

// ---------------------------------------------------------------- app events

void World::sendFocusChanged(bool focused) {
    // Receivers are gathered before the first call, because a callback may add or destroy objects
    // and upset the loops over them. Each is checked again before its turn, so one switched off or
    // destroyed meanwhile is passed over.
    std::vector<Handle<Component>> all;
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->live_ && c->type_->onFocusChanged) all.emplace_back(c.get());
    for (auto& h : all)
        if (Component* c = h.get(); c && c->live_)
            guarded(*c, "onFocusChanged", [&] { c->type_->onFocusChanged(*c, focused); });
}

void World::sendQuit() {
    // Gathered first for the same reason as in sendFocusChanged(); a component created by a quit
    // callback gets no call.
    std::vector<Handle<Component>> all;
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->live_ && c->type_->onQuit) all.emplace_back(c.get());
    for (auto& h : all)
        if (Component* c = h.get(); c && c->live_) guarded(*c, "onQuit", [&] { c->type_->onQuit(*c); });
}

}  // namespace engine
