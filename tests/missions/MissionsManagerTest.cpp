/*
 * Runs a MissionsManager inside a small hand-built play scene and checks what a mission does to
 * the clock, the HUD, the markers, the wallet and the analytics events. A test loads the scene
 * with its own list of coin records, starts a mission through createMision or sets the clock
 * fields directly, and then steps the world by hand. Winning and losing are judged while a frame
 * runs, so the checks on an outcome come after a step. Part of the mission state is static and
 * outlives both a scene and a World, which is why the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/GameControl.h"
#include "hub/Wallet.h"
#include "missions/MissionsManager.h"
#include "missions/MissionsUI.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "vehicles/DriveVehicle.h"

using namespace engine;

namespace {

// One coin mission record to build. {"M1", 3, 0.5f, 500} gives a mission with three locations,
// half a second on the clock and a reward of 500.
struct CoinsSpec {
    std::string name;
    int coins;
    float time;
    int reward;
};

// The parent link is what gives the object a path such as /HUD/Timer, and the tests look objects
// up by that path.
GameObject& child(World& w, GameObject& parent, const std::string& name) {
    GameObject& o = w.createObject(name);
    o.transform().setParent(&parent.transform());
    return o;
}

Text& label(World& w, GameObject& parent, const std::string& name) {
    return child(w, parent, name).addComponent<Text>();
}

// The play scene as far as the mission manager reaches: its records, the spot markers, the mission HUD,
// the hub's score label and the player on foot.
void buildPlayScene(World& w, const std::vector<CoinsSpec>& specs) {
    GameObject& markers = w.createObject("Markers");
    child(w, markers, "SpotA");
    child(w, markers, "SpotB");

    GameObject& hud = w.createObject("HUD");
    MissionsUI& ui = hud.addComponent<MissionsUI>();
    // The timer is a plain object with its label one level below, unlike Progress and Reward,
    // which carry their Text themselves.
    ui.timerText = child(w, hud, "Timer");
    label(w, *ui.timerText, "TimerLabel");
    ui.checkpointText = label(w, hud, "Progress");
    ui.Rewardtext = label(w, hud, "Reward");
    ui.GeneralPopup = child(w, hud, "Passed");
    label(w, *ui.GeneralPopup, "PassedLabel");
    ui.failedPopup = child(w, hud, "Failed");
    ui.InfoButton = child(w, hud, "InfoButton");
    ui.AbbortMissionButton = child(w, hud, "AbortButton");
    ui.MissionStat = child(w, hud, "MissionStat");
    ui.InfoPopup = child(w, hud, "InfoPopup");
    ui.firebutton = child(w, hud, "FireButton");
    ui.Acceptbutton = child(w, hud, "Accept").addComponent<Button>();
    ui.rejectButton = child(w, hud, "Reject").addComponent<Button>();
    // These start hidden so that a later check for a shown object proves the manager switched it
    // on.
    for (const char* hidden : {"Passed", "Failed", "InfoButton", "AbortButton", "MissionStat", "InfoPopup"})
        hud.transform().find(hidden)->gameObject().setActive(false);

    GameObject& hubObject = w.createObject("Hub");
    hubObject.addComponent<GameControl>().Scoretext = label(w, hubObject, "Score");

    w.createObject("Player").addComponent<DriveVehicle>();

    GameObject& coinTemplate = w.createObject("Coin", false);
    MissionsManager& manager = w.createObject("Missions").addComponent<MissionsManager>();
    manager.particleParent = markers;
    // The scene builds no object with this name. The tests expect the manager to make it, and look
    // for it as CoinsHolder.
    manager.Coins = "CoinsHolder";
    manager.CarName = "MissionCar";
    for (std::size_t r = 0; r < specs.size(); ++r) {
        CoinsMission record;
        record.missionName = specs[r].name;
        record.CoinTemplate = coinTemplate;
        record.Missiontime = specs[r].time;
        record.reward = specs[r].reward;
        // The number is the record's index, so Arrow1 belongs to the second record. It starts
        // hidden, so seeing it shown means that record was set up.
        GameObject& arrow = w.createObject("Arrow" + std::to_string(r));
        arrow.setActive(false);
        record.missionArrows.push_back(arrow);
        for (int i = 0; i < specs[r].coins; ++i) {
            GameObject& point = w.createObject("Location" + std::to_string(r) + "_" + std::to_string(i));
            // Each record gets its own row: Location1_2 stands at x = 2, z = 1.
            point.transform().setPosition(Vec3(float(i), 0, float(r)));
            point.setActive(false);
            record.Locations.push_back(point);
        }
        // The record is stored as a copy, so its arrows and locations must be complete before this
        // call.
        manager.coinsMissionHolder.push_back(record);
    }
}

class MissionsManagerTest : public ::testing::Test {
protected:
    // The reset on both sides keeps a test from inheriting or leaving static state. The destructor
    // body runs before the world member is destroyed, so the statics are cleared while the scene
    // still exists.
    MissionsManagerTest() { freshProcess(); }
    ~MissionsManagerTest() override { freshProcess(); }

    static void freshProcess() { Registration::resetStatics(); }

    void loadPlayScene(std::vector<CoinsSpec> specs) {
        // The builder holds its own copy of the specs because a scene reload runs it again, long
        // after this function has returned.
        world.registerScene(SceneInfo{0, "play", [specs](World& w) { buildPlayScene(w, specs); }});
        world.loadSceneNow(0);
        // One frame of zero length lets the scene run without taking time off the clock.
        world.step(0.f);
    }

    // Needs a loaded scene. After a reload it gives the new manager, so a reference kept from
    // before must not be used.
    MissionsManager& manager() { return *MissionsManager::instance; }
    // Skips destroyed objects and those outside the world. If several share the path the last one
    // wins, and a missing one throws, which fails the test with the path in the message.
    GameObject& object(const std::string& path) {
        GameObject* found = nullptr;
        for (auto& o : world.objects())
            if (o->inWorld() && !o->destroyed() && o->path() == path) found = o.get();
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    std::string text(const std::string& path) { return object(path).getComponentInChildren<Text>(true)->text; }
    bool shown(const std::string& path) { return object(path).activeSelf(); }

    // Keeps the order in which the events were logged. The tests compare the whole list, so a
    // repeated or extra event of that kind fails them too.
    std::vector<std::string> eventTexts(const std::string& kind) {
        std::vector<std::string> texts;
        for (const AnalyticsEvent& e : Analytics::events())
            if (e.kind == kind) texts.push_back(e.text);
        return texts;
    }

    World world;
};

}  // namespace

TEST_F(MissionsManagerTest, ClockLabelShowsMinutesAndSecondsWithTwoDigitsAndCanReadNegative) {
    struct Case {
        float before;
        const char* label;
    };
    // The times are multiples of 1/8, which floats hold exactly, so the subtraction of 0.25 leaves
    // no rounding error. 95.25 becomes 95, or 1 minute 35. 0.125 becomes -0.125, which rounds down
    // to -1 for both the minutes and the seconds.
    const Case cases[] = {
        {95.25f, "01:35"},                      // 95.0 after the frame
        {9.75f, "00:09"},                       // 9.5 after the frame
        {60.25f, "01:00"},   {0.25f, "00:00"},  // exactly 0
        {0.125f, "-01:-01"},                    // the last frame, below 0
    };
    loadPlayScene({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // With no records loaded, the clock is driven through its fields alone and no mission can
        // end it.
        manager().startTimer = true;
        manager().totaltime = c.before;
        world.step(0.25f);
        EXPECT_EQ(text("/HUD/Timer"), c.label);
        EXPECT_TRUE(manager().startTimer);
    }
    // Below 0 the clock stops at 0 and shows "0".
    world.step(0.25f);
    EXPECT_EQ(text("/HUD/Timer"), "0");
    EXPECT_EQ(manager().totaltime, 0.f);
    EXPECT_FALSE(manager().startTimer);
}

TEST_F(MissionsManagerTest, TimedCoinsMissionIsLostInTheFrameTheClockReachesZero) {
    loadPlayScene({{"M1", 3, 0.5f, 500}});
    manager().createMision("M1", MissionTypeOverall::coinsMission, false);

    EXPECT_EQ(eventTexts("progression_start"),
              std::vector<std::string>{"Mission Created  :M1 Mission Type coinsMissionIs Procedural Mission False"});
    EXPECT_EQ(manager().missionState, MissionStates::Picked);
    EXPECT_EQ(manager().tempCoins.size(), 3u);
    EXPECT_EQ(text("/HUD/Progress"), "Collected Coins 0/3");
    EXPECT_TRUE(shown("/HUD/AbortButton"));
    EXPECT_FALSE(shown("/Markers/SpotA"));
    EXPECT_TRUE(shown("/Location0_0"));

    // The clock starts at 0.5, so these frames leave 0.375, 0.25 and 0.125. The label drops the
    // fraction and already reads 00:00 while the mission is still running.
    for (int frame = 1; frame <= 3; ++frame) {
        world.step(0.125f);
        SCOPED_TRACE(frame);
        EXPECT_EQ(text("/HUD/Timer"), "00:00");
        EXPECT_EQ(manager().missionState, MissionStates::Picked);
        EXPECT_FALSE(shown("/HUD/Failed"));
    }
    // The fourth frame brings the clock to exactly 0, which is enough to lose.
    world.step(0.125f);
    EXPECT_TRUE(shown("/HUD/Failed"));
    EXPECT_FALSE(shown("/HUD/Passed"));
    EXPECT_EQ(eventTexts("progression_fail"),
              std::vector<std::string>{"Mission Failed  :M1 Mission Type coinsMission"});
    EXPECT_EQ(manager().missionState, MissionStates::none);
    EXPECT_EQ(manager().missionTypeOAllLocal, MissionTypeOverall::none);
    EXPECT_FALSE(manager().startTimer);
    EXPECT_FALSE(manager().startmission);
    EXPECT_TRUE(manager().tempCoins.empty());
    // A lost mission leaves the empty holder in the world, whereas an abort removes the holder as
    // well.
    EXPECT_EQ(object("/CoinsHolder").transform().childCount(), 0u);
    EXPECT_TRUE(shown("/Markers/SpotA"));
    EXPECT_TRUE(shown("/Markers/SpotB"));
    EXPECT_FALSE(shown("/HUD/Timer"));
    EXPECT_FALSE(shown("/HUD/AbortButton"));
    EXPECT_EQ(text("/HUD/Progress"), "");
    EXPECT_EQ(Wallet::coins, 100000);
}

TEST_F(MissionsManagerTest, TwoRecordsWithOneNameAreBothSetUpAndPaidOnce) {
    loadPlayScene({{"M1", 2, 30, 500}, {"M1", 3, 40, 700}, {"M2", 1, 50, 900}});
    manager().createMision("M1", MissionTypeOverall::coinsMission, false);

    EXPECT_EQ(manager().tempCoins.size(), 5u);
    EXPECT_EQ(text("/HUD/Progress"), "Collected Coins 0/5");
    EXPECT_TRUE(shown("/Arrow0"));
    EXPECT_TRUE(shown("/Arrow1"));
    EXPECT_FALSE(shown("/Arrow2"));
    // The clock takes the second record's 40, not the sum of 70. No frame has run since the
    // mission was created, so nothing has been taken off yet.
    EXPECT_EQ(manager().totaltime, 40.f);

    // The coins empty the list once the last one is collected.
    for (auto& coin : manager().tempCoins) world.destroy(*coin);
    manager().tempCoins.clear();
    // The manager finds the list empty in this frame and judges the mission won.
    world.step(0.1f);

    EXPECT_EQ(eventTexts("progression_complete"),
              std::vector<std::string>{"Mission Completed  :M1 Mission Type coinsMission"});
    // Only the first record's 500 is paid, not 500 + 700. The balance in memory, the stored one
    // and the score label must all agree.
    EXPECT_EQ(Wallet::coins, 100000 + 500);
    EXPECT_EQ(Settings::getInt("money"), 100000 + 500);
    EXPECT_EQ(text("/HUD/Reward"), "Your Reward: 500");
    EXPECT_EQ(text("/Hub/Score"), "100500");
    EXPECT_EQ(manager().currentMission, "");
    EXPECT_TRUE(shown("/HUD/Passed"));
    EXPECT_EQ(text("/HUD/Passed"), "Mission Passed");
    EXPECT_FALSE(shown("/Location1_0"));  // the second record's first location, hidden at either outcome
    EXPECT_TRUE(shown("/Markers/SpotA"));
    EXPECT_EQ(manager().missionState, MissionStates::none);

    // The coin list is still empty here, so a second frame shows that the finished mission is not
    // paid again.
    world.step(0.1f);
    EXPECT_EQ(Wallet::coins, 100500);
}

TEST_F(MissionsManagerTest, InCarMissionSurvivesAnAbortAndAReloadUntilTheStaticsAreReset) {
    loadPlayScene({{"M1", 2, 30, 500}});
    MissionsManager::InCarMission = true;
    MissionsManager::currentBarrierDestroyed = 4;
    manager().createMision("M1", MissionTypeOverall::coinsMission, false);
    int acceptListeners = 0;
    // A listener of the test's own, so that a count of 0 later shows the abort clears the button
    // completely and not just what the manager added.
    object("/HUD/Accept").getComponent<Button>()->onClick.addListener([&] { ++acceptListeners; });

    manager().AbbortMission();
    world.step(0.1f);

    // An abort logs its own event first and then ends as an ordinary failure, so both texts are
    // expected in this order.
    EXPECT_EQ(eventTexts("progression_fail"),
              (std::vector<std::string>{"Mission Abort Name :M1 Mission Type coinsMission",
                                        "Mission Failed  :M1 Mission Type coinsMission"}));
    EXPECT_TRUE(shown("/HUD/Failed"));
    EXPECT_EQ(world.find("CoinsHolder"), nullptr);
    EXPECT_EQ(object("/HUD/Accept").getComponent<Button>()->onClick.count(), 0u);
    EXPECT_TRUE(MissionsManager::InCarMission);

    // The handle turns false once the old manager is gone, which tells a real reload from a
    // manager that merely lived on.
    Handle<MissionsManager> before = MissionsManager::instance;
    world.reloadActiveScene();
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_FALSE(before);
    ASSERT_TRUE(MissionsManager::instance);
    EXPECT_EQ(manager().missionState, MissionStates::none);
    // A reload replaces the manager object but leaves its static fields alone; only resetStatics
    // puts them back.
    EXPECT_TRUE(MissionsManager::InCarMission);
    EXPECT_EQ(MissionsManager::currentBarrierDestroyed, 4);

    Registration::resetStatics();
    EXPECT_FALSE(MissionsManager::InCarMission);
    EXPECT_EQ(MissionsManager::currentBarrierDestroyed, 0);
    EXPECT_FALSE(MissionsManager::instance);
}
