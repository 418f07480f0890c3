// How a running mission is judged won or lost, frame by frame.
#include "MissionTestScene.h"
#include "helicopter/HeliComponents.h"
#include "objectives/breifCase.h"
#include "platform/input/Input.h"

using namespace engine;

namespace {

constexpr int kReward = 250;

// Dereferences both the handle and the component unchecked, so the point must be alive and carry a
// destination, as the ones made by dropOff do.
destination& dropOffOf(const Handle<GameObject>& point) { return *point->getComponent<destination>(); }

// A police chase whose passengers are aboard (the chase itself and the passengers come with the mission
// kind set-up), with its drop-off points listed and its police cars under their holder.
void policeChase(World& w, MissionsManager& m, int dropOffs) {
    PickUpMission chase;
    chase.missionName = "Chase";
    chase.type = missionType::PoliceChase;
    chase.Missiontime = 60;
    chase.reward = kReward;
    // The index in the name lets a test look up a single point by path, such as "/DropOff1".
    for (int i = 0; i < dropOffs; ++i)
        chase.destination.push_back(MissionScene::dropOff(w, "DropOff" + std::to_string(i)));
    m.pickUpMissions.push_back(chase);
    // The holder of the police cars. Tests look for it after the mission to see whether the ending
    // removed it.
    MissionScene::make(w, "MissionPoliceCars");
}

// Puts a mission of the kind in the running state its set-up leaves, with its clock at `seconds`.
void running(MissionsManager& m, MissionTypeOverall kind, const std::string& name, float seconds) {
    // Sets the manager's fields directly instead of going through createMision, so nothing is
    // spawned and the temp lists and currentCheckPoint stay as they were. Callers fill those
    // themselves, and pass the missionName of a record they have loaded.
    m.missionTypeOAllLocal = kind;
    m.missionState = MissionStates::Picked;
    m.currentMission = name;
    m.startTimer = true;
    m.startmission = true;
    m.totaltime = seconds;
}

}  // namespace

class MissionRulesTest : public MissionScene {};

// A timed mission is decided in the frame its clock runs out: an objective finished by then wins (even in
// that very frame), one still unfinished loses. Never is it left judged with no outcome.
TEST_F(MissionRulesTest, TheFrameTheClockRunsOutDecidesEveryTimedKind) {
    // One kind of mission as three steps, run in the order records, start, finish. The functions
    // get the scene as an argument because the table's lambdas capture nothing.
    struct Kind {
        const char* what;
        Fill records;
        std::function<void(MissionScene&)> start;   // the mission running with its objective unfinished
        std::function<void(MissionScene&)> finish;  // what the objectives do when the last piece is done
    };
    const Kind kinds[] = {
        {"coins",
         [](World& w, MissionsManager& m) {
             CoinsMission coins;
             coins.missionName = "Coins";
             coins.CoinTemplate = w.createObject("Coin", false);
             coins.reward = kReward;
             coins.Locations = {point(w, "Spot0"), point(w, "Spot1")};
             m.coinsMissionHolder.push_back(coins);
         },
         [](MissionScene& s) { s.manager().createMision("Coins", MissionTypeOverall::coinsMission, false); },
         [](MissionScene& s) { s.manager().tempCoins.clear(); }},
        {"checkpoints",
         [](World& w, MissionsManager& m) {
             CheckPointsMission race;
             race.missionName = "Race";
             race.reward = kReward;
             race.checkpointsParent = make(w, "Gates");
             make(w, "Gate0", race.checkpointsParent.get());
             m.checkPointsMissions.push_back(race);
         },
         [](MissionScene& s) { s.manager().createMision("Race", MissionTypeOverall::checkpointsMission, false); },
         [](MissionScene& s) { s.manager().tempcheckpoints.clear(); }},
        {"drop-offs", [](World& w, MissionsManager& m) { policeChase(w, m, 2); },
         [](MissionScene& s) {
             s.manager().createMision("Chase", MissionTypeOverall::PickupMission, false);
             // One of the two drop-offs is reached from the start, so the outcome hangs on the
             // second alone. This also shows that a partly finished mission is lost.
             dropOffOf(s.manager().tempDestinations[0]).reached = true;
         },
         [](MissionScene& s) { dropOffOf(s.manager().tempDestinations[1]).reached = true; }},
        {"barriers",
         [](World& w, MissionsManager& m) {
             BarrierMission barrier;
             barrier.missionName = "Wall";
             barrier.reward = kReward;
             barrier.BarrierParent = make(w, "Barriers");
             m.barrierMissions.push_back(barrier);
         },
         [](MissionScene& s) {
             // The 0 seconds are a placeholder: the loop below sets the real clock before the
             // first frame is stepped.
             running(s.manager(), MissionTypeOverall::barrierMission, "Wall", 0);
             // An entry in tempBarriers is a barrier still standing, so the objective is open
             // until finish clears the list.
             s.manager().tempBarriers = {s.object("/Barriers")};
         },
         [](MissionScene& s) { s.manager().tempBarriers.clear(); }},
        {"briefcase",
         [](World& w, MissionsManager& m) {
             SimpleBreifCase fetch;
             fetch.missionName = "Fetch";
             fetch.reward = kReward;
             fetch.location = make(w, "CasePlace");
             m.SimpleBreifCaseMission.push_back(fetch);
             // The mission reads the case's destroyed flag, so the scene needs an object with that
             // component besides the place it is fetched from.
             make(w, "Case").addComponent<breifCase>();
         },
         [](MissionScene& s) { running(s.manager(), MissionTypeOverall::simpleBreifCase, "Fetch", 0); },
         [](MissionScene& s) { s.object("/Case").getComponent<breifCase>()->destroyed = true; }},
        {"helicopters from a car",
         [](World&, MissionsManager& m) {
             HeliMissions heli;
             heli.missionName = "Sky";
             heli.reward = kReward;
             m.heliMissions.push_back(heli);
         },
         [](MissionScene& s) {
             running(s.manager(), MissionTypeOverall::HeliMission, "Sky", 0);
             // Three handles to one object are enough here, since the list serves as the number of
             // enemies. Start leaves 2 kills of 3, and finish brings the third.
             s.manager().tempHelicopters.assign(3, s.object("/Missions"));
             MissionsManager::currentCheckPoint = 2;
         },
         [](MissionScene&) { MissionsManager::currentCheckPoint = 3; }},
    };
    struct Frame {
        float clockBefore;  // the frame of 0.25 s takes the clock to 0 or below
        bool finished;
    };
    // From 0.25 the frame takes the clock to exactly 0, from 0.1 to -0.15. Both must decide the
    // mission, so a test for below zero alone, or for zero alone, would miss half the rows.
    const Frame frames[] = {{0.25f, true}, {0.1f, true}, {0.25f, false}, {0.1f, false}};

    for (const Kind& kind : kinds) {
        for (const Frame& frame : frames) {
            SCOPED_TRACE(std::string(kind.what) + (frame.finished ? ", finished" : ", unfinished") +
                         " with the clock at " + std::to_string(frame.clockBefore));
            load(kind.records);
            kind.start(*this);
            // This has to follow start, which sets a clock of its own from the record or through
            // running.
            manager().totaltime = frame.clockBefore;
            // The objective is completed before the step, so completion and the end of the clock
            // meet in the same frame, and the win must take precedence.
            if (frame.finished) kind.finish(*this);
            world.step(0.25f);

            EXPECT_TRUE(ended());
            EXPECT_EQ(won(), frame.finished);
            EXPECT_EQ(lost(), !frame.finished);
            EXPECT_EQ(paid(), frame.finished ? kReward : 0);
            // Further frames must change nothing. If the ended mission were judged again, the
            // event count would rise above 1 or the reward would be paid twice, 500 instead of
            // 250.
            for (int more = 0; more < 3; ++more) world.step(0.25f);
            EXPECT_FALSE(manager().startTimer);
            // Wins and losses are added up so that a mission reported as both also fails the
            // check.
            EXPECT_EQ(events("progression_complete").size() + events("progression_fail").size(), 1u);
            EXPECT_EQ(paid(), frame.finished ? kReward : 0);
            freshProcess();
        }
    }
}

TEST_F(MissionRulesTest, ThreeDropOffsAreWonInTheFrameTheThirdIsReached) {
    load([](World& w, MissionsManager& m) { policeChase(w, m, 3); });
    // Set by hand so that the ending has something to clear; the flag is expected to be false
    // after the win.
    MissionsManager::InCarMission = true;
    manager().createMision("Chase", MissionTypeOverall::PickupMission, false);
    ASSERT_EQ(manager().tempDestinations.size(), 3u);

    // With one and then two of three points reached the mission must go on, so a single reached
    // point is not enough.
    for (int i = 0; i < 2; ++i) {
        dropOffOf(manager().tempDestinations[std::size_t(i)]).reached = true;
        world.step(0.1f);
        EXPECT_FALSE(ended());
    }
    GameObject& third = *manager().tempDestinations[2];
    // The last point is made visible first, otherwise finding it hidden after the win would prove
    // nothing.
    third.setActive(true);
    dropOffOf(third).reached = true;
    world.step(0.1f);

    EXPECT_TRUE(ended());
    EXPECT_TRUE(won());
    EXPECT_EQ(paid(), kReward);
    EXPECT_FALSE(third.activeSelf());
    // The ending also clears the flag. These points belong to the record, so a flag left set would
    // count as reached when the mission is played again.
    EXPECT_FALSE(dropOffOf(third).reached);
    EXPECT_EQ(find("/MissionPoliceCars"), nullptr);
    EXPECT_EQ(find("/MissionPassengers"), nullptr);
    EXPECT_FALSE(MissionsManager::InCarMission);
    EXPECT_FALSE(manager().startTimer);
}

TEST_F(MissionRulesTest, PickupLostWhileSomeoneWaitsKeepsThePoliceCarsAndLostAtTheDropOffsRemovesThem) {
    for (bool passengerWaiting : {true, false}) {
        SCOPED_TRACE(passengerWaiting ? "a passenger still waits" : "every passenger aboard");
        load([](World& w, MissionsManager& m) { policeChase(w, m, 1); });
        MissionsManager::InCarMission = true;
        manager().createMision("Chase", MissionTypeOverall::PickupMission, false);
        // A single entry makes the list of waiting people non-empty, which is what tells the
        // pickup stage from the drop-off stage. Which object it holds does not matter here.
        if (passengerWaiting) manager().peopletoPick.push_back(object("/Missions"));
        // The step of 0.25 s takes the clock to -0.15, so both passes lose by time and differ in
        // the waiting passenger alone.
        manager().totaltime = 0.1f;
        world.step(0.25f);

        EXPECT_TRUE(lost());
        EXPECT_TRUE(ended());
        // The police cars, the passengers' holder and the InCarMission flag go together: all three
        // remain when the loss comes during the pickup and are gone when it comes at the
        // drop-offs.
        EXPECT_EQ(find("/MissionPoliceCars") != nullptr, passengerWaiting);
        EXPECT_EQ(find("/MissionPassengers") != nullptr, passengerWaiting);
        EXPECT_EQ(MissionsManager::InCarMission, passengerWaiting);
        freshProcess();
    }
}

TEST_F(MissionRulesTest, CheckAllPickedShowsTheDropOffOnceEveryPassengerIsAboard) {
    // aboard is written to currentCheckPoint and ind is the argument of CheckAllPicked, the index
    // of the drop-off to show.
    struct Case {
        const char* what;
        int aboard;
        bool firstReached;
        int ind;
        int same;  // "same" lines written
        bool firstShown, secondShown, peopleEmptied;
    };
    // Two passengers belong to the record, so 2 aboard is everyone and 1 is not. In the third row
    // drop-off 0 is asked for but already reached: nothing is shown, the waiting list is kept and
    // "same" is written twice.
    const Case cases[] = {
        {"first stop", 2, false, 0, 0, true, false, true},
        {"second stop", 2, true, 1, 1, false, true, true},
        {"first stop already reached", 2, true, 0, 2, false, false, false},
        {"a passenger not yet aboard", 1, false, 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load([](World& w, MissionsManager& m) {
            policeChase(w, m, 2);
            m.pickUpMissions[0].PeopleTopickup = {point(w, "Wait0"), point(w, "Wait1")};
        });
        running(manager(), MissionTypeOverall::PickupMission, "Chase", 60);
        // running does not fill the temp lists, so the drop-offs are copied from the record here.
        manager().tempDestinations = manager().pickUpMissions[0].destination;
        // The list starts with an entry so that the test can see whether the call empties it.
        manager().peopletoPick = {object("/Missions")};
        MissionsManager::currentCheckPoint = c.aboard;
        dropOffOf(manager().tempDestinations[0]).reached = c.firstReached;

        // Called directly with no frame stepped, so what is checked below comes from this call and
        // not from the judging of the mission.
        manager().CheckAllPicked(c.ind);

        EXPECT_EQ(logged("same"), c.same);
        EXPECT_EQ(shown("/DropOff0"), c.firstShown);
        EXPECT_EQ(shown("/DropOff1"), c.secondShown);
        EXPECT_EQ(manager().peopletoPick.empty(), c.peopleEmptied);
        freshProcess();
    }
}

TEST_F(MissionRulesTest, CheckHidesThePickupSpotsOnlyOnceNobodyWaits) {
    load([](World& w, MissionsManager& m) {
        policeChase(w, m, 1);
        // The spots have to start visible, or finding them hidden at the end would say nothing
        // about check.
        m.pickUpMissions[0].PeopleTopickup = {make(w, "Wait0"), make(w, "Wait1")};
    });
    running(manager(), MissionTypeOverall::PickupMission, "Chase", 60);
    manager().peopletoPick = {object("/Missions")};
    // With someone still in the list the call must leave the spots alone; the same call after
    // clear hides both.
    manager().check();
    EXPECT_TRUE(shown("/Wait0"));

    manager().peopletoPick.clear();
    manager().check();
    EXPECT_FALSE(shown("/Wait0"));
    EXPECT_FALSE(shown("/Wait1"));
}

TEST_F(MissionRulesTest, HelicoptersFoughtFromACarAreWonByTheLastKillAndLostByTheClock) {
    struct Case {
        const char* what;
        bool inVehicle;
        int kills;
        float clock;
        bool won;
        const char* armedCar;  // whose turret is put away
    };
    // The first row keeps 9.75 s on the clock after the frame, so the win comes from the kills
    // alone. The other two rows have 2 kills of 3 when the clock passes 0, once in the player's
    // own car and once with the car made for the mission.
    const Case cases[] = {
        {"third kill with time left", true, 3, 10, true, "/Car"},
        {"two kills when the clock runs out, driving", true, 2, 0.1f, false, "/Car"},
        {"two kills when the clock runs out, on foot", false, 2, 0.1f, false, "/MissionCar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load([](World& w, MissionsManager& m) {
            HeliMissions heli;
            heli.missionName = "Sky";
            heli.reward = kReward;
            m.heliMissions.push_back(heli);
            GameObject& enemies = make(w, "MissionHelicopters");
            make(w, "Enemy0", &enemies);
            make(w, "Enemy1", &enemies);
        });
        if (c.inVehicle) {
            board("/Car");
        } else {
            // On foot the fight uses a spawned car, found under the name "/MissionCar". It must
            // exist before the turret is armed below.
            manager().SpawnCarForMission(object("/Traffic"));
        }
        GameObject& car = object(c.armedCar);
        // From here the scene is put into the state of a running fight: turret out, health bar
        // shown, cursor hidden and locked. Each of these must be undone by the ending, and
        // starting from the opposite state makes that visible.
        car.getComponent<CarComponents>()->weaponTuret->setActive(true);
        car.getComponent<TurretMover>()->setEnabled(true);
        object("/HUD/HeliHealth").setActive(true);
        Input::setCursorVisible(false);
        Input::setCursorLocked(true);
        MissionsManager::InCarMission = true;
        running(manager(), MissionTypeOverall::HeliMission, "Sky", c.clock);
        // Must come after running, which leaves the enemy list and the kill count untouched.
        manager().tempHelicopters.assign(3, object("/Missions"));
        MissionsManager::currentCheckPoint = c.kills;

        world.step(0.25f);

        EXPECT_TRUE(ended());
        EXPECT_EQ(won(), c.won);
        EXPECT_EQ(paid(), c.won ? kReward : 0);
        // The turret is put away after a loss as well as after a win, in whichever car carried it.
        EXPECT_FALSE(car.getComponent<CarComponents>()->weaponTuret->activeSelf());
        EXPECT_FALSE(car.getComponent<TurretMover>()->enabled());
        EXPECT_FALSE(shown("/MissionHelicopters/Enemy0"));
        EXPECT_FALSE(shown("/MissionHelicopters/Enemy1"));
        EXPECT_FALSE(shown("/HUD/HeliHealth"));
        EXPECT_FALSE(MissionsManager::InCarMission);
        // The kill count is a static shared between missions, so it has to return to 0 or the next
        // mission would begin with these kills.
        EXPECT_EQ(MissionsManager::currentCheckPoint, 0);
        EXPECT_FALSE(manager().startTimer);
        EXPECT_TRUE(Input::cursorVisible());
        EXPECT_FALSE(Input::cursorLocked());
        freshProcess();
        // The row changed the cursor through static calls on Input, so Input is put back before
        // the next row.
        Input::reset();
    }
}

TEST_F(MissionRulesTest, HelicopterShootingMissionIsWonWhenEveryEnemyIsDown) {
    load([](World& w, MissionsManager& m) {
        GameObject& helicopter = vehicle(w, "Helicopter", "Player");
        helicopter.addComponent<HeliComponents>().weaponturret = make(w, "Turret", &helicopter);
        helicopter.getComponent<TurretMover>()->setEnabled(true);
        HeliMissions heli;
        heli.missionName = "Sky";
        heli.missionType = missionType::Helishootmission;
        heli.reward = kReward;
        m.heliMissions.push_back(heli);
    });
    board("/Helicopter");
    MissionsManager::InCarMission = true;
    running(manager(), MissionTypeOverall::HeliMission, "Sky", 0);
    // This variant is fought without a clock. The flag must be cleared after running, which sets
    // it, because a running clock at 0 seconds would decide the mission in the first frame.
    manager().startTimer = false;
    manager().tempHelicopters.assign(2, object("/Missions"));
    // One kill of two must leave the mission open, which shows that the win needs the full count.
    MissionsManager::currentCheckPoint = 1;
    world.step(0.25f);
    EXPECT_FALSE(ended());

    MissionsManager::currentCheckPoint = 2;
    world.step(0.25f);
    EXPECT_TRUE(ended());
    EXPECT_TRUE(won());
    EXPECT_EQ(paid(), kReward);
    // The turret is taken from the helicopter's HeliComponents rather than from a car, so this
    // ending has its own thing to put away.
    EXPECT_FALSE(shown("/Helicopter/Turret"));
    EXPECT_FALSE(object("/Helicopter").getComponent<TurretMover>()->enabled());
    EXPECT_FALSE(MissionsManager::InCarMission);
}

// 3 km with fewer hits than allowed wins; the allowance used up loses, also when two hits come between two
// frames and in the frame the 3 km are reached.
TEST_F(MissionRulesTest, DistanceMissionIsWonByThreeKilometresAndLostByTheHitAllowance) {
    // Three outcomes are needed because a distance mission has no clock: a frame may leave it
    // neither won nor lost.
    enum class Outcome { none, won, lost };
    struct Case {
        const char* what;
        bool driving;
        int hits;
        float km;
        Outcome outcome;
    };
    // The allowance is 2, so one hit is harmless and the second loses. The row with 3 hits shows
    // that the test must be "at least", since an equality check would let the count jump past it.
    // With 2 hits at 3.5 km both conditions hold, and the loss comes first.
    const Case cases[] = {
        {"3 km, one hit", true, 1, 3.0f, Outcome::won},
        {"2.9 km, one hit", true, 1, 2.9f, Outcome::none},
        {"second hit", true, 2, 1.0f, Outcome::lost},
        {"two hits between frames pass the allowance", true, 3, 1.0f, Outcome::lost},
        {"allowance used up in the 3 km frame", true, 2, 3.5f, Outcome::lost},
        {"on foot nothing is judged", false, 2, 3.0f, Outcome::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load([](World&, MissionsManager& m) {
            DistanceMission distance;
            distance.missionName = "Far";
            distance.CollisionChances = 2;
            distance.reward = kReward;
            m.DistanceMissions.push_back(distance);
        });
        board("/Car");
        manager().createMision("Far", MissionTypeOverall::distanceMission, false);
        if (!c.driving) {
            // The mission is created while driving and the player leaves the car afterwards. The
            // status change takes effect for the mission through placePlayerPoints, so that call
            // has to follow it.
            object("/Car").getComponent<TrafficDriver>()->status = TrafficStatus::EmptyOff;
            TrafficSpawner::instance->placePlayerPoints();
        }
        DistanceCalculator& counter = *object("/Car").getComponent<DistanceCalculator>();
        // Written after createMision, which sets both counts back to 0.
        counter.collisions = c.hits;
        counter.distanceTravelled = c.km;
        world.step(0.1f);

        EXPECT_EQ(ended(), c.outcome != Outcome::none);
        EXPECT_EQ(won(), c.outcome == Outcome::won);
        EXPECT_EQ(lost(), c.outcome == Outcome::lost);
        EXPECT_EQ(paid(), c.outcome == Outcome::won ? kReward : 0);
        // Deciding the mission also switches the counter off, while in the undecided rows, the one
        // on foot included, it keeps running.
        EXPECT_EQ(counter.enabled(), c.outcome == Outcome::none);
        // The rules hide the label each frame; a counter still running on the driven car shows it again after
        // them, and on foot the rules leave it as it was.
        EXPECT_EQ(shown("/HUD/Distance"), !c.driving || c.outcome == Outcome::none);
        freshProcess();
    }
}

// The end of a won mission empties every list the objectives and the rules share, so the next mission counts
// only its own drop-offs and enemies.
TEST_F(MissionRulesTest, TheMissionAfterAWonPickupOrHelicopterMissionStartsFromEmptyLists) {
    // Looks the manager up at each call instead of holding a reference, and covers the six lists
    // that missions fill.
    auto listsEmpty = [this] {
        MissionsManager& m = manager();
        return m.tempDestinations.empty() && m.tempBarriers.empty() && m.tempcheckpoints.empty() &&
               m.tempCoins.empty() && m.tempHelicopters.empty() && m.tempPoliceCars.empty();
    };
    load([](World& w, MissionsManager& m) {
        policeChase(w, m, 2);
        HeliMissions heli;
        heli.missionName = "Sky";
        heli.missionType = missionType::Helishootmission;
        heli.heliTemplate.push_back(make(w, "EnemyTemplate", nullptr, false));
        // Two spawn points give two enemies, the number compared below for tempHelicopters.
        heli.spawnLocations = {point(w, "EnemyA"), point(w, "EnemyB")};
        m.heliMissions.push_back(heli);
    });
    manager().createMision("Chase", MissionTypeOverall::PickupMission, false);
    // Added by hand so that the police car list is not empty before the win, and its clearing is
    // really tested.
    manager().tempPoliceCars.push_back(object("/MissionPoliceCars"));
    // With both points reached at once, a single frame is enough to win.
    for (auto& point : manager().tempDestinations) dropOffOf(point).reached = true;
    world.step(0.1f);
    ASSERT_TRUE(won());
    EXPECT_TRUE(listsEmpty());

    manager().createMision("Chase", MissionTypeOverall::PickupMission, false);
    // The same mission again must list its 2 drop-offs. If the ending had kept the old ones there
    // would be 4, two of them from the earlier run.
    EXPECT_EQ(manager().tempDestinations.size(), 2u);
    // The second chase is ended by hand so that the helicopter mission can be created with no
    // other one running.
    manager().AbbortMission();

    manager().createMision("Sky", MissionTypeOverall::HeliMission, false);
    ASSERT_EQ(manager().tempHelicopters.size(), 2u);
    // Two kills match the two enemies, so the next frame ends the mission.
    MissionsManager::currentCheckPoint = 2;
    world.step(0.1f);
    ASSERT_TRUE(ended());
    EXPECT_TRUE(listsEmpty());

    manager().createMision("Sky", MissionTypeOverall::HeliMission, false);
    // As with the drop-offs, the repeated mission must count 2 enemies and not 4; with 4 in the
    // list, two kills would no longer be enough to win.
    EXPECT_EQ(manager().tempHelicopters.size(), 2u);
}
