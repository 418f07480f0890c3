/*
 * Acts out the life of one ad as a state machine fed by timers: load() takes it from Idle through
 * Loading to Loaded, show() on to Showing, and the end of the show back to Idle. Outcomes follow
 * the AdBehaviour of the ad's network, are scheduled with later() and reach the listeners through
 * deliver(). Pending steps are not cancelled; those of a load or show carry its number and do
 * nothing once it is out of date. Destroyed is final.
 */
#include "platform/ads/AdUnit.h"

#include <algorithm>
#include <cstdio>

#include "platform/ads/AdLog.h"
#include "platform/ads/AdNetworks.h"

namespace engine {
namespace {

// NoAnswer, which timeOut() passes, lands in the default; Fill does not get here, since
// answerLoad() returns before.
const char* failureText(AdFill fill) {
    switch (fill) {
        case AdFill::NoFill:
            return "No fill";
        case AdFill::NetworkError:
            return "Network error";
        default:
            return "Timeout";
    }
}

std::string amountText(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", amount);
    return text;
}

}  // namespace

AdUnit::AdUnit(AdNetworks& networks, AdNetworkId network, AdFormat format, std::string unitId)
    : networks_(networks), network_(network), format_(format), unitId_(std::move(unitId)) {}

// The timer holds only a weak pointer, so a pending step neither keeps a released ad alive nor
// runs on a destroyed one.
void AdUnit::later(double seconds, std::function<void(AdUnit&)> step) {
    networks_.after(seconds, [weak = weak_from_this(), step = std::move(step)] {
        if (auto self = weak.lock(); self && self->state_ != State::Destroyed) step(*self);
    });
}

void AdUnit::load() {
    if (state_ != State::Idle) return;  // on its way, loaded already, on screen or gone
    state_ = State::Loading;
    const std::uint64_t request = ++request_;
    const AdBehaviour b = networks_.behaviour(network_);
    log("requested");
    // The network gives up on a request that has no answer by then, as every ad library does.
    later(b.timeoutSeconds, [request](AdUnit& u) { u.timeOut(request); });
    // The timeout stays scheduled beside this answer and the first to come wins: with an answer at
    // 2 s and a timeout at 10 s, the timeout finds the ad out of Loading, or a newer request, and
    // is dropped.
    if (b.fill != AdFill::NoAnswer)
        later(networks_.loadDelay(network_), [request, fill = b.fill](AdUnit& u) { u.answerLoad(request, fill); });
}

void AdUnit::answerLoad(std::uint64_t request, AdFill fill) {
    if (request != request_ || state_ != State::Loading) return;
    if (fill == AdFill::Fill) {
        state_ = State::Loaded;
        log("loaded");
        deliver({AdEvent::Loaded, {}});
        return;
    }
    // Idle comes before the callback so that a listener can call load() again from inside it.
    state_ = State::Idle;
    log(std::string("failed to load: ") + failureText(fill));
    deliver({AdEvent::FailedToLoad, failureText(fill)});
}

void AdUnit::timeOut(std::uint64_t request) { answerLoad(request, AdFill::NoAnswer); }

bool AdUnit::show() {
    if (format_ == AdFormat::Banner || state_ != State::Loaded) return false;
    // The ad stays Loaded when refused here, so it can be shown later.
    if (networks_.showing()) {
        log("not shown: another ad is on screen");
        later(0, [](AdUnit& u) { u.deliver({AdEvent::FailedToShow, "Another ad is showing"}); });
        return false;
    }
    const AdBehaviour b = networks_.behaviour(network_);
    state_ = State::Showing;
    networks_.setShowing(shared_from_this());
    const std::uint64_t show = ++show_;
    log("shown");
    // show() returns true even so; the caller learns of this failure only from the callback.
    if (b.ending == AdEnding::FailsToShow) {
        later(0, [show](AdUnit& u) {
            if (u.show_ != show || u.state_ != State::Showing) return;
            u.state_ = State::Idle;
            u.networks_.setShowing(nullptr);
            u.log("failed to show");
            u.deliver({AdEvent::FailedToShow, "Internal error"});
        });
        return true;
    }
    const double length = format_ == AdFormat::RewardedVideo ? b.videoSeconds : b.showSeconds;
    showEnds_ = networks_.now() + length;
    later(0, [show, video = format_ == AdFormat::RewardedVideo](AdUnit& u) {
        if (u.show_ != show || u.state_ != State::Showing) return;
        u.deliver({AdEvent::Opening, {}});
        // The Opening listener may have destroyed the ad, hence the second check.
        if (video && u.show_ == show && u.state_ == State::Showing) u.deliver({AdEvent::Started, {}});
    });
    // A close set for 5 s into a 30 s video is early; one set for 40 s never comes, and the video
    // ends at 30 s and pays.
    const bool early = b.ending == AdEnding::ClosedEarly && b.closeAfterSeconds < length;
    later(early ? b.closeAfterSeconds : length, [show, early](AdUnit& u) { u.finishShow(show, early); });
    return true;
}

void AdUnit::close() {
    if (state_ != State::Showing) return;
    // Judged now, not when the step runs. The end that show() scheduled is still pending and will
    // find this show over.
    const bool early = networks_.now() < showEnds_;
    later(0, [show = show_, early](AdUnit& u) { u.finishShow(show, early); });
}

void AdUnit::finishShow(std::uint64_t show, bool closedEarly) {
    if (show != show_ || state_ != State::Showing) return;  // closed already: each show ends, and pays, once
    // Both are cleared before the callbacks, so a listener can load this ad or show another at
    // once.
    state_ = State::Idle;
    networks_.setShowing(nullptr);
    const AdBehaviour b = networks_.behaviour(network_);
    const bool video = format_ == AdFormat::RewardedVideo;
    if (video && !closedEarly) {
        log("rewarded " + amountText(b.rewardAmount) + " " + b.rewardType);
        deliver({AdEvent::Rewarded, {}, b.rewardAmount, b.rewardType});
    }
    log(video && closedEarly ? "closed early" : "closed");
    AdCallback closed{AdEvent::Closed, {}};
    closed.closedEarly = closedEarly;
    deliver(closed);
}

void AdUnit::destroy() {
    if (state_ == State::Destroyed) return;
    // Only the ad on screen may clear this, or it would wipe out another ad's entry.
    if (state_ == State::Showing) networks_.setShowing(nullptr);
    state_ = State::Destroyed;
    listeners_.clear();
    if (request_ > 0) log("destroyed");  // an ad never asked for goes without a word
}

double AdUnit::secondsLeft() const { return state_ == State::Showing ? std::max(0.0, showEnds_ - networks_.now()) : 0; }

int AdUnit::listen(Listener listener) { return listeners_.add(std::move(listener)); }

void AdUnit::unlisten(int id) { listeners_.remove(id); }

void AdUnit::deliver(const AdCallback& callback) {
    listeners_.forEach([&](const Listener& listener) {
        if (state_ != State::Destroyed) listener(callback);
    });
}

void AdUnit::log(const std::string& what) const { AdLog::record(adNetworkName(network_), adFormatName(format_), what); }

}  // namespace engine
