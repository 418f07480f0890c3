// What the mission kinds place in the world and start: passengers and the police chase, the barriers, the
// enemy helicopters, the briefcase and its opening scene, and the starters called again frame after frame.
#include "MissionTestScene.h"
#include "objectives/breifCase.h"
#include "platform/vehicles/VehicleChaseAI.h"

using namespace engine;

namespace {

// Takes only the direct children, in the order the transform holds them, so the size of the result
// is the number of objects placed straight under a holder and its entries can be compared by
// index.
std::vector<GameObject*> childrenOf(GameObject& parent) {
    std::vector<GameObject*> found;
    for (Transform* child : parent.transform().children()) found.push_back(&child->gameObject());
    return found;
}

}  // namespace

class MissionSetupTest : public MissionScene {
public:
    // Runs the world in frames of 0.1 s: 0.5 gives five steps, at t = 0, 0.1, 0.2, 0.3 and 0.4.
    // The small margin is there because adding 0.1f many times drifts; a sum that lands just below
    // the target would otherwise cost one step too many. A length between two tenths is rounded up
    // to the next step.
    void stepFor(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) world.step(0.1f);
    }
};

// The chase has two stages. createMision() places the passenger and no police; the chasers appear
// when check() finds nobody left to pick up.
TEST_F(MissionSetupTest, PoliceChaseSendsOneChaserPerPassengerTemplateAfterThePlayersCar) {
    load([](World& w, MissionsManager& m) {
        PickUpMission chase;
        chase.missionName = "Run";
        chase.type = missionType::PoliceChase;
        chase.Missiontime = 90;
        // Three templates against one waiting place and one police template: the three chasers
        // counted at the end can then only follow the number of passenger templates.
        for (const char* name : {"Man", "Woman", "Child"}) chase.templates.push_back(w.createObject(name, false));
        chase.PeopleTopickup = {point(w, "Waiting", Vec3(3, 0, 7))};
        chase.destination = {dropOff(w, "DropOff")};
        GameObject& police = w.createObject("PoliceTemplate", false);
        police.addComponent<VehicleChaseAI>().mode = ChaseMode::Chase;
        chase.policeCars = {police};
        m.pickUpMissions.push_back(chase);

        // This car stands in the world from the start and is not named in the mission's record, so
        // the mission has to find it in the world by itself.
        GameObject& patrol = make(w, "Patrol");
        patrol.setTag("PoliceCars");
        patrol.addComponent<VehicleChaseAI>();
    });
    board("/Car");
    manager().createMision("Run", MissionTypeOverall::PickupMission, false);

    // The holder's name comes from the manager's PeopleTopick value, which the shared scene sets.
    // The passenger under it stands exactly where the waiting point is.
    std::vector<GameObject*> passengers = childrenOf(object("/MissionPassengers"));
    ASSERT_EQ(passengers.size(), 1u);
    EXPECT_EQ(passengers[0]->transform().position(), Vec3(3, 0, 7));
    EXPECT_TRUE(shown("/Waiting"));
    EXPECT_EQ(find("/MissionPoliceCars"), nullptr);

    manager().peopletoPick.clear();  // the last passenger is aboard
    // The chase starts inside this call: no world step runs between it and the checks below.
    manager().check();

    EXPECT_FALSE(shown("/Waiting"));
    VehicleChaseAI* patrol = object("/Patrol").getComponent<VehicleChaseAI>();
    EXPECT_EQ(patrol->mode, ChaseMode::Chase);
    // Two different targets are expected. The patrol that was already there chases the car object,
    // while the placed chasers further down chase the second player point inside the car. That
    // path exists only because board() moved the points into the car.
    EXPECT_EQ(patrol->chaseTarget.get(), &object("/Car"));
    std::vector<GameObject*> chasers = childrenOf(object("/MissionPoliceCars"));
    ASSERT_EQ(chasers.size(), 3u);
    for (GameObject* chaser : chasers) {
        VehicleChaseAI* ai = chaser->getComponent<VehicleChaseAI>();
        EXPECT_EQ(ai->mode, ChaseMode::Chase);
        EXPECT_EQ(ai->chaseTarget.get(), &object("/Car/SecondPlayerPoint"));
    }
}

// Runs one scenario twice, with enemies placed one at a time or all at once. HUD, clock and turret
// must come out the same; the number of placed enemies, the contents of tempHelicopters and the
// log line differ.
class EnemyHelicoptersTest : public MissionSetupTest {
public:
    // Four spawn locations; a car's turret fights them, with the player already in the car.
    void expectEnemies(bool allAtOnce) {
        load([allAtOnce](World& w, MissionsManager& m) {
            HeliMissions heli;
            heli.missionName = "Sky";
            heli.missionType = missionType::destroyHeli;
            heli.Missiontime = 120;
            // This flag is the only input that differs between the two runs.
            heli.IsGroundedHeli = allAtOnce;
            heli.heliTemplate = {w.createObject("Enemy", false)};
            // The locations lie at z = 0, 10, 20 and 30, so an enemy's position tells which
            // location it was placed at.
            for (int n = 0; n < 4; ++n)
                heli.spawnLocations.push_back(point(w, "Spawn" + std::to_string(n), Vec3(0, 50, 10.f * n)));
            m.heliMissions.push_back(heli);
        });
        board("/Car");
        manager().createMision("Sky", MissionTypeOverall::HeliMission, true);

        // The total of 4 comes from the spawn locations, not from the one template or from the
        // enemies placed so far, since the one-at-a-time run has placed a single enemy here.
        EXPECT_EQ(text("/HUD/Progress"), "Enemies 0/4");
        EXPECT_TRUE(manager().startTimer);
        EXPECT_FLOAT_EQ(manager().totaltime, 120);
        EXPECT_TRUE(shown("/Car/Turret"));
        EXPECT_TRUE(object("/Car").getComponent<TurretMover>()->enabled());
        EXPECT_TRUE(shown("/HUD/FireButton"));
        for (int n = 0; n < 4; ++n) EXPECT_TRUE(shown("/Spawn" + std::to_string(n)));

        std::vector<GameObject*> enemies = childrenOf(object("/MissionHelicopters"));
        ASSERT_EQ(enemies.size(), allAtOnce ? 4u : 1u);
        // In both runs the first enemy alone is active. In the all-at-once run the other three are
        // already at their locations but hidden.
        for (std::size_t n = 0; n < enemies.size(); ++n) {
            EXPECT_EQ(enemies[n]->activeSelf(), n == 0);
            EXPECT_EQ(enemies[n]->transform().position(), Vec3(0, 50, 10.f * float(n)));
        }
        // The list has one entry per location in both runs. When enemies come one at a time, all
        // four entries are the manager's own object, even entry 0 whose enemy is already visible,
        // so there the length of the list carries the meaning and its entries do not.
        ASSERT_EQ(manager().tempHelicopters.size(), 4u);
        for (std::size_t n = 0; n < 4; ++n)
            EXPECT_EQ(manager().tempHelicopters[n].get(), allAtOnce ? enemies[n] : &object("/Missions"));
        EXPECT_EQ(logged("came in heli"), allAtOnce ? 1 : 0);

        // The static counter is raised by hand in place of a kill. The label must move from 0/4 to
        // 1/4, which shows that a repeated call still refreshes the text although it places
        // nothing.
        MissionsManager::currentCheckPoint = 1;
        manager().HeliMissionStarter();  // a later boarding frame: only the label follows the kills
        EXPECT_EQ(text("/HUD/Progress"), "Enemies 1/4");
        // Counts the holders by name because find() returns the first match, and a second holder
        // made by a repeated start would stay hidden behind it. Objects already marked as
        // destroyed are left out.
        int holders = 0;
        for (auto& o : world.objects()) holders += o->inWorld() && !o->destroyed() && o->name() == "MissionHelicopters";
        EXPECT_EQ(holders, 1);
        EXPECT_EQ(manager().tempHelicopters.size(), 4u);
    }
};

TEST_F(EnemyHelicoptersTest, OneAtATimeShowsTheFirstAndCountsAPlaceholderPerLocation) { expectEnemies(false); }

TEST_F(EnemyHelicoptersTest, AllAtOncePlacesEveryEnemyAndShowsOnlyTheFirst) { expectEnemies(true); }

// Covers the opening scene of the briefcase mission: the camera is shown and the hub's controls
// are hidden for 22 seconds. After that the case is placed at once if the player sits in a car, or
// at the next call of the starter if the player is on foot.
class BriefcaseOpeningTest : public MissionSetupTest {
public:
    void loadBriefcase() {
        load([](World& w, MissionsManager& m) {
            // The shared scene makes the hub before it runs this function, so the search finds it.
            // The pointer is used unchecked below, so the name must stay the same in both places.
            GameObject* hubObject = nullptr;
            for (auto& o : w.objects())
                if (o->name() == "Hub") hubObject = o.get();
            GameControl& hub = *hubObject->getComponent<GameControl>();
            // The shared scene leaves these three controls unset. As children of the hub they get
            // the paths under /Hub that the tests look at.
            hub.VehicalControl = make(w, "VehicleControls", hubObject);
            hub.getInVehicle = make(w, "GetIn", hubObject);
            hub.playercontrol = make(w, "FootControls", hubObject);
            SimpleBreifCase briefcase;
            briefcase.missionName = "Case";
            briefcase.Missiontime = 70;
            briefcase.Breifcase = w.createObject("Briefcase", false);
            // The component is what briefcases() searches for, so the template must carry it for a
            // placed copy to be counted.
            briefcase.Breifcase->addComponent<breifCase>();
            briefcase.location = point(w, "CasePlace", Vec3(20, 0, 4));
            briefcase.camera = make(w, "CutSceneCam", nullptr, false);
            m.SimpleBreifCaseMission.push_back(briefcase);
        });
    }
    void loadBriefcaseAfterStartUp() {
        loadBriefcase();
        // The start-up shows the controls and the minimap by itself after its delay. If a mission
        // were created earlier, that could happen in the middle of the opening and upset the
        // checks that they are hidden. The extra half second puts the end of the delay clearly
        // behind.
        stepFor(GameControl::startDelaySeconds + 0.5f);  // the hub's start-up has shown its controls and minimap
    }
    // The template carries the same component but is not counted: the tests expect 0 before the
    // case is placed and 1 after.
    std::size_t briefcases() { return world.findObjectsOfType<breifCase>().size(); }
};

TEST_F(BriefcaseOpeningTest, InACarTheOpeningLasts22SecondsThenPlacesTheCaseAndStartsTheClock) {
    loadBriefcaseAfterStartUp();
    board("/Car");
    manager().createMision("Case", MissionTypeOverall::simpleBreifCase, true);

    // Stops half a second before the 22 second mark; the step of one second further down ends half
    // a second after it. The two sets of checks therefore enclose the moment at which the opening
    // ends.
    stepFor(21.5f);
    EXPECT_TRUE(shown("/CutSceneCam"));
    EXPECT_FALSE(shown("/Hub/VehicleControls"));
    EXPECT_FALSE(shown("/Hub/GetIn"));
    EXPECT_FALSE(shown("/Hub/MiniMap"));
    EXPECT_EQ(briefcases(), 0u);
    EXPECT_FALSE(manager().startTimer);

    stepFor(1.f);
    EXPECT_FALSE(shown("/CutSceneCam"));
    EXPECT_TRUE(shown("/Hub/VehicleControls"));
    EXPECT_TRUE(shown("/Hub/MiniMap"));
    EXPECT_TRUE(shown("/HUD/InfoButton"));
    EXPECT_TRUE(shown("/HUD/AbortButton"));
    EXPECT_TRUE(shown("/HUD/Timer"));
    ASSERT_EQ(briefcases(), 1u);
    EXPECT_EQ(world.findObjectOfType<breifCase>()->transform().position(), Vec3(20, 0, 4));
    EXPECT_TRUE(manager().startTimer);
    // The clock already runs while this flag is still false, so the two must not be taken for the
    // same state.
    EXPECT_FALSE(manager().startmission);
    // The clock starts from 70 when the opening ends at 22 s and has run for about half a second
    // by 22.5 s. Some 69.5 is left, and the range allows for the frame in which it started.
    EXPECT_GT(manager().totaltime, 69.f);
    EXPECT_LE(manager().totaltime, 70.f);
}

TEST_F(BriefcaseOpeningTest, OnFootTheCaseWaitsForBoardingAndIsPlacedOnce) {
    loadBriefcaseAfterStartUp();
    manager().createMision("Case", MissionTypeOverall::simpleBreifCase, true);
    // The controls go away within createMision() itself, as no step has run yet.
    EXPECT_FALSE(shown("/Hub/FootControls"));

    // The opening ends after the same 22 seconds on foot, but it only gives the controls back. The
    // case, the clock and the abort button wait for the starter.
    stepFor(22.5f);
    EXPECT_FALSE(shown("/CutSceneCam"));
    EXPECT_TRUE(shown("/Hub/FootControls"));
    EXPECT_FALSE(shown("/HUD/AbortButton"));
    EXPECT_EQ(briefcases(), 0u);
    EXPECT_FALSE(manager().startTimer);

    // The first of the three calls places the case and starts the clock; the other two must add
    // nothing, or the count below would be 2 or 3.
    for (int frame = 0; frame < 3; ++frame) manager().SimpleBreifCaseM();  // the walk to a car's door
    EXPECT_EQ(briefcases(), 1u);
    EXPECT_TRUE(shown("/HUD/AbortButton"));
    EXPECT_TRUE(manager().startTimer);
    // The full 70 is expected, without a range, because no world step follows the start.
    EXPECT_FLOAT_EQ(manager().totaltime, 70);
}

// Boarding calls a starter in frame after frame, so a starter has to notice that its mission
// already runs. A barrier mission and a passenger mission are each started and then called again.
TEST_F(MissionSetupTest, StartersCalledAgainInLaterFramesChangeNothing) {
    load([](World& w, MissionsManager& m) {
        BarrierMission barrier;
        barrier.missionName = "Wall";
        barrier.Missiontime = 60;
        barrier.BarrierParent = make(w, "Barriers", nullptr, false);
        // The barriers are active themselves under a hidden parent. B2 and B3 reading as not shown
        // later is therefore the starter's work and not how they were made.
        for (const char* name : {"B1", "B2", "B3"}) make(w, name, barrier.BarrierParent.get());
        m.barrierMissions.push_back(barrier);

        PickUpMission taxi;
        taxi.missionName = "Taxi";
        taxi.type = missionType::PickUpMultiple;
        taxi.Missiontime = 45;
        taxi.templates = {w.createObject("Rider", false)};
        taxi.PeopleTopickup = {point(w, "Stop1"), point(w, "Stop2")};
        taxi.destination = {dropOff(w, "Drop1"), dropOff(w, "Drop2")};
        m.pickUpMissions.push_back(taxi);
    });
    // A procedural barrier mission accepted on foot starts on the walk to a car.
    manager().createMision("Wall", MissionTypeOverall::barrierMission, true);
    EXPECT_FALSE(manager().startTimer);
    board("/Car");
    for (int frame = 0; frame < 3; ++frame) {
        manager().BarrierMissionStarter();
        // The counter is 0 during the first call and 1 during the next two. A start that ran again
        // would leave "Barriers 1/3" instead of the expected 0/3.
        MissionsManager::currentBarrierDestroyed = 1;  // a later start would write it into the label
    }
    EXPECT_TRUE(shown("/Barriers"));
    EXPECT_TRUE(shown("/Barriers/B1"));
    EXPECT_FALSE(shown("/Barriers/B2"));
    EXPECT_FALSE(shown("/Barriers/B3"));
    EXPECT_EQ(manager().tempBarriers.size(), 3u);
    EXPECT_EQ(text("/HUD/Progress"), "Barriers 0/3");
    EXPECT_TRUE(shown("/Car/Turret"));
    EXPECT_TRUE(object("/Car").getComponent<TurretMover>()->enabled());
    EXPECT_TRUE(shown("/HUD/FireButton"));
    EXPECT_FLOAT_EQ(manager().totaltime, 60);

    manager().AbbortMission();
    // Gives the world one frame between the abort and the next mission without letting any time
    // pass.
    world.step(0.f);
    // In the car a mission of several passengers starts at once; the boarding frames that follow change nothing.
    manager().createMision("Taxi", MissionTypeOverall::PickupMission, false);
    for (int frame = 0; frame < 3; ++frame) manager().PickUpMissionStarter();
    EXPECT_EQ(childrenOf(object("/MissionPassengers")).size(), 1u);
    // There are two stops, yet one passenger is placed, one is on the list and the label's total
    // is 1. Both drop-offs are held from the start, and the second stop stays hidden.
    EXPECT_EQ(manager().peopletoPick.size(), 1u);
    EXPECT_EQ(manager().tempDestinations.size(), 2u);
    EXPECT_EQ(text("/HUD/Progress"), "Poeple 0/1");
    EXPECT_TRUE(shown("/Stop1"));
    EXPECT_FALSE(shown("/Stop2"));
    EXPECT_FLOAT_EQ(manager().totaltime, 45);
}

// On the walk to the door the player points still stand at the character: the turret that the starter shows
// is the one of the car the boarding machine has chosen.
TEST_F(MissionSetupTest, AProceduralHelicopterMissionTakenOnFootArmsTheCarThePlayerWalksTo) {
    // The record has no template and no spawn locations, because this test looks only at the start
    // and the turret.
    load([](World&, MissionsManager& m) {
        HeliMissions choppers;
        choppers.missionName = "Choppers";
        choppers.missionType = missionType::destroyHeli;
        choppers.Missiontime = 120;
        m.heliMissions.push_back(choppers);
    });
    manager().createMision("Choppers", MissionTypeOverall::HeliMission, true);
    // Sets the boarding state by hand to the middle of the walk: a car is chosen, and both
    // gettingOnCar and invehicle are true. Unlike board(), it neither moves the character into the
    // car nor places the player points, so the car can be learned only from carComponents.
    DriveVehicle& boarding = *DriveVehicle::driveVehicle;
    boarding.carComponents = object("/Car").getComponent<CarComponents>();
    boarding.gettingOnCar = true;
    boarding.invehicle = true;
    manager().HeliMissionStarter();
    EXPECT_TRUE(manager().startmission);
    EXPECT_TRUE(shown("/Car/Turret"));
    EXPECT_TRUE(object("/Car").getComponent<TurretMover>()->enabled());
    EXPECT_TRUE(shown("/HUD/FireButton"));
}

// A police chase whose last passenger gets in while the player is still walking to the car's door (the car
// parked at the stop): the patrol car chases the car the boarding machine has chosen, not the character.
TEST_F(MissionSetupTest, ThePoliceChaseTheCarThePlayerWalksTo) {
    load([](World& w, MissionsManager& m) {
        PickUpMission chase;
        chase.missionName = "Run";
        chase.type = missionType::PoliceChase;
        chase.Missiontime = 90;
        // One passenger template is enough here, and no police template is given: only the patrol
        // car already in the world is examined.
        chase.templates = {w.createObject("Man", false)};
        chase.PeopleTopickup = {point(w, "Waiting")};
        m.pickUpMissions.push_back(chase);
        GameObject& patrol = make(w, "Patrol");
        patrol.setTag("PoliceCars");
        patrol.addComponent<VehicleChaseAI>();
    });
    manager().createMision("Run", MissionTypeOverall::PickupMission, false);
    DriveVehicle& boarding = *DriveVehicle::driveVehicle;
    boarding.carComponents = object("/Car").getComponent<CarComponents>();
    boarding.gettingOnCar = true;
    boarding.invehicle = true;
    // Places the points while the character is still walking, which leaves the second point
    // outside the car.
    TrafficSpawner::instance->placePlayerPoints();
    // Guards the meaning of the last check. If the point already belonged to the car, a target
    // derived from the point would also lead to the car, and the test could not tell the two
    // apart.
    ASSERT_NE(&object("/SecondPlayerPoint").transform().root().gameObject(), &object("/Car"));

    manager().peopletoPick.clear();
    manager().check();
    EXPECT_EQ(object("/Patrol").getComponent<VehicleChaseAI>()->chaseTarget.get(), &object("/Car"));
}
