/*
 * Keeps one ad per placement loaded without being asked and reports on it to listeners.
 * initialize() creates the ads, hooks watch() to each and starts the first load; from then on the
 * callbacks in watch() drive the cycle, loading again after a show and, following a failed load,
 * after a pause. show() only starts a ready ad, and its result comes back through the same
 * callbacks. reset() destroys the ads, which stops the cycle, and initialize() can then start
 * over.
 */
#include "platform/ads/SecondaryAdNetwork.h"

#include "platform/ads/AdLog.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/World.h"

namespace engine {

SecondaryAdNetwork::SecondaryAdNetwork(World&) {}

SecondaryAdNetwork& SecondaryAdNetwork::current() { return World::current().service<SecondaryAdNetwork>(); }

void SecondaryAdNetwork::initialize(const std::string& gameId, bool testMode) {
    if (initialized_) return;
    initialized_ = true;
    testMode_ = testMode;
    AdLog::record("secondary", "network", "initialised for game " + gameId + (testMode ? " in test mode" : ""));
    AdNetworks& networks = AdNetworks::current();
    const std::pair<const char*, AdFormat> kinds[] = {{interstitialPlacement, AdFormat::Interstitial},
                                                      {rewardedPlacement, AdFormat::RewardedVideo}};
    for (const auto& [placement, format] : kinds) {
        auto ad = networks.create(AdNetworkId::Secondary, format, placement);
        placements_[placement] = ad;
        // Watched before the load, so that its answer finds the listener in place.
        watch(placement, *ad);
        ad->load();
    }
}

template <class F>
void SecondaryAdNetwork::tell(F&& call) {
    // The copy keeps the loop valid if a listener is added, or if reset() clears the list, during
    // a call.
    const auto listeners = listeners_;  // a listener may remove itself
    for (const auto& [id, listener] : listeners) call(listener);
}

void SecondaryAdNetwork::watch(const std::string& placement, AdUnit& ad) {
    std::weak_ptr<AdUnit> weak = ad.weak_from_this();
    ad.listen([this, placement, weak](const AdCallback& c) {
        auto unit = weak.lock();
        if (!unit) return;
        switch (c.event) {
            case AdEvent::Loaded:
                tell([&](const SecondaryAdListener& l) {
                    if (l.ready) l.ready(placement);
                });
                break;
            case AdEvent::FailedToLoad:
                tell([&](const SecondaryAdListener& l) {
                    if (l.error) l.error(c.message);
                });
                // The timer does not hold the ad: after reset() it finds nothing, or a destroyed
                // ad whose load() does nothing.
                AdNetworks::current().after(AdNetworks::current().behaviour(AdNetworkId::Secondary).retrySeconds,
                                            [weak] {
                                                if (auto u = weak.lock()) u->load();
                                            });
                break;
            case AdEvent::Started:
                tell([&](const SecondaryAdListener& l) {
                    if (l.started) l.started(placement);
                });
                break;
            case AdEvent::Opening:
                // A rewarded video sends Opening and then Started; passing on both would tell
                // listeners twice that it began.
                if (unit->format() == AdFormat::Interstitial)
                    tell([&](const SecondaryAdListener& l) {
                        if (l.started) l.started(placement);
                    });
                break;
            case AdEvent::Closed:
            case AdEvent::FailedToShow: {
                // A 30 s video closed at 5 s gives Skipped, one that ran its full length Finished.
                const ShowResult result = c.event == AdEvent::FailedToShow ? ShowResult::Failed
                                          : c.closedEarly                  ? ShowResult::Skipped
                                                                           : ShowResult::Finished;
                tell([&](const SecondaryAdListener& l) {
                    if (l.finished) l.finished(placement, result);
                });
                // After a show the ad is Idle and this starts the next request. After a show
                // refused because of another ad it is still Loaded, so nothing happens and it
                // stays ready.
                unit->load();
                break;
            }
            default:
                break;
        }
    });
}

bool SecondaryAdNetwork::isReady(const std::string& placement) const {
    auto it = placements_.find(placement);
    return it != placements_.end() && it->second->isLoaded();
}

void SecondaryAdNetwork::show(const std::string& placement) {
    auto it = placements_.find(placement);
    if (it != placements_.end() && it->second->isLoaded()) {
        it->second->show();  // refused only while another ad is on screen: then it finishes as failed
        return;
    }
    AdLog::record("secondary", placement, "not shown: not ready");
    // Listeners hear the error first and the failed finish second. An unknown placement takes this
    // path too.
    AdNetworks::current().after(0, [this, placement] {
        tell([&](const SecondaryAdListener& l) {
            if (l.error) l.error("Placement " + placement + " is not ready");
        });
        tell([&](const SecondaryAdListener& l) {
            if (l.finished) l.finished(placement, ShowResult::Failed);
        });
    });
}

void SecondaryAdNetwork::reset() {
    initialized_ = testMode_ = false;
    for (auto& [placement, ad] : placements_) ad->destroy();
    placements_.clear();
    listeners_.clear();
}

int SecondaryAdNetwork::addListener(SecondaryAdListener listener) {
    // reset() does not set nextListener_ back, so an id from before it cannot match a newer
    // listener.
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void SecondaryAdNetwork::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
