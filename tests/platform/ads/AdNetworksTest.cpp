/*
 * Plays the life of an ad against simulated networks: load, answer, show, close, destroy. Calls
 * such as load() only start something; the answers reach listeners later, while run() steps the
 * world, so the tests alternate between calls and stretches of simulated time. The ads log, the
 * input state and the random source are shared by the whole process, which is why the fixture
 * resets them around each test. Answer times are random but seeded, so checks use time windows and
 * not exact frames.
 */
#include "platform/ads/AdNetworks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdLog.h"
#include "platform/ads/AdNetworkSetup.h"
#include "platform/ads/SecondaryAdNetwork.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace engine {
namespace {

constexpr float kFrame = 1.f / 60.f;

class AdNetworksTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdLog::clear();
        Input::reset();
        Random::seed(7);
    }
    void TearDown() override {
        AdLog::clear();
        Input::reset();
    }

    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; plain truncation could lose a frame when a
        // quotient such as 1.3 s / kFrame falls just under 78.
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) world.step(kFrame);
    }
    // The listener keeps a reference to heard, so the vector must outlive the ad's callbacks; the
    // tests declare it before the unit.
    std::shared_ptr<AdUnit> ad(AdFormat format, std::vector<AdCallback>& heard) {
        auto unit = world.service<AdNetworks>().create(AdNetworkId::Primary, format, "unit");
        unit->listen([&heard](const AdCallback& c) { heard.push_back(c); });
        return unit;
    }
    // Returns the registered component so that a test can go on changing the network's behaviour
    // after registering it.
    AdNetworkSetup& setup(AdNetworkId network) {
        auto& component = world.createObject("Setup").addComponent<AdNetworkSetup>();
        component.network = network;
        world.service<AdNetworks>().useSetup(network, component);
        return component;
    }
    // The ads log, each line with its frame counted from `since`.
    static std::vector<std::string> log(std::uint64_t since) {
        std::vector<std::string> lines;
        for (const AdEntry& e : AdLog::entries()) lines.push_back(std::to_string(e.frame - since) + " " + e.text());
        return lines;
    }

    World world;
};

TEST_F(AdNetworksTest, ALoadIsAnsweredLaterFromTheFrameLoopAsTheNetworkIsSetUp) {
    struct Case {
        AdFill fill;
        // Counted from load(): the answer must come after 0.7 s and by this time.
        float answerBy;  // seconds
        const char* line;
        AdEvent event;
        const char* message;
    } cases[] = {
        {AdFill::Fill, 1.3f, "primary interstitial loaded", AdEvent::Loaded, ""},
        {AdFill::NoFill, 1.3f, "primary interstitial failed to load: No fill", AdEvent::FailedToLoad, "No fill"},
        {AdFill::NetworkError, 1.3f, "primary interstitial failed to load: Network error", AdEvent::FailedToLoad,
         "Network error"},
        {AdFill::NoAnswer, 8.1f, "primary interstitial failed to load: Timeout", AdEvent::FailedToLoad, "Timeout"},
    };
    AdNetworkSetup& primary = setup(AdNetworkId::Primary);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // One setup serves all the cases; the new value takes effect for the load that follows.
        primary.fill = c.fill;
        std::vector<AdCallback> heard;
        auto unit = ad(AdFormat::Interstitial, heard);
        unit->load();
        EXPECT_TRUE(heard.empty());  // never at once
        run(0.7f);
        EXPECT_TRUE(heard.empty());
        run(c.answerBy - 0.7f);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].event, c.event);
        EXPECT_EQ(heard[0].message, c.message);
        EXPECT_EQ(AdLog::entries().back().text(), c.line);
        EXPECT_EQ(unit->isLoaded(), c.fill == AdFill::Fill);
        // Together with the time before, this goes past the 8.1 s within which an unanswered
        // request times out.
        run(10);
        EXPECT_EQ(heard.size(), 1u);  // one answer per request: a filled request does not also time out
    }
}

TEST_F(AdNetworksTest, AVideoWatchedToTheEndRewardsOnceAndOneClosedEarlyNever) {
    std::vector<AdCallback> heard;
    auto video = ad(AdFormat::RewardedVideo, heard);
    video->load();
    run(1.5f);
    ASSERT_TRUE(video->show());
    // Refused without any event, as the list below shows; a refusal because of another ad is
    // reported as FailedToShow.
    EXPECT_FALSE(video->show());  // already on screen
    run(15.1f);
    std::vector<AdEvent> events;
    for (const AdCallback& c : heard) events.push_back(c.event);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Opening, AdEvent::Started, AdEvent::Rewarded,
                                            AdEvent::Closed}));
    // Entry 3 is the Rewarded event. No setup is registered in this test, so 500 is the amount
    // given without one.
    EXPECT_EQ(heard[3].amount, 500);
    EXPECT_FALSE(video->isLoaded());  // used up: the next show needs a new load
    EXPECT_FALSE(video->show());

    heard.clear();
    video->load();
    run(1.5f);
    video->show();
    run(2);
    video->close();
    video->close();               // a second press of the close button
    Input::setKey("Back", true);  // and the back button in the same frame
    run(0.1f);
    Input::setKey("Back", false);
    // Longer than the whole video, so a reward still pending after the early close would turn up
    // in the list.
    run(20);
    events.clear();
    for (const AdCallback& c : heard) events.push_back(c.event);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::Loaded, AdEvent::Opening, AdEvent::Started, AdEvent::Closed}));
    EXPECT_TRUE(heard.back().closedEarly);
}

TEST_F(AdNetworksTest, OnlyOneAdIsOnScreenAndADestroyedAdIsSilent) {
    std::vector<AdCallback> first, second;
    auto a = ad(AdFormat::Interstitial, first);
    auto b = ad(AdFormat::Interstitial, second);
    a->load();
    b->load();
    run(1.5f);
    ASSERT_TRUE(a->show());
    EXPECT_FALSE(b->show());
    run(0.1f);
    EXPECT_EQ(second.back().event, AdEvent::FailedToShow);
    EXPECT_TRUE(b->isLoaded());  // still there for later
    // Counted once the ad is open: after destroy() not even a Closed event may follow.
    const std::size_t heard = first.size();
    a->destroy();
    EXPECT_EQ(world.service<AdNetworks>().showing(), nullptr);
    run(10);
    EXPECT_EQ(first.size(), heard);
    // Destroying a freed the screen, and b still has the ad it loaded before its refused show.
    EXPECT_TRUE(b->show());
}

// Every listener there when a callback comes hears it, even one another listener takes away meanwhile; one
// added meanwhile hears the next callback; a listener that destroys the ad silences the rest.
TEST_F(AdNetworksTest, ListenersChangedDuringACallbackAndAnAdDestroyedByOne) {
    std::string calls;
    auto unit = world.service<AdNetworks>().create(AdNetworkId::Primary, AdFormat::Interstitial, "unit");
    // Declared ahead of the first listener, which captures it by reference and reads it only when
    // a callback comes, after the id has been assigned below.
    int second = 0;
    unit->listen([&](const AdCallback& c) {
        calls += "a";
        if (c.event == AdEvent::Loaded) {
            unit->unlisten(second);
            unit->listen([&](const AdCallback&) { calls += "c"; });
        } else {
            unit->destroy();
        }
    });
    second = unit->listen([&](const AdCallback&) { calls += "b"; });
    unit->load();
    run(1.5f);
    // On Loaded the first listener removes the second and adds a third. The second is still heard
    // in this round, the third not yet.
    EXPECT_EQ(calls, "ab");
    ASSERT_TRUE(unit->show());
    run(10);
    // The next callback reaches the first listener, which destroys the ad, so the third stays
    // silent although it is registered by now.
    EXPECT_EQ(calls, "aba");
}

TEST_F(AdNetworksTest, TheSameSeedGivesTheSameAnswersInTheSameFrames) {
    // Resets both networks and the log before seeding, so that the seed is the one thing that
    // differs between plays. The world's frame counter runs on, so frames are counted from the
    // start of each play.
    auto play = [this](std::uint64_t seed) {
        auto& secondary = world.service<SecondaryAdNetwork>();
        secondary.reset();
        world.service<AdNetworks>().reset();
        AdLog::clear();
        Random::seed(seed);
        const std::uint64_t start = world.clock().frameCount;
        secondary.initialize("game", true);
        std::vector<AdCallback> heard;
        auto unit = ad(AdFormat::Interstitial, heard);
        unit->load();
        run(2);
        return log(start);
    };
    const auto once = play(3);
    const auto again = play(3);
    EXPECT_EQ(once, again);
    // Also guards the comparison above, which two empty logs would pass.
    EXPECT_EQ(once.size(), 7u);
    EXPECT_NE(once, play(4));  // the answer times come from the seeded source
}

}  // namespace
}  // namespace engine
