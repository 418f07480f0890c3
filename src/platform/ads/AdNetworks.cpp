/*
 * Schedules the answers of the ad networks and keeps track of the ad units handed out. Delayed
 * work goes into a map ordered by due time, and a hook after each frame's update runs what is due.
 * Units are held weakly: whoever called create() owns them. Behaviour is read from the scene's
 * setup through a handle, with a stored copy to fall back on.
 */
#include "platform/ads/AdNetworks.h"

#include <algorithm>

#include "platform/ads/AdNetworkSetup.h"
#include "platform/ads/MediationService.h"
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/core/Random.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace engine {

AdNetworks::AdNetworks(World& world)
    : world_(world), hook_(world.addHook(FramePhase::AfterUpdate, [this](float) { step(); })) {
    // Filled at once so that behaviour() has an answer before a setup registers; the loop relies
    // on the three enumerators being 0 to 2.
    for (int i = 0; i < 3; ++i) last_[i] = defaultAdBehaviour(AdNetworkId(i));
}

// The hook captured `this`, so it must not outlive the object.
AdNetworks::~AdNetworks() { world_.removeHook(FramePhase::AfterUpdate, hook_); }

AdNetworks& AdNetworks::current() { return World::current().service<AdNetworks>(); }

std::shared_ptr<AdUnit> AdNetworks::create(AdNetworkId network, AdFormat format, std::string unitId) {
    // Dead entries are dropped here, which keeps the list from growing with each unit ever made.
    std::erase_if(units_, [](const std::weak_ptr<AdUnit>& u) { return u.expired(); });
    auto unit = std::make_shared<AdUnit>(*this, network, format, std::move(unitId));
    units_.push_back(unit);
    return unit;
}

AdBehaviour AdNetworks::behaviour(AdNetworkId network) const {
    const int i = int(network);
    // Each call refreshes the copy while the setup lives, so what remains afterwards is the state
    // at the last call.
    if (const AdNetworkSetup* setup = setups_[i].get()) last_[i] = setup->behaviour();
    return last_[i];
}

void AdNetworks::useSetup(AdNetworkId network, AdNetworkSetup& setup) {
    setups_[int(network)] = Handle<AdNetworkSetup>(setup);
}

void AdNetworks::after(double seconds, std::function<void()> step) {
    // The running number breaks ties between equal times, so steps due together run in the order
    // they were asked. A negative delay counts as zero.
    steps_.emplace(std::make_pair(now() + std::max(0.0, seconds), nextStep_++), std::move(step));
}

double AdNetworks::now() const { return world_.clock().unscaledTime; }

double AdNetworks::loadDelay(AdNetworkId network) const {
    const AdBehaviour b = behaviour(network);
    // Limiting the spread to 1 keeps the factor between 0 and 2. The defaults, 1 second and 0.25,
    // give 0.75 to 1.25 seconds.
    const float spread = std::clamp(b.loadJitter, 0.f, 1.f);
    return std::max(0.f, b.loadSeconds * (1 + Random::range(-spread, spread)));
}

// The pointers do not keep the units alive; they are valid only as long as the owners hold them.
std::vector<const AdUnit*> AdNetworks::visibleBanners() const {
    std::vector<const AdUnit*> banners;
    for (const auto& weak : units_)
        if (auto unit = weak.lock(); unit && unit->bannerVisible()) banners.push_back(unit.get());
    return banners;
}

void AdNetworks::closeShowing() {
    if (AdUnit* unit = showing()) unit->close();
}

void AdNetworks::reset() {
    steps_.clear();
    units_.clear();
    // Forgets the ad on show without calling its close().
    showing_.reset();
    for (int i = 0; i < 3; ++i) {
        setups_[i].reset();
        last_[i] = defaultAdBehaviour(AdNetworkId(i));
    }
}

void AdNetworks::step() {
    if (showing() && Input::getKeyDown("Back")) closeShowing();
    // A step may schedule more; those due now run in this frame too, after the ones already waiting.
    while (!steps_.empty() && steps_.begin()->first.first <= now()) {
        // Taken out of the map before it runs, so the step may schedule more or even call reset()
        // without destroying the function being executed.
        auto node = steps_.extract(steps_.begin());
        node.mapped()();
    }
}

}  // namespace engine

namespace engine {

// A fresh start of the game (a new run, a relaunch) finds the ad networks as an app's start does.
RESET_STATICS(AdNetworks) {
    if (!engine::World::exists()) return;
    engine::World& world = engine::World::current();
    // Only services that already exist are reset; none is created just for this.
    if (auto* networks = world.findService<engine::AdNetworks>()) networks->reset();
    if (auto* primary = world.findService<engine::PrimaryAdNetwork>()) primary->reset();
    if (auto* secondary = world.findService<engine::SecondaryAdNetwork>()) secondary->reset();
    if (auto* mediation = world.findService<engine::MediationService>()) mediation->reset();
}

}  // namespace engine
