// What each kind of mission looks like right after it is accepted.
#include "MissionTestScene.h"
#include "helicopter/HeliComponents.h"

using namespace engine;

namespace {

using Handles = std::vector<Handle<GameObject>>;

// One record of every kind, all named "M", with pieces enough to see what creation shows and starts.
void everyKind(World& w, MissionsManager& m) {
    // Since the records share one name, the kind passed to createMision decides which is used. The
    // times differ, from 30 to 80, so totaltime shows which record was read.
    CoinsMission coins;
    coins.missionName = "M";
    coins.CoinTemplate = w.createObject("Coin", false);
    coins.Missiontime = 30;
    coins.Locations = {MissionScene::point(w, "CoinSpot")};
    m.coinsMissionHolder.push_back(coins);

    CheckPointsMission gates;
    gates.missionName = "M";
    gates.Missiontime = 40;
    gates.checkpointsParent = MissionScene::make(w, "Gates", nullptr, false);
    MissionScene::point(w, "Gate", kVecZero, gates.checkpointsParent.get());
    m.checkPointsMissions.push_back(gates);

    PickUpMission pickup;
    pickup.missionName = "M";
    pickup.Missiontime = 50;
    pickup.destination = {MissionScene::dropOff(w, "DropOff")};
    m.pickUpMissions.push_back(pickup);

    BarrierMission barrier;
    barrier.missionName = "M";
    barrier.Missiontime = 60;
    barrier.BarrierParent = MissionScene::make(w, "Barriers");
    m.barrierMissions.push_back(barrier);

    SimpleBreifCase briefcase;
    briefcase.missionName = "M";
    briefcase.Missiontime = 70;
    briefcase.location = MissionScene::point(w, "CasePlace");
    m.SimpleBreifCaseMission.push_back(briefcase);

    DistanceMission distance;
    distance.missionName = "M";
    // This record gets a hit allowance and no time, as a distance mission runs without a clock.
    distance.CollisionChances = 3;
    m.DistanceMissions.push_back(distance);

    HeliMissions heli;
    heli.missionName = "M";
    heli.Missiontime = 80;
    heli.Carspwanpoint = MissionScene::point(w, "HeliCarSpawn", Vec3(0, 0, 9));
    m.heliMissions.push_back(heli);
}

// Writes the variant into the two records that have one. It indexes element 0 unchecked, so
// everyKind must have filled the lists first.
void setVariant(MissionsManager& m, missionType variant) {
    m.pickUpMissions[0].type = variant;
    m.heliMissions[0].missionType = variant;
}

}  // namespace

class MissionCreationTest : public MissionScene {};

TEST_F(MissionCreationTest, EveryKindIsJudgedClockedAndShownAsItsCreationSays) {
    // One row holds the createMision arguments and the state expected right after the call: judged
    // is compared with startmission, clock with startTimer. The variant goes into the records
    // before creation, as it is not an argument.
    struct Case {
        const char* what;
        const char* name;
        MissionTypeOverall kind;
        missionType variant;
        bool procedural;
        bool judged;
        bool clock;
        float totaltime;
        bool abortShown;
        bool infoShown;
    };
    using K = MissionTypeOverall;
    using V = missionType;
    // Where the clock is off, totaltime stays 0 even if the record has a time: the pickup with
    // several passengers holds 50 and the briefcase 70, yet both rows expect 0. Judging and clock
    // are separate flags, as the briefcase, distance and unmatched-name rows are judged with no
    // clock.
    const Case cases[] = {
        {"coins", "M", K::coinsMission, V::simplecoins, false, true, true, 30, true, true},
        {"checkpoints", "M", K::checkpointsMission, V::simplecoins, false, true, true, 40, true, true},
        {"police chase", "M", K::PickupMission, V::PoliceChase, false, true, true, 50, true, true},
        {"several passengers, on foot", "M", K::PickupMission, V::PickUpMultiple, false, false, false, 0, false, true},
        {"procedural barriers, on foot", "M", K::barrierMission, V::simplecoins, true, false, false, 0, false, true},
        {"briefcase", "M", K::simpleBreifCase, V::simplecoins, false, true, false, 0, true, true},
        {"briefcase with its opening scene", "M", K::simpleBreifCase, V::simplecoins, true, true, false, 0, false,
         false},
        {"distance", "M", K::distanceMission, V::simplecoins, false, true, false, 0, true, true},
        {"helicopters from a car, on foot", "M", K::HeliMission, V::destroyHeli, true, false, false, 0, true, true},
        {"a name matching no record", "Nobody", K::coinsMission, V::simplecoins, false, true, false, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load([&](World& w, MissionsManager& m) {
            everyKind(w, m);
            // The variant has to be set while the scene is being filled, after the records exist
            // and before createMision reads them.
            setVariant(m, c.variant);
        });
        manager().createMision(c.name, c.kind, c.procedural);

        EXPECT_EQ(manager().missionState, MissionStates::Picked);
        EXPECT_EQ(manager().missionTypeOAllLocal, c.kind);
        EXPECT_EQ(manager().startmission, c.judged);
        EXPECT_EQ(manager().startTimer, c.clock);
        EXPECT_EQ(manager().totaltime, c.totaltime);
        EXPECT_EQ(shown("/HUD/AbortButton"), c.abortShown);
        EXPECT_EQ(shown("/HUD/InfoButton"), c.infoShown);
        // These four checks do not depend on the row: the stat panel and the fader are on and both
        // spot markers are off for each kind, even when no record matches.
        EXPECT_TRUE(shown("/HUD/MissionStat"));
        EXPECT_TRUE(shown("/Hub/Fader"));
        EXPECT_FALSE(shown("/Markers/SpotA"));
        EXPECT_FALSE(shown("/Markers/SpotB"));
        // The text is compared to the character, with two spaces before the colon and none before
        // "Is". For the coins row it starts "Mission Created  :M Mission Type " and ends "Is
        // Procedural Mission False".
        EXPECT_EQ(events("progression_start").back(), "Mission Created  :" + std::string(c.name) + " Mission Type " +
                                                          missionKindName(c.kind) + "Is Procedural Mission " +
                                                          (c.procedural ? "True" : "False"));
        // Ends the row, so that the next load does not build on this mission's state.
        freshProcess();
    }
}

TEST_F(MissionCreationTest, ANameMatchingNoRecordStaysPickedWithoutAClockUntilAborted) {
    load(everyKind);
    manager().createMision("Nobody", MissionTypeOverall::coinsMission, false);
    // 30 frames of 0.5 s let 15 seconds pass. With startTimer off no clock can run out, so the
    // mission is neither won nor failed in that time.
    for (int frame = 0; frame < 30; ++frame) world.step(0.5f);

    EXPECT_EQ(manager().missionState, MissionStates::Picked);
    EXPECT_TRUE(manager().startmission);
    EXPECT_FALSE(manager().startTimer);
    // No record was found, so there is no name to keep and no coin to place, although the mission
    // counts as picked and judged.
    EXPECT_EQ(manager().currentMission, "");
    EXPECT_TRUE(manager().tempCoins.empty());
    EXPECT_TRUE(shown("/HUD/AbortButton"));
    EXPECT_FALSE(shown("/HUD/Failed"));

    // Aborting is the way out of this state, and it counts as a loss.
    manager().AbbortMission();
    EXPECT_TRUE(lost());
    EXPECT_TRUE(ended());
}

TEST_F(MissionCreationTest, CoinsMissionPlacesACoinAtEveryLocationAndCountsThem) {
    load([](World& w, MissionsManager& m) {
        CoinsMission coins;
        coins.missionName = "Coins";
        coins.CoinTemplate = w.createObject("Coin", false);
        coins.Missiontime = 45;
        coins.Carspwanpoint = point(w, "CarSpawn", Vec3(3, 0, 4));
        // Each location has its own x, so the position check below also proves the order: coin 7
        // must stand at (7, 1, 0).
        for (int i = 0; i < 12; ++i)
            coins.Locations.push_back(point(w, "Spot" + std::to_string(i), Vec3(float(i), 1, 0)));
        m.coinsMissionHolder.push_back(coins);
    });
    manager().createMision("Coins", MissionTypeOverall::coinsMission, false);

    EXPECT_EQ(text("/HUD/Progress"), "Collected Coins 0/12");
    EXPECT_EQ(manager().totaltime, 45.f);
    // This must stop the test on a mismatch, because the loop below indexes twelve entries.
    ASSERT_EQ(manager().tempCoins.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        GameObject& coin = *manager().tempCoins[std::size_t(i)];
        EXPECT_EQ(coin.transform().position(), Vec3(float(i), 1, 0));
        // The coins hang under one MissionCoins object rather than under their locations.
        EXPECT_EQ(coin.transform().parent(), &object("/MissionCoins").transform());
    }
    // The location objects are separate from the coins placed on them: the first one is visible
    // after creation while the second is not.
    EXPECT_TRUE(shown("/Spot0"));
    EXPECT_FALSE(shown("/Spot1"));
    // The player came on foot: a car waits at the record's spawn point.
    EXPECT_EQ(object("/MissionCar").transform().position(), Vec3(3, 0, 4));
}

TEST_F(MissionCreationTest, MissionCarIsMadeOnlyForAPlayerOnFoot) {
    for (bool inVehicle : {false, true}) {
        SCOPED_TRACE(inVehicle);
        load([](World& w, MissionsManager& m) {
            DistanceMission distance;
            distance.missionName = "Far";
            distance.Carspwanpoint = point(w, "CarSpawn", Vec3(3, 0, 4));
            // The spawn point is turned by 90 degrees so that the test can tell whether the car
            // takes over the rotation as well as the position.
            distance.Carspwanpoint->transform().setLocalRotation(eulerToQuat(Vec3(0, 90, 0)));
            m.DistanceMissions.push_back(distance);
        });
        // Boarding has to come before createMision, which decides at that moment whether a car is
        // needed.
        if (inVehicle) board("/Car");
        manager().createMision("Far", MissionTypeOverall::distanceMission, false);
        world.step(0.1f);

        GameObject* car = find("/MissionCar");
        // The car must exist exactly when the player is on foot. A failed match ends the test
        // here, before the pointer is used.
        ASSERT_EQ(car != nullptr, !inVehicle);
        // In the boarded pass car is null, so its placement is checked in the on-foot pass alone.
        if (car) {
            EXPECT_EQ(car->transform().position(), Vec3(3, 0, 4));
            EXPECT_NEAR(car->transform().eulerAngles().y, 90.f, 1e-3f);
            EXPECT_NE(car->getComponent<CarComponents>(), nullptr);
        }
        freshProcess();
    }
}

TEST_F(MissionCreationTest, CheckpointMissionShowsOnlyItsFirstGateAndHoldsTheCarAtTheStart) {
    load([](World& w, MissionsManager& m) {
        CheckPointsMission race;
        race.missionName = "Race";
        race.Missiontime = 90;
        // The parent starts inactive, so finding it shown afterwards proves that creation switched
        // it on.
        race.checkpointsParent = make(w, "Gates", nullptr, false);
        for (int i = 0; i < 5; ++i) make(w, "Gate" + std::to_string(i), race.checkpointsParent.get());
        race.Startpoint = point(w, "Start", Vec3(20, 0, 30));
        race.missionArrows = {point(w, "RaceArrow")};
        m.checkPointsMissions.push_back(race);
    });
    // The hold at the start acts on the car being driven, so the player has to be in one before
    // the mission is created.
    board("/Car");
    manager().createMision("Race", MissionTypeOverall::checkpointsMission, false);

    EXPECT_TRUE(shown("/Gates"));
    ASSERT_EQ(manager().tempcheckpoints.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(manager().tempcheckpoints[std::size_t(i)]->name(), "Gate" + std::to_string(i));
        // The list follows the order of the children under the parent, and gate 0 is the one left
        // visible. The other four stay in the list but hidden.
        EXPECT_EQ(shown("/Gates/Gate" + std::to_string(i)), i == 0);
    }
    EXPECT_EQ(text("/HUD/Progress"), "Check point 0/5");
    EXPECT_TRUE(shown("/RaceArrow"));
    EXPECT_TRUE(shown("/HUD/Counter321"));
    // The clock flag is already set while the 3-2-1 counter is on screen and the car is still
    // held.
    EXPECT_TRUE(manager().startTimer);
    EXPECT_EQ(manager().totaltime, 90.f);

    GameObject& car = object("/Car");
    // The player's own car is moved to the start point. With its drive disabled and its body
    // kinematic, neither the controls nor physics forces move it during the countdown.
    EXPECT_EQ(car.transform().position(), Vec3(20, 0, 30));
    EXPECT_FALSE(car.getComponent<CarDrive>()->enabled());
    EXPECT_TRUE(car.getComponent<Rigidbody>()->isKinematic);
    // The player already has a car, so none is spawned.
    EXPECT_EQ(find("/MissionCar"), nullptr);
}

TEST_F(MissionCreationTest, DistanceMissionCountsHitsWithoutAClockOnACounterStartingFromNothing) {
    load([](World&, MissionsManager& m) {
        DistanceMission distance;
        distance.missionName = "Far";
        distance.CollisionChances = 3;
        m.DistanceMissions.push_back(distance);
    });
    board("/Car");
    DistanceCalculator& counter = *object("/Car").getComponent<DistanceCalculator>();
    // Leftovers that creation must clear. With 4 old hits against an allowance of 3, the mission
    // would be lost in its first judged frame.
    counter.distanceTravelled = 7.5f;  // from an earlier ride
    counter.collisions = 4;
    manager().createMision("Far", MissionTypeOverall::distanceMission, false);

    EXPECT_EQ(text("/HUD/Progress"), "Hits : 0/3");
    // The allowance is copied from the record into a static, which is why it is read through the
    // class and not the manager object.
    EXPECT_EQ(MissionsManager::CollisionChances, 3);
    EXPECT_FALSE(shown("/HUD/Timer"));
    EXPECT_FALSE(manager().startTimer);
    EXPECT_TRUE(counter.enabled());
    EXPECT_EQ(counter.distanceTravelled, 0.f);
    EXPECT_EQ(counter.collisions, 0);

    // One judged frame on the cleared counter must leave the mission running.
    world.step(0.1f);
    EXPECT_FALSE(ended());
}

TEST_F(MissionCreationTest, HelicopterShootingMissionArmsThePlayersHelicopter) {
    load([](World& w, MissionsManager& m) {
        GameObject& helicopter = vehicle(w, "Helicopter", "Player");
        // The turret starts hidden, so seeing it afterwards proves that the mission armed the
        // helicopter.
        helicopter.addComponent<HeliComponents>().weaponturret = make(w, "Turret", &helicopter, false);
        HeliMissions heli;
        heli.missionName = "Sky";
        heli.missionType = missionType::Helishootmission;
        m.heliMissions.push_back(heli);
    });
    board("/Helicopter");
    manager().createMision("Sky", MissionTypeOverall::HeliMission, false);

    EXPECT_TRUE(MissionsManager::InCarMission);
    EXPECT_TRUE(shown("/Helicopter/Turret"));
    EXPECT_TRUE(object("/Helicopter").getComponent<TurretMover>()->enabled());
    EXPECT_TRUE(shown("/HUD/HeliHealth"));
    EXPECT_TRUE(shown("/HUD/FireButton"));
    EXPECT_FALSE(shown("/HUD/Timer"));
    // The record has no spawn locations, so no enemies are made and the total is 0.
    EXPECT_EQ(text("/HUD/Progress"), "Enemies 0/0");
    // This variant is judged from the moment of creation although it has no clock: it is decided
    // by kills.
    EXPECT_TRUE(manager().startmission);
    EXPECT_FALSE(manager().startTimer);
}

TEST_F(MissionCreationTest, BarrierMissionHidesTheBarriersOfEveryOtherMission) {
    load([](World& w, MissionsManager& m) {
        for (const char* name : {"Wall", "Fence", "Wall"}) {
            BarrierMission barrier;
            barrier.missionName = name;
            // The list size at that moment numbers the objects, giving WallBarriers0,
            // FenceBarriers1 and WallBarriers2, so the two records named "Wall" can be told apart.
            barrier.BarrierParent = make(w, std::string(name) + "Barriers" + std::to_string(m.barrierMissions.size()));
            m.barrierMissions.push_back(barrier);
        }
    });
    // A count left from an earlier mission. Creation has to bring it to 0, or the new mission
    // would start with five barriers already counted.
    MissionsManager::currentBarrierDestroyed = 5;
    manager().createMision("Wall", MissionTypeOverall::barrierMission, true);

    EXPECT_TRUE(shown("/WallBarriers0"));
    EXPECT_FALSE(shown("/FenceBarriers1"));
    // Two records share the chosen name and both keep their barriers, so the hiding goes by name
    // and does not stop at the first match.
    EXPECT_TRUE(shown("/WallBarriers2"));
    EXPECT_EQ(MissionsManager::currentBarrierDestroyed, 0);
    EXPECT_EQ(manager().currentMission, "Wall");
}
