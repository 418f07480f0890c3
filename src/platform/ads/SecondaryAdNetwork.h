#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdUnit.h"

namespace engine {

class World;

enum class ShowResult { Failed, Skipped, Finished };

// What the secondary network tells its listeners.
struct SecondaryAdListener {
    std::function<void(const std::string& placement)> ready;
    std::function<void(const std::string& message)> error;
    std::function<void(const std::string& placement)> started;
    std::function<void(const std::string& placement, ShowResult result)> finished;
};

// The secondary ad network of one world (world.service<SecondaryAdNetwork>()): ads by placement, which the
// network loads by itself once initialised, again after each show and, after a failed load, once its retry
// time has passed. The interstitial placement is "video", the rewarded one "rewardedVideo".
class SecondaryAdNetwork {
public:
    explicit SecondaryAdNetwork(World& world);
    static SecondaryAdNetwork& current();

    static constexpr const char* interstitialPlacement = "video";
    static constexpr const char* rewardedPlacement = "rewardedVideo";

    void initialize(const std::string& gameId, bool testMode);
    bool initialized() const { return initialized_; }
    bool testMode() const { return testMode_; }

    bool isReady(const std::string& placement) const;
    // Shows the placement's ad; a placement that is not ready finishes at once as failed.
    void show(const std::string& placement = interstitialPlacement);

    int addListener(SecondaryAdListener listener);
    void removeListener(int id);

    void reset();

private:
    void watch(const std::string& placement, AdUnit& ad);
    template <class F>
    void tell(F&& call);

    bool initialized_ = false;
    bool testMode_ = false;
    std::map<std::string, std::shared_ptr<AdUnit>> placements_;
    int nextListener_ = 1;
    std::vector<std::pair<int, SecondaryAdListener>> listeners_;
};

}  // namespace engine
