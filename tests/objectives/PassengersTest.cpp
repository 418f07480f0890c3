// Passengers and drop-off points: the car held while a person walks to its rear door, the count on the HUD and
// the next person revealed, the drop-offs of a single destination and of a stop of several, and what lets a
// held car go.
#include "ObjectiveScene.h"
#include "hub/CarComponents.h"
#include "objectives/destination.h"
#include "objectives/people.h"
#include "platform/audio/SoundLog.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/traffic/CarDrive.h"
#include "platform/traffic/TrafficDriver.h"

using engine::GameObject;
using engine::Vec3;

namespace {

class PassengersTest : public ObjectiveScene {
protected:
    PassengersTest() {
        GameControl::manager->VehicalControl = make(world, "CarControls", &object("/Hub"));
        taxi.setTag("Vehicle");
        taxi.transform().setPosition(Vec3(0, 0.7f, 0));
        taxiBody.useGravity = false;
        door.transform().setParent(&taxi.transform(), false);
        door.transform().setLocalPosition(Vec3(-1.3f, -0.7f, -0.9f));
        taxiRecord.backDoor = door;

        MissionsManager& m = manager();
        m.PeopleTopick = "MissionPassengers";
        m.CarsHolder = "MissionPoliceCars";
        GameObject& passenger = world.createObject("Passenger", false);
        fillPerson(passenger);
        addJob(m, "Taxi", {Vec3(-20, 0, 10), Vec3(-20, 0, 60), Vec3(-20, 0, 110)}, {true}, passenger);
        addJob(m, "Tour", {Vec3(-20, 0, 10), Vec3(-20, 0, 60)}, {false, true}, passenger);
        world.step(0.f);
    }

    // A person as the mission's templates make them: pickup zone, body, walking agent, indicator and marker.
    void fillPerson(GameObject& o) {
        engine::Rigidbody& body = o.addComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        engine::SphereCollider& zone = o.addComponent<engine::SphereCollider>();
        zone.setIsTrigger(true);
        zone.setRadius(5);
        engine::NavMeshAgent& agent = o.addComponent<engine::NavMeshAgent>();
        agent.speed = 2.5f;
        agent.setEnabled(false);
        people& person = o.addComponent<people>();
        person.nav = agent;
        person.OnPickupSounds = {engine::AudioClip("hello", 0.5f)};
        make(world, "Indicator", &o);
        person.particle = make(world, "Marker", &o);
    }

    void addJob(MissionsManager& m, const std::string& name, std::vector<Vec3> stops, std::vector<bool> single,
                GameObject& passenger) {
        PickUpMission job;
        job.missionName = name;
        job.type = missionType::PickUpMultiple;
        job.Missiontime = 120;
        job.reward = 300;
        job.templates = {passenger};
        for (std::size_t i = 0; i < stops.size(); ++i) {
            GameObject& stop = make(world, name + "Stop" + std::to_string(i));
            stop.transform().setPosition(stops[i]);
            stop.setActive(false);
            job.PeopleTopickup.push_back(stop);
        }
        for (std::size_t i = 0; i < single.size(); ++i) {
            GameObject& point = make(world, name + "Drop" + std::to_string(i));
            point.setActive(false);
            destination& drop = point.addComponent<destination>();
            drop.IsSingleDestination = single[i];
            drop.OnDropSounds = {engine::AudioClip("thanks", 0.5f)};
            drop.DesCamera = make(world, "Camera", &point);
            drop.DesCamera->setActive(false);
            GameObject& doorway = make(world, "Doorway", &point);
            doorway.transform().setLocalPosition(Vec3(6, 0, 0));
            drop.Destination = doorway;
            job.destination.push_back(point);
        }
        m.pickUpMissions.push_back(job);
    }

    void startJob(const std::string& name) {
        manager().createMision(name, MissionTypeOverall::PickupMission, false);
        manager().PickUpMissionStarter();
        world.step(0.f);
    }

    // The passenger waiting now (the last one revealed).
    GameObject& waiting() { return *manager().peopletoPick.back(); }

    // The taxi comes to the person at a speed, stopping beside them, its rear door 3 m away.
    void driveUpTo(GameObject& person, float speed = 8) {
        taxi.transform().setPosition(person.transform().position() + Vec3(4.3f, 0.7f, 0.9f));
        taxiBody.velocity = Vec3(0, 0, speed);
        person.getComponent<people>()->onTriggerEnter(taxiShape);
        if (!taxiBody.isKinematic) taxiBody.velocity = Vec3(0.f);
    }

    bool held() const { return taxiBody.isKinematic && !taxiDrive.enabled(); }
    bool released() const { return !taxiBody.isKinematic && taxiDrive.enabled(); }

    // Frames until the person is aboard (hidden), the car held in every frame of the walk; the frames taken.
    int walkAboard(GameObject& person) {
        int n = 0;
        while (person.activeSelf() && n < 600) {
            EXPECT_TRUE(held()) << "frame " << n << " of the walk";
            frames(1);
            ++n;
        }
        return n;
    }

    void arriveAt(const std::string& dropPath) {
        object(dropPath).getComponent<destination>()->onTriggerEnter(taxiShape);
    }

    int played(const std::string& clip) {
        int n = 0;
        for (const auto& e : engine::SoundLog::entries()) n += e.clip == clip;
        return n;
    }

    GameObject& taxi = make(world, "Taxi");
    engine::Rigidbody& taxiBody = taxi.addComponent<engine::Rigidbody>();
    engine::BoxCollider& taxiShape = taxi.addComponent<engine::BoxCollider>();
    engine::CarDrive& taxiDrive = taxi.addComponent<engine::CarDrive>();
    CarComponents& taxiRecord = taxi.addComponent<CarComponents>();
    GameObject& door = make(world, "BackDoor");
};

TEST_F(PassengersTest, ACarIsTakenOnlyBelowThirtyButAFasterOneStillBecomesThePersonsCar) {
    struct Case {
        float speed;
        bool taken;
    };
    for (Case c : {Case{29.9f, true}, Case{30.f, false}}) {
        SCOPED_TRACE(c.speed);
        startJob("Taxi");
        GameObject& person = waiting();
        driveUpTo(person, c.speed);
        EXPECT_TRUE(person.getComponent<people>()->nav->enabled());
        EXPECT_EQ(held(), c.taken);
        EXPECT_EQ(person.transform().child(1).gameObject().activeSelf(), !c.taken) << "the waiting marker";
        EXPECT_EQ(played("hello"), c.taken ? 1 : 0);
        if (!c.taken) {
            // Passing the rear door marks the person reached; a later, slower entry then takes them at once.
            person.transform().setPosition(door.transform().position() + Vec3(1, 0, 0));
            frames(1);
            EXPECT_TRUE(person.getComponent<people>()->reached);
            driveUpTo(person);
            frames(1);
        } else {
            EXPECT_GT(walkAboard(person), 10);
        }
        EXPECT_FALSE(person.activeSelf());
        EXPECT_EQ(taxiRecord.PeoplePicked.back().get(), &person);
        EXPECT_TRUE(released());
        manager().AbbortMission();
        taxiRecord.PeoplePicked.clear();
        engine::SoundLog::clear();
        world.step(0.f);
    }
}

// The count is written before the next person is revealed, so it reads n of n after each pickup; with everybody
// aboard the stops are hidden and the drop-off shown. A single destination lets the three out 3 seconds apart.
TEST_F(PassengersTest, ThreePassengersRideAlongAndLeaveASingleDestinationThreeSecondsApart) {
    const int coinsBefore = Wallet::coins;
    startJob("Taxi");
    EXPECT_EQ(progress(), "Poeple 0/1");
    std::vector<GameObject*> riders;
    for (int n = 1; n <= 3; ++n) {
        GameObject& person = waiting();
        driveUpTo(person);
        walkAboard(person);
        riders.push_back(&person);
        EXPECT_EQ(progress(), "People " + std::to_string(n) + "/" + std::to_string(n));
        EXPECT_EQ(person.transform().parent(), &taxi.transform());
        EXPECT_TRUE(released());
        EXPECT_EQ(manager().peopletoPick.size(), n < 3 ? std::size_t(n + 1) : 0u);
    }
    EXPECT_FALSE(object("/TaxiStop0").activeSelf());
    EXPECT_FALSE(object("/TaxiStop2").activeSelf());
    ASSERT_TRUE(object("/TaxiDrop0").activeSelf());

    arriveAt("/TaxiDrop0");
    EXPECT_TRUE(held());
    EXPECT_FALSE(object("/Hub/CarControls").activeSelf());
    EXPECT_TRUE(object("/TaxiDrop0/Camera").activeSelf());
    EXPECT_EQ(played("thanks"), 1);
    int elapsed = 0;
    auto until = [&](int frame) {
        frames(frame - elapsed);
        elapsed = frame;
    };
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        GameObject& out = *riders[std::size_t(n)];
        const engine::Handle<GameObject> rider(&out);
        until(180 * n + 2);
        EXPECT_TRUE(out.activeSelf());
        EXPECT_EQ(out.transform().parent(), nullptr);
        EXPECT_EQ(out.getComponent<people>()->nav->destination(), object("/TaxiDrop0/Doorway").transform().position());
        if (n < 2) EXPECT_FALSE(riders[std::size_t(n + 1)]->activeSelf());
        until(180 * (n + 1) - 2);
        EXPECT_TRUE(rider);
        EXPECT_TRUE(held());
        EXPECT_EQ(Wallet::coins, coinsBefore) << "nothing paid before the drop-off ends";
        until(180 * (n + 1) + 2);
        EXPECT_FALSE(rider);
    }
    until(3 * 180 + 4);
    EXPECT_TRUE(taxiRecord.PeoplePicked.empty());
    EXPECT_FALSE(object("/TaxiDrop0").activeSelf());
    EXPECT_TRUE(released());
    EXPECT_TRUE(object("/Hub/CarControls").activeSelf());
    EXPECT_FALSE(object("/TaxiDrop0/Camera").activeSelf());
    EXPECT_EQ(Wallet::coins, coinsBefore + 300);
    EXPECT_EQ(manager().missionState, MissionStates::none);
}

// The first stop lets out the passenger aboard longest and removes that same one; the last stop lets out the
// rest. A second play of the mission shows its stops again.
TEST_F(PassengersTest, AStopOfSeveralLetsOutThePassengerAboardLongestAndShowsTheNextStop) {
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        const int coinsBefore = Wallet::coins;
        startJob("Tour");
        std::vector<engine::Handle<GameObject>> riders;
        for (int n = 0; n < 2; ++n) {
            riders.emplace_back(&waiting());
            driveUpTo(waiting());
            walkAboard(*riders.back());
        }
        ASSERT_TRUE(object("/TourDrop0").activeSelf());

        arriveAt("/TourDrop0");
        frames(1);
        EXPECT_TRUE(riders[0]->activeSelf());
        EXPECT_FALSE(riders[1]->activeSelf());
        EXPECT_EQ(MissionProgress::CurrentDestination, 1);
        EXPECT_TRUE(held());
        frames(4 * 60);
        EXPECT_FALSE(riders[0]) << "the passenger let out is gone";
        ASSERT_EQ(taxiRecord.PeoplePicked.size(), 1u);
        EXPECT_EQ(taxiRecord.PeoplePicked[0].get(), riders[1].get());
        EXPECT_TRUE(object("/TourDrop0").getComponent<destination>()->reached);
        EXPECT_FALSE(object("/TourDrop0").activeSelf());
        EXPECT_TRUE(object("/TourDrop1").activeSelf());
        EXPECT_TRUE(released());
        EXPECT_EQ(manager().missionState, MissionStates::Picked);

        arriveAt("/TourDrop1");
        frames(1);
        EXPECT_TRUE(riders[1]->activeSelf());
        frames(3 * 60 + 3);
        EXPECT_FALSE(engine::Handle<GameObject>(riders[1]));
        EXPECT_EQ(manager().missionState, MissionStates::none);
        EXPECT_EQ(Wallet::coins, coinsBefore + 300);
    }
}

// The player's bike counts as the player's vehicle but has no seat for a passenger: a stop and a drop-off ridden
// into stay as they are.
TEST_F(PassengersTest, ABikeRiddenIntoAStopOrADropOffChangesNothing) {
    GameObject& bike = make(world, "Bike");
    bike.setTag("otherVehicle");
    bike.addComponent<engine::TrafficDriver>().status = engine::TrafficStatus::Player;
    engine::BoxCollider& seat = bike.addComponent<engine::BoxCollider>();
    startJob("Tour");
    GameObject& person = waiting();
    person.getComponent<people>()->onTriggerEnter(seat);
    object("/TourDrop0").setActive(true);
    object("/TourDrop0").getComponent<destination>()->onTriggerEnter(seat);
    frames(5 * 60);
    EXPECT_TRUE(person.activeSelf());
    EXPECT_FALSE(person.getComponent<people>()->nav->enabled());
    EXPECT_TRUE(person.transform().child(1).gameObject().activeSelf()) << "the waiting marker";
    EXPECT_FALSE(object("/TourDrop0").getComponent<destination>()->reached);
    EXPECT_TRUE(object("/TourDrop0").activeSelf());
    EXPECT_TRUE(object("/Hub/CarControls").activeSelf());
}

// A mission lost while a passenger still waits leaves that person standing; driving up to them later does nothing.
TEST_F(PassengersTest, APassengerOfALostMissionTakesNoCar) {
    startJob("Taxi");
    GameObject& person = waiting();
    manager().totaltime = 0.01f;
    frames(2);
    ASSERT_EQ(manager().missionState, MissionStates::none);
    driveUpTo(person);
    frames(60);
    EXPECT_TRUE(person.activeSelf());
    EXPECT_TRUE(released());
    EXPECT_TRUE(taxiRecord.PeoplePicked.empty());
}

// A car held for a person is let go when the clock falls below 2 seconds and when the person is taken away
// (the mission given up while they walk).
TEST_F(PassengersTest, AHeldCarIsLetGoWhenTheClockRunsLowOrThePersonIsTakenAway) {
    for (bool abort : {false, true}) {
        SCOPED_TRACE(abort ? "given up" : "clock");
        startJob("Taxi");
        GameObject& person = waiting();
        person.getComponent<people>()->nav->speed = 0;  // never gets there
        driveUpTo(person);
        frames(10);
        EXPECT_TRUE(held());
        if (abort) {
            manager().AbbortMission();
        } else {
            manager().totaltime = 2.1f;
            frames(3);
            EXPECT_TRUE(held());
            frames(4);
        }
        frames(1);
        EXPECT_TRUE(released());
        if (!abort) manager().AbbortMission();
        world.step(0.f);
    }
}

}  // namespace
