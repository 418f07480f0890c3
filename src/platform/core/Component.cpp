/*
 * Hands a component's routines and delayed calls to its world's scheduler, mostly keyed by the
 * component itself. Starting either is quietly refused without an owner or after retirement.
 * Stopping, cancelling and querying go straight to world(), so they need a component that already
 * belongs to one.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner only the flag changes; otherwise the world is told after the new value is
    // stored.
    if (owner_) owner_->world().refreshComponent(*this);
}

Component::~Component() {
    // Whatever way it went, nothing may run for it any more.
    if (owner_) owner_->world().scheduler().forget(this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    // The caller gets an empty handle and the routine is dropped unstarted.
    if (!owner_ || !owner_->activeInHierarchy() || retired_) return {};  // routines need an active object
    return world().scheduler().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineHandle handle) { world().scheduler().stop(handle); }

void Component::stopAllRoutines() { world().scheduler().stopAllOf(this); }

void Component::invoke(std::string_view name, std::function<void()> call, float delay) {
    if (!owner_ || retired_) return;
    world().scheduler().invoke(this, name, std::move(call), delay, -1);
}

void Component::invokeRepeating(std::string_view name, std::function<void()> call, float delay, float interval) {
    if (!owner_ || retired_) return;
    world().scheduler().invoke(this, name, std::move(call), delay, interval);
}

void Component::cancelInvoke(const std::string& name) { world().scheduler().cancelInvoke(this, &name); }

// A null name takes the place of the one the other overload passes.
void Component::cancelInvoke() { world().scheduler().cancelInvoke(this, nullptr); }

bool Component::isInvoking(const std::string& name) const { return world().scheduler().isInvoking(this, name); }

}  // namespace engine
