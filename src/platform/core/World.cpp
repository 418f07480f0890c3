#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

namespace {
World* currentWorld = nullptr;
constexpr int kUpdateSlot = 0;
}  // namespace

World::World() : hooks_(std::size_t(FramePhase::Count)) { currentWorld = this; }

World::~World() {
    std::vector<Handle<GameObject>> roots;
    for (auto& o : objects_)
        if (!o->transform().parent()) roots.emplace_back(o.get());
    for (auto& h : roots)
        if (GameObject* o = h.get()) destroyNow(*o);
    std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
    objects_.clear();
    services_.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();  // newest system first
    if (currentWorld == this) currentWorld = nullptr;
}

World& World::current() {
    if (!currentWorld) throw std::logic_error("no world is running");
    return *currentWorld;
}

bool World::exists() { return currentWorld != nullptr; }

int World::addHook(FramePhase phase, Hook hook) {
    int id = nextHookId_++;
    hooks_[std::size_t(phase)].emplace_back(id, std::move(hook));
    return id;
}

void World::removeHook(FramePhase phase, int id) {
    std::erase_if(hooks_[std::size_t(phase)], [id](auto& h) { return h.first == id; });
}

void World::runPhase(FramePhase phase, float dt) {
    auto hooks = hooks_[std::size_t(phase)];  // a hook may add or remove hooks
    for (auto& [id, hook] : hooks) {
        try {
            hook(dt);
        } catch (const std::exception& ex) {
            Log::error(std::string("Exception in engine system: ") + ex.what());
        }
    }
}

void World::reportException(Component& c, const char* what, const char* message) {
    Log::error(c.type().name + "." + what + " on " + c.gameObject().path() + ": " + message);
}

// ---------------------------------------------------------------- the frame

void World::step(float unscaledDeltaTime) {
    Clock& k = clock_;
    ++k.frameCount;
    Log::setFrame(k.frameCount);
    float unscaled = std::max(0.f, unscaledDeltaTime);
    k.unscaledDeltaTime = unscaled;
    k.unscaledTime += unscaled;
    k.deltaTime = std::min(unscaled, k.maximumDeltaTime) * k.timeScale;
    k.time += k.deltaTime;

    processSceneRequests(true);
    runPhase(FramePhase::InputLatch, k.deltaTime);
    runStarts();

    accumulator_ += k.deltaTime;
    int steps = 0;
    const float frameDelta = k.deltaTime;
    while (accumulator_ + 1e-7 >= k.fixedDeltaTime && steps < k.maximumPhysicsSteps) {
        accumulator_ -= k.fixedDeltaTime;
        ++steps;
        k.inPhysicsStep = true;
        k.fixedTime += k.fixedDeltaTime;
        k.deltaTime = k.fixedDeltaTime;
        runStarts();
        fixedUpdates_.run([&](Component& c, DispatchList::Callback fn) { guarded(c, "fixedUpdate", [&] { fn(c); }); });
        runPhase(FramePhase::PhysicsStep, k.fixedDeltaTime);
        k.deltaTime = frameDelta;
        k.inPhysicsStep = false;
    }
    if (steps == k.maximumPhysicsSteps) accumulator_ = std::min<double>(accumulator_, k.fixedDeltaTime);

    runStarts();
    updates_.run([&](Component& c, DispatchList::Callback fn) {
        if (!c.started_) runStarts();
        guarded(c, "update", [&] { fn(c); });
    });
    scheduler_.runDueInvokes();
    scheduler_.resumeDueRoutines();
    runPhase(FramePhase::AfterUpdate, k.deltaTime);
    lateUpdates_.run([&](Component& c, DispatchList::Callback fn) { guarded(c, "lateUpdate", [&] { fn(c); }); });
    runPhase(FramePhase::BeforeGui, k.deltaTime);
    guis_.run([&](Component& c, DispatchList::Callback fn) { guarded(c, "onGui", [&] { fn(c); }); });
    destroyPending();
    processSceneRequests(false);
    runPhase(FramePhase::EndOfFrame, k.deltaTime);
    updates_.compact();
    fixedUpdates_.compact();
    lateUpdates_.compact();
    guis_.compact();
}

void World::runStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Handle<Component>> batch;
        batch.swap(pendingStarts_);
        for (auto& h : batch) {
            Component* c = h.get();
            if (!c) continue;
            c->pendingStart_ = false;
            if (c->started_ || !c->live_ || c->destroyed_) continue;
            c->started_ = true;
            if (c->type_->start) guarded(*c, "start", [&] { c->type_->start(*c); });
        }
    }
}

// ---------------------------------------------------------------- component life

void World::onComponentAdded(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        if (c.type_->awake) guarded(c, "awake", [&] { c.type_->awake(c); });
    }
    refreshComponent(c);
}

void World::refreshComponent(Component& c) {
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
    if (!c.started_ && !c.pendingStart_) {
        c.pendingStart_ = true;
        pendingStarts_.emplace_back(&c);
    }
    if (t.onEnable) guarded(c, "onEnable", [&] { t.onEnable(c); });
}

void World::goDead(Component& c) {
    c.live_ = false;
    updates_.remove(c);
    fixedUpdates_.remove(c);
    lateUpdates_.remove(c);
    guis_.remove(c);
    if (c.type_->onDisable) guarded(c, "onDisable", [&] { c.type_->onDisable(c); });
}

void World::onObjectActivated(GameObject& o) {
    std::vector<Handle<Component>> list;
    for (auto& c : o.components_) list.emplace_back(c.get());
    for (auto& h : list) {
        Component* c = h.get();
        if (!c || c->destroyed_ || !o.activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            if (c->type_->awake) guarded(*c, "awake", [&] { c->type_->awake(*c); });
        }
        if (h && o.activeInHierarchy_) refreshComponent(*c);
    }
}

void World::onObjectDeactivated(GameObject& o) {
    std::vector<Component*> list;
    for (auto& c : o.components_) list.push_back(c.get());
    for (Component* c : list) {
        if (c->live_) goDead(*c);
        scheduler_.stopAllOf(c);
    }
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, bool inScene) {
    int scene = inScene && !building_ ? activeSerial_ : kNoScene;
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), scene));
    GameObject& o = *objects_.back();
    indexTag(o, "");
    if (inScene && building_) staged_.emplace_back(&o);
    o.refreshActive();
    return o;
}

void World::cloneInto(const GameObject& original, GameObject& copy, std::unordered_map<std::uint64_t, SlotId>& map,
                      std::vector<const Component*>& components) {
    map[original.slotId().key()] = copy.slotId();
    copy.tag_ = original.tag_;
    indexTag(copy, "Untagged");
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    for (auto& c : original.components_) {
        if (c->destroyed_) continue;
        map[c->slotId().key()] = SlotTable::reserve();
        components.push_back(c.get());
    }
    for (Transform* child : original.transform_.children()) {
        objects_.push_back(std::make_unique<GameObject>(*this, child->gameObject().name_, kNoScene));
        GameObject& childCopy = *objects_.back();
        childCopy.transform_.parent_ = &copy.transform_;
        copy.transform_.children_.push_back(&childCopy.transform_);
        cloneInto(child->gameObject(), childCopy, map, components);
    }
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
    return instantiate(original, original.transform_.position(), original.transform_.rotation(), parent);
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, original.name_, kNoScene));
    GameObject& copy = *objects_.back();
    indexTag(copy, "");
    std::unordered_map<std::uint64_t, SlotId> map;
    std::vector<const Component*> components;
    cloneInto(original, copy, map, components);
    {
        // Slots of the copies are taken before any is built, so references between them can be remapped.
        HandleRemap remap(map);
        for (const Component* source : components) {
            SlotId reserved = map.at(source->slotId().key());
            if (!source->type_->clone) {
                Log::error("Cannot copy component " + source->type_->name + " of " + original.name_);
                SlotTable::release(reserved);
                continue;
            }
            SlotTable::claimNext(reserved);
            std::unique_ptr<Component> made = source->type_->clone(*source);
            made->enabled_ = source->enabled_;
            GameObject* owner = static_cast<GameObject*>(SlotTable::lookup(map.at(source->owner_->slotId().key())));
            owner->attach(std::move(made), *source->type_);
        }
    }
    copy.transform_.localPosition_ = position;
    copy.transform_.localRotation_ = rotation;
    copy.transform_.localScale_ = original.transform_.localScale_;
    if (parent) {
        copy.transform_.parent_ = parent;
        parent->children_.push_back(&copy.transform_);
        copy.transform_.setPosition(position);
        copy.transform_.setRotation(rotation);
    }
    int scene = parent ? parent->gameObject().scene_ : (building_ ? kNoScene : activeSerial_);
    if (building_ && !parent) staged_.emplace_back(&copy);
    copy.setScene(scene);
    copy.refreshActive();
    return copy;
}

void World::destroy(GameObject& object, float delay) {
    if (delay > 0) {
        scheduler_.invoke(nullptr, "destroy", [this, h = Handle<GameObject>(&object)] {
            if (GameObject* o = h.get()) destroy(*o);
        }, delay, -1);
        return;
    }
    destroyQueue_.push_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    componentDestroyQueue_.push_back(&component);
}

void World::destroyImmediate(GameObject& object) {
    destroyNow(object);
    std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
}

void World::keepAcrossScenes(GameObject& object) {
    GameObject& root = object.transform_.root().gameObject();
    if (!root.inWorld()) return;
    root.setScene(kSurvivingScene);
}

void World::destroyComponentNow(Component& c) {
    if (c.live_) goDead(c);
    scheduler_.stopAllOf(&c);
    scheduler_.cancelInvoke(&c, nullptr);
    if (c.awoken_ && c.type_->onDestroy) guarded(c, "onDestroy", [&] { c.type_->onDestroy(c); });
}

void World::destroyNow(GameObject& object) {
    if (object.destroyed_) return;
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (Transform* t : o->transform_.children()) stack.push_back(&t->gameObject());
    }
    for (GameObject* o : subtree) o->destroyed_ = true;
    object.refreshActive();  // runs the disable callbacks down the tree
    for (GameObject* o : subtree)
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            destroyComponentNow(*c);
        }
    object.transform_.detachFromParent();
    for (GameObject* o : subtree) {
        auto it = byTag_.find(o->tag_);
        if (it != byTag_.end()) std::erase(it->second, o);
    }
    anyDestroyed_ = true;
}

void World::destroyPending() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Handle<GameObject>> objects(destroyQueue_.begin(), destroyQueue_.end());
        destroyQueue_.clear();
        std::vector<Handle<Component>> comps(componentDestroyQueue_.begin(), componentDestroyQueue_.end());
        componentDestroyQueue_.clear();
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c) continue;
            destroyComponentNow(*c);
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        for (auto& h : objects)
            if (GameObject* o = h.get()) destroyNow(*o);
    }
    if (anyDestroyed_) {
        anyDestroyed_ = false;
        std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
    }
}

void World::indexTag(GameObject& o, const std::string& oldTag) {
    if (!oldTag.empty()) {
        auto it = byTag_.find(oldTag);
        if (it != byTag_.end()) std::erase(it->second, &o);
    }
    byTag_[o.tag_].push_back(&o);
}

GameObject* World::find(std::string_view name) const {
    if (!name.empty() && name.find('/') != std::string_view::npos) {
        std::string_view path = name.front() == '/' ? name.substr(1) : name;
        std::string_view rootName = path.substr(0, path.find('/'));
        std::string_view rest = rootName.size() < path.size() ? path.substr(rootName.size() + 1) : std::string_view{};
        for (GameObject* root : rootObjects()) {
            if (root->name_ != rootName) continue;
            Transform* t = rest.empty() ? &root->transform_ : root->transform_.find(rest);
            if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
        }
        return nullptr;
    }
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (!o->destroyed_ && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second)
        if (!o->destroyed_ && o->activeInHierarchy_) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::rootObjects() const {
    std::vector<GameObject*> out;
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

void World::loadScene(int buildIndex) { pendingLoad_ = buildIndex; }

std::shared_ptr<AsyncSceneLoad> World::loadSceneAsync(int buildIndex) {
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
        if (!load->allowSceneActivation) return;
        pendingAsync_.reset();
        loadSceneNow(load->buildIndex);
        load->progress = 1;
        load->isDone = true;
        return;
    }
    if (pendingLoad_ < 0) return;
    int index = pendingLoad_;
    pendingLoad_ = -1;
    loadSceneNow(index);
}

void World::unloadScene(int serial) {
    std::vector<Handle<GameObject>> roots;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->scene_ == serial && !o->transform_.parent()) roots.emplace_back(o.get());
    for (auto& h : roots)
        if (GameObject* o = h.get()) destroyNow(*o);
    destroyPending();
    runPhase(FramePhase::SceneUnloaded, 0);
}

void World::activateScene(int buildIndex) {
    const SceneInfo& info = *sceneInfo(buildIndex);
    if (activeSerial_ != 0) unloadScene(activeSerial_);
    activeScene_ = buildIndex;
    activeSerial_ = nextSerial_++;
    building_ = true;
    staged_.clear();
    bool ok = true;
    try {
        if (info.build) info.build(*this);
    } catch (const std::exception& ex) {
        ok = false;
        Log::error("Scene " + info.name + " (" + std::to_string(buildIndex) + ") failed to load: " + ex.what());
    }
    building_ = false;
    std::vector<Handle<GameObject>> staged;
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
    if (!ok) {
        destroyPending();
        return;
    }
    for (auto& h : staged)
        if (GameObject* o = h.get(); o && !o->transform_.parent()) o->refreshActive();
}

// ---------------------------------------------------------------- app events

void World::sendFocusChanged(bool focused) {
    std::vector<Handle<Component>> all;
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->live_ && c->type_->onFocusChanged) all.emplace_back(c.get());
    for (auto& h : all)
        if (Component* c = h.get(); c && c->live_) guarded(*c, "onFocusChanged", [&] { c->type_->onFocusChanged(*c, focused); });
}

void World::sendQuit() {
    std::vector<Handle<Component>> all;
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->live_ && c->type_->onQuit) all.emplace_back(c.get());
    for (auto& h : all)
        if (Component* c = h.get(); c && c->live_) guarded(*c, "onQuit", [&] { c->type_->onQuit(*c); });
}

}  // namespace engine
