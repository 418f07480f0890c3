#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdBehaviour.h"
#include "platform/core/Signal.h"

namespace engine {

class AdNetworks;

enum class AdEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication, FailedToShow };

struct AdCallback {
    AdEvent event;
    std::string message{};  // the error of a failed load or show
    double amount = 0;      // a reward's amount and type
    std::string rewardType{};
    bool closedEarly = false;  // Closed: before the ad's end
};

// One ad of a network: a banner, an interstitial or a rewarded video. It loads, is shown and closes; every
// answer comes later, from the frame loop, to the listeners. Made by AdNetworks::create.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    enum class State { Idle, Loading, Loaded, Showing, Destroyed };

    AdUnit(AdNetworks& networks, AdNetworkId network, AdFormat format, std::string unitId);

    AdNetworkId network() const { return network_; }
    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    State state() const { return state_; }
    bool isLoaded() const { return state_ == State::Loaded; }
    bool isShowing() const { return state_ == State::Showing; }
    // A banner is on screen from its load until it is hidden or destroyed.
    bool bannerVisible() const { return format_ == AdFormat::Banner && state_ == State::Loaded && !hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    using Listener = std::function<void(const AdCallback&)>;
    // Returns an id for unlisten; ids are never reused.
    int listen(Listener listener);
    void unlisten(int id);

    void setUnitId(std::string unitId) { unitId_ = std::move(unitId); }
    // The numbered placement the ad was last shown for (mediation).
    int placement() const { return placement_; }
    void setPlacement(int placement) { placement_ = placement; }
    AdPosition position() const { return position_; }
    void setPosition(AdPosition position) { position_ = position; }

    // Asks the network for an ad; ignored unless idle (a request on its way, loaded, on screen, destroyed).
    void load();
    // Shows a loaded interstitial or video full-screen; false (and a failed-to-show callback) otherwise.
    bool show();
    // The viewer closes the ad now; a video closed before its end pays nothing.
    void close();
    // Gone for good: no further callbacks, off the screen.
    void destroy();

    // The full-screen card: real seconds left of its countdown.
    double secondsLeft() const;

private:
    friend class AdNetworks;
    void answerLoad(std::uint64_t request, AdFill fill);
    void timeOut(std::uint64_t request);
    void later(double seconds, std::function<void(AdUnit&)> step);
    void finishShow(std::uint64_t show, bool closedEarly);
    void deliver(const AdCallback& callback);
    void log(const std::string& what) const;

    AdNetworks& networks_;
    AdNetworkId network_;
    AdFormat format_;
    std::string unitId_;
    State state_ = State::Idle;
    bool hidden_ = false;
    std::uint64_t request_ = 0;  // the request in flight; answers to older ones are dropped
    std::uint64_t show_ = 0;
    double showEnds_ = 0;
    AdPosition position_ = AdPosition::Top;
    int placement_ = 0;
    // Every listener there when a callback is delivered hears it, unless one of them destroys the ad.
    Signal<const AdCallback&> listeners_{Signal<const AdCallback&>::Removal::AfterRunningEmits};
};

}  // namespace engine
