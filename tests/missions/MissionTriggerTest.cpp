/*
 * Checks what a mission spot does when a body enters or leaves its trigger, and what the buttons
 * of its offer do afterwards. A test loads a scene with one spot, sets the spot's fields, hands it
 * a body through onTriggerEnter() or onTriggerExit(), and reads the popup, the note, the sounds
 * and the analytics events. A table of arrivals runs through one loop that rebuilds the scene for
 * each row; the other tests follow an offer through waiting, leaving, accepting and rejecting. The
 * number of handlers on the accept and reject buttons tells whether an offer is still bound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helicopter/HeliController1.h"
#include "menus/SoundManger.h"
#include "missions/MissionTrigger.h"
#include "missions/MissionsManager.h"
#include "missions/MissionsUI.h"
#include "missions/missionPopup.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "vehicles/DriveVehicle.h"

using namespace engine;

namespace {

// A mission spot beside the mission HUD (offer popup with its labels and buttons, the note, the clock), the
// sound manager, the boarding component and an empty mission manager. Bodies are handed to the spot's
// trigger callbacks directly.
class MissionSpot : public ::testing::Test {
protected:
    // Runs once per test. A test that loads several scenes in a loop has to reset the statics
    // itself before each one.
    MissionSpot() { freshProcess(); }
    ~MissionSpot() override { freshProcess(); }

    static void freshProcess() { Registration::resetStatics(); }

    static GameObject& make(World& w, const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject& o = w.createObject(name);
        if (parent) o.transform().setParent(&parent->transform());
        o.setActive(active);
        return o;
    }

    // carrier: the spot is mounted on a car of that type; none: it stands alone.
    void load(bool withCarrier = false, CarType carrier = CarType::Plain) {
        world.registerScene(
            SceneInfo{0, "play", [this, withCarrier, carrier](World& w) { build(w, withCarrier, carrier); }});
        world.loadSceneNow(0);
        world.step(0.f);
        // Looked up again at each load, because a reload builds a new spot and the former handle
        // no longer fits.
        spot_ = world.findObjectOfType<MissionTrigger>();
        // Cleared after the first step, so sounds made while the scene starts are not counted as
        // the spot's.
        SoundLog::clear();
    }

    void build(World& w, bool withCarrier, CarType carrier) {
        GameObject& hud = make(w, "HUD");
        MissionsUI& ui = hud.addComponent<MissionsUI>();
        // The offer starts hidden and holds its labels and buttons as children, so showing this
        // one object shows them all.
        GameObject& offer = make(w, "Offer", &hud, false);
        ui.GeneralMissionsPopup = offer;
        missionPopup& labels = offer.addComponent<missionPopup>();
        labels.objectives = make(w, "Objectives", &offer).addComponent<Text>();
        labels.time = make(w, "Time", &offer).addComponent<Text>();
        labels.reward = make(w, "Reward", &offer).addComponent<Text>();
        ui.Acceptbutton = make(w, "Accept", &offer).addComponent<Button>();
        ui.rejectButton = make(w, "Reject", &offer).addComponent<Button>();
        ui.NotePopup = make(w, "Note", &hud, false);
        make(w, "Label", ui.NotePopup.get()).addComponent<Text>();
        ui.timerText = make(w, "Timer", &hud, false);

        GameObject& sound = make(w, "Sound");
        SoundManger& sounds = sound.addComponent<SoundManger>();
        sounds.ingameSounds = make(w, "Effects", &sound).addComponent<AudioSource>();
        // The clips are named by soundTypeName(), and soundsOf() looks for the same names in the
        // log, such as "events" or "MAccept".
        for (SoundType kind : {SoundType::events, SoundType::MAccept, SoundType::MReject})
            sounds.audioClips.push_back({kind, AudioClip(soundTypeName(kind), 0.5f)});

        make(w, "Player").addComponent<DriveVehicle>();
        make(w, "Missions").addComponent<MissionsManager>();

        GameObject* parent = nullptr;
        // With a carrier the spot becomes a child of a car that has a traffic driver, and carType
        // is the one thing that varies between carriers.
        if (withCarrier) {
            parent = &make(w, "Taxi");
            parent->addComponent<TrafficDriver>().carType = carrier;
        }
        GameObject& spotObject = make(w, "Spot", parent);
        spotObject.addComponent<BoxCollider>().setIsTrigger(true);
        MissionTrigger& spot = spotObject.addComponent<MissionTrigger>();
        // These defaults reappear in expected texts: 30 in the time label, Downtown and the
        // mission type in the analytics events. The table test and several others replace the name
        // or CarIsCompulsory after loading.
        spot.missionName = "Downtown";
        spot.description = "Collect the coins";
        spot.time = 30;
        spot.reward = 250;
        spot.missionType = MissionTypeOverall::coinsMission;
    }

    // A body of that tag; for "otherVehicle" its traffic driver sits on a parent car with that status.
    Collider& body(const std::string& tag, TrafficStatus driverStatus = TrafficStatus::EmptyOff) {
        // The driver status matters only for "otherVehicle"; for other tags no car is made and the
        // argument is ignored. Each call creates a new body, so a test in which the same body
        // enters and leaves must keep the reference.
        GameObject* car = nullptr;
        if (tag == "otherVehicle") {
            car = &world.createObject("TrafficCar");
            car->addComponent<TrafficDriver>().status = driverStatus;
        }
        GameObject& o = world.createObject(tag + "Body");
        if (car) o.transform().setParent(&car->transform());
        o.setTag(tag);
        return o.addComponent<SphereCollider>();
    }

    // Dereferences the handle without a check, so it may be used only after load() and while the
    // spot exists.
    MissionTrigger& spot() { return *spot_; }
    MissionsManager& manager() { return *MissionsManager::instance; }
    MissionsUI& ui() { return *MissionsUI::instance; }
    bool popupShown() { return ui().GeneralMissionsPopup->activeSelf(); }
    bool noteShown() { return ui().NotePopup->activeSelf(); }
    std::string timeLabel() { return ui().GeneralMissionsPopup->getComponent<missionPopup>()->time->text; }
    void inVehicle(bool in) { DriveVehicle::driveVehicle->invehicle = in; }

    int soundsOf(const std::string& kind) {
        int n = 0;
        // The comparison adds 1 for an equal kind and 0 otherwise.
        for (const SoundEntry& e : SoundLog::entries()) n += e.kind == kind;
        return n;
    }
    std::vector<std::string> designEvents() {
        // Keeps only events of kind "design", in the order they were sent, so other analytics
        // entries do not disturb the comparison.
        std::vector<std::string> texts;
        for (const AnalyticsEvent& e : Analytics::events())
            if (e.kind == "design") texts.push_back(e.text);
        return texts;
    }
    void runSeconds(float seconds) {
        // A quarter second is exact in binary, so the sum does not drift and no margin is needed:
        // 3.5 gives exactly 14 steps and 1 gives 4.
        for (float t = 0; t < seconds; t += 0.25f) world.step(0.25f);
    }

    World world;
    Handle<MissionTrigger> spot_;
};

// Now means the popup appears within the trigger call, Note the hint that a car is needed, Later
// the popup after a delay, and None neither of them.
enum class Offer { Now, Note, Later, None };

// One row of the table: the first fields set up the spot, the player and the body, and the last
// two are the expected result. The {} for driver in most rows is just a filler, since body()
// ignores it unless the tag is "otherVehicle".
struct Arrival {
    const char* what;
    const char* tag;
    bool carOnly;
    bool inVehicle;
    const char* missionName;
    TrafficStatus driver;  // of the traffic car, for "otherVehicle"
    Offer offer;
    // Covers the moment of entry only. The delayed offer has false here and still makes its sound
    // later, together with the popup.
    bool soundAtEntry;
};

// The cases in the order they are tried: the first that fits decides.
const Arrival kArrivals[] = {
    {"player's car at a car-only spot", "Vehicle", true, true, "Downtown", {}, Offer::Now, true},
    {"walker at an open spot", "PlayerTrigger", false, false, "Downtown", {}, Offer::Now, true},
    {"walker in a vehicle at an open Mission13 spot", "PlayerTrigger", false, true, "Mission13", {}, Offer::Now, true},
    {"traffic car driven by the traffic", "otherVehicle", false, false, "Downtown", TrafficStatus::AI, Offer::None,
     true},
    {"traffic car driven by the player", "otherVehicle", true, true, "Downtown", TrafficStatus::Player, Offer::Now,
     true},
    {"walker at a car-only spot", "PlayerTrigger", true, false, "Downtown", {}, Offer::Note, true},
    {"walker at the car-only Mission13 spot", "PlayerTrigger", true, false, "Mission13", {}, Offer::Note, true},
    {"player in a vehicle at the car-only Mission13 spot",
     "PlayerTrigger",
     true,
     true,
     "Mission13",
     {},
     Offer::Later,
     false},
    {"player in a vehicle at another car-only spot", "PlayerTrigger", true, true, "Downtown", {}, Offer::None, false},
    {"an untagged body", "Untagged", false, false, "Downtown", {}, Offer::None, false},
};

TEST_F(MissionSpot, TheFirstFittingCaseDecidesWhatAnArrivalGets) {
    for (const Arrival& a : kArrivals) {
        // Names the row in a failure message, as all rows share the same checks.
        SCOPED_TRACE(a.what);
        // The fixture's constructor has run only once, so each row clears the statics and the
        // registered scenes before it loads scene 0 again.
        freshProcess();
        world.clearScenes();
        load();
        // The fields are changed after loading and before the body arrives, because the spot
        // decides during onTriggerEnter().
        spot().CarIsCompulsory = a.carOnly;
        spot().missionName = a.missionName;
        inVehicle(a.inVehicle);

        spot().onTriggerEnter(body(a.tag, a.driver));
        // Sound and offer are separate results: a car driven by the traffic makes the sound but
        // gets neither popup nor note.
        EXPECT_EQ(soundsOf("events"), a.soundAtEntry ? 1 : 0);
        EXPECT_EQ(popupShown(), a.offer == Offer::Now);
        EXPECT_EQ(noteShown(), a.offer == Offer::Note);
        if (a.offer == Offer::Now) {
            EXPECT_EQ(timeLabel(), "MISSION TIME 30 seconds");
        }
        if (a.offer == Offer::Note) {
            EXPECT_EQ(ui().NotePopup->getComponentInChildren<Text>(true)->text,
                      "You need a car to do this mission,\n Go to showroom");
        }

        // Long enough for a delayed popup, which appears between 2.5 and 3.5 seconds. An immediate
        // offer must still be there, and the rows with Note or None must not gain a popup by
        // waiting.
        runSeconds(3.5f);
        EXPECT_EQ(popupShown(), a.offer == Offer::Now || a.offer == Offer::Later);
        if (a.offer == Offer::Later) {
            // The delayed popup writes the bare number, while the immediate one adds "seconds".
            // The two texts are expected to differ, so the label also tells which way the offer
            // came.
            EXPECT_EQ(timeLabel(), "MISSION TIME 30");
            EXPECT_EQ(soundsOf("events"), 1);
        }
    }
}

TEST_F(MissionSpot, NothingAtAllWhileAMissionIsJudged) {
    load();
    // This flag alone must silence the spot. The three tags cover the kinds of body that can
    // otherwise get a reaction from it.
    manager().startmission = true;
    spot().CarIsCompulsory = true;
    for (const char* tag : {"Vehicle", "PlayerTrigger", "otherVehicle"}) spot().onTriggerEnter(body(tag));
    // Waits past the delay as well, so that a popup started in silence would be noticed.
    runSeconds(3.5f);
    EXPECT_EQ(SoundLog::entries().size(), 0u);
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(noteShown());
}

// A spot mounted on a taxi, ambulance, police car or school bus starts the delayed popup unarmed when the
// player's on-foot trigger arrives while the player counts as in a vehicle: nothing shows. Only the plain type
// and the other mounted types differ in starting it, which has no visible effect either way.
TEST_F(MissionSpot, AMountedSpotEnteredByThePlayerSittingInsideShowsNothing) {
    // Plain stands for a carrier that does not start the delayed popup, the other two for carriers
    // that do. The expected outcome is the same for all three.
    for (CarType carrier : {CarType::Plain, CarType::Taxi, CarType::Police}) {
        SCOPED_TRACE(int(carrier));
        freshProcess();
        world.clearScenes();
        load(true, carrier);
        spot().CarIsCompulsory = true;
        inVehicle(true);
        spot().onTriggerEnter(body("PlayerTrigger"));
        runSeconds(3.5f);
        EXPECT_FALSE(popupShown());
        EXPECT_EQ(soundsOf("events"), 0);
    }
}

// The character's own trigger volume is put away while it flies, so the helicopter itself (tagged "Player")
// takes the helicopter's mission spot from the air; a parked helicopter or the walking character does not.
TEST_F(MissionSpot, TheHelicopterThePlayerFliesIsOfferedTheMission) {
    load();
    spot().CarIsCompulsory = true;
    inVehicle(true);
    Collider& parked = body("Player");
    HeliController1& controller = parked.gameObject().addComponent<HeliController1>();
    // A disabled controller means the helicopter is parked. The other "Player" body below has no
    // controller at all and stands for the walking character.
    controller.setEnabled(false);
    spot().onTriggerEnter(parked);
    spot().onTriggerEnter(body("Player"));
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(soundsOf("events"), 0);

    // The same body enters again with nothing changed but the controller, so the offer depends on
    // the player flying it.
    controller.setEnabled(true);
    spot().onTriggerEnter(parked);
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(soundsOf("events"), 1);
    EXPECT_EQ(timeLabel(), "MISSION TIME 30 seconds");
    // Exactly one handler: the two arrivals that were turned down have left no binding behind.
    ASSERT_EQ(ui().Acceptbutton->onClick.count(), 1u);

    spot().onTriggerExit(parked);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(ui().Acceptbutton->onClick.count(), 0u);
}

TEST_F(MissionSpot, TheDelayedPopupShowsEvenAfterTheBodyLeft) {
    load();
    spot().CarIsCompulsory = true;
    spot().missionName = "Mission13";
    inVehicle(true);
    Collider& player = body("PlayerTrigger");
    spot().onTriggerEnter(player);
    // The checks fall at 1, 2.5 and 3.5 seconds after the entry. The body leaves at 1 second, and
    // the popup still appears after 2.5 seconds: leaving does not cancel the wait that has begun.
    runSeconds(1);
    spot().onTriggerExit(player);
    EXPECT_FALSE(popupShown());
    runSeconds(1.5f);
    EXPECT_FALSE(popupShown());
    runSeconds(1);
    EXPECT_TRUE(popupShown());
    // The late popup binds its buttons too, although nobody stands at the spot any more, so the
    // offer can still be answered.
    EXPECT_EQ(ui().Acceptbutton->onClick.count(), 1u);
    EXPECT_EQ(ui().rejectButton->onClick.count(), 1u);
}

TEST_F(MissionSpot, LeavingHidesThePopupAndTheNoteAndUnbindsTheButtons) {
    load();
    Collider& player = body("PlayerTrigger");
    spot().onTriggerEnter(player);
    ASSERT_TRUE(popupShown());
    // An offer and the note do not come from the same arrival, so the note is shown by hand to see
    // that leaving hides both.
    ui().NotePopup->setActive(true);
    spot().onTriggerExit(player);
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(noteShown());
    EXPECT_EQ(ui().Acceptbutton->onClick.count(), 0u);
    EXPECT_EQ(ui().rejectButton->onClick.count(), 0u);

    // Any other body leaving hides only the note; so does a traffic car the player does not drive, which
    // may be leaving any spot of the city while the player reads this one's offer.
    spot().onTriggerEnter(player);
    for (TrafficStatus status : {TrafficStatus::AI, TrafficStatus::EmptyOff}) {
        ui().NotePopup->setActive(true);
        spot().onTriggerExit(body("otherVehicle", status));
        EXPECT_TRUE(popupShown());
        EXPECT_FALSE(noteShown());
    }
    spot().onTriggerExit(body("Untagged"));
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(ui().Acceptbutton->onClick.count(), 1u);

    // The same tag with the player as driver counts as the player leaving, so this time the offer
    // goes and its handlers with it.
    spot().onTriggerExit(body("otherVehicle", TrafficStatus::Player));
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(ui().Acceptbutton->onClick.count(), 0u);
}

TEST_F(MissionSpot, AcceptingTheInCarMissionMarksItAndHidesTheSpot) {
    load();
    spot().CarIsCompulsory = true;
    spot().missionName = "Mission13";
    inVehicle(true);
    spot().onTriggerEnter(body("PlayerTrigger"));
    // The accept button has nothing to answer until the delayed popup has appeared, hence the wait
    // before the click.
    runSeconds(3.5f);
    ASSERT_TRUE(ui().Acceptbutton->click());

    // A static flag, so it would carry over into the next test without the reset of statics.
    EXPECT_TRUE(MissionsManager::InCarMission);
    EXPECT_FALSE(spot().gameObject().activeSelf());
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(ui().timerText->activeSelf());
    // Accepting passes the spot's name to the manager and sets the state to Picked.
    EXPECT_EQ(manager().currentMission, "Mission13");
    EXPECT_EQ(manager().missionState, MissionStates::Picked);
    EXPECT_EQ(designEvents(), std::vector<std::string>{"Mission Accepted : Mission13 Mission Type : coinsMission"});
    EXPECT_EQ(soundsOf("MAccept"), 1);
}

TEST_F(MissionSpot, AnInCarSpotSwitchesItsTriggerVolumeBackOnWhenEnabled) {
    load();
    BoxCollider& volume = *spot().gameObject().getComponent<BoxCollider>();
    // Switches the volume off, then turns the spot's component off and on, and reports whether
    // enabling brought the volume back.
    auto reenable = [&] {
        volume.setEnabled(false);
        spot().setEnabled(false);
        spot().setEnabled(true);
        return volume.enabled();
    };
    // Before any in-car arrival the volume stays off, so the result further down comes from that
    // arrival and not from enabling as such.
    EXPECT_FALSE(reenable());

    spot().CarIsCompulsory = true;
    spot().missionName = "Mission13";
    inVehicle(true);
    spot().onTriggerEnter(body("PlayerTrigger"));
    EXPECT_TRUE(reenable());
}

TEST_F(MissionSpot, AcceptWhileAMissionIsJudgedDoesNothing) {
    load();
    spot().onTriggerEnter(body("PlayerTrigger"));
    // The mission begins after the offer is already on screen, so the check at entry cannot help;
    // the accept handler has to look at the flag itself.
    manager().startmission = true;
    ASSERT_TRUE(ui().Acceptbutton->click());
    EXPECT_TRUE(designEvents().empty());
    // The refused click leaves the offer as it was, popup and spot included, and the manager picks
    // nothing.
    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(spot().gameObject().activeSelf());
    EXPECT_EQ(manager().missionState, MissionStates::none);
}

TEST_F(MissionSpot, RejectingSendsItsEventAndUnbinds) {
    load();
    spot().onTriggerEnter(body("Vehicle"));
    // A rejection cleans up like leaving does, without the body having to go: popup hidden and
    // both buttons unbound.
    ASSERT_TRUE(ui().rejectButton->click());
    EXPECT_EQ(designEvents(), std::vector<std::string>{"Mission Rejected : Downtown Mission Type : coinsMission"});
    EXPECT_EQ(soundsOf("MReject"), 1);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(ui().Acceptbutton->onClick.count(), 0u);
    EXPECT_EQ(ui().rejectButton->onClick.count(), 0u);
}

TEST_F(MissionSpot, ButtonsBoundToASpotThatIsGoneDoNothing) {
    load();
    spot().onTriggerEnter(body("Vehicle"));
    // Removes the spot at once, while its handlers stay on the HUD's buttons. From here on spot()
    // must not be called.
    world.destroyImmediate(spot().gameObject());
    // click() returns true although nothing happens, so its result tells that the press was
    // delivered and not that a mission was accepted. The empty event list is the real check.
    EXPECT_TRUE(ui().Acceptbutton->click());
    EXPECT_TRUE(ui().rejectButton->click());
    EXPECT_TRUE(designEvents().empty());
}

}  // namespace
