#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ads/AdBehaviour.h"
#include "platform/ads/AdUnit.h"
#include "platform/core/Handle.h"

namespace engine {

class World;
class AdNetworkSetup;

// The ad networks of one world (world.service<AdNetworks>()): their behaviour, the ads they hand out and the
// clock their answers run on. Answers come in real time (ads load and play while the game is paused) and are
// delivered from the frame loop after the update callbacks, in the order of their moments and, at one moment,
// in the order they were asked. The "Back" key closes the ad shown full-screen, as the phone's back button does.
class AdNetworks {
public:
    explicit AdNetworks(World& world);
    ~AdNetworks();
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    static AdNetworks& current();

    std::shared_ptr<AdUnit> create(AdNetworkId network, AdFormat format, std::string unitId);

    // The setup in the scene, while it lives; after it has gone, the values it last had; else the default.
    AdBehaviour behaviour(AdNetworkId network) const;
    void useSetup(AdNetworkId network, AdNetworkSetup& setup);

    // Runs `step` once `seconds` of real time have passed, from the frame loop.
    void after(double seconds, std::function<void()> step);
    double now() const;
    // A load's answer time under the network's behaviour, drawn from the seeded random source.
    double loadDelay(AdNetworkId network) const;

    // The full-screen ad now shown, or none; only one is shown at a time.
    AdUnit* showing() const { return showing_.lock().get(); }
    std::vector<const AdUnit*> visibleBanners() const;
    void closeShowing();

    void step();
    // As at the app's start: nothing asked, nothing on its way, the default behaviours.
    void reset();

private:
    friend class AdUnit;
    void setShowing(const std::shared_ptr<AdUnit>& unit) { showing_ = unit; }

    World& world_;
    int hook_;
    std::uint64_t nextStep_ = 0;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> steps_;
    std::vector<std::weak_ptr<AdUnit>> units_;
    std::weak_ptr<AdUnit> showing_;
    Handle<AdNetworkSetup> setups_[3];
    mutable AdBehaviour last_[3];
};

}  // namespace engine
