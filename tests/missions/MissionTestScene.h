/*
 * Builds one small play scene in code and gives mission tests short ways to steer and read it.
 * load() registers build() as scene 0, loads it, runs a step of zero length and then notes the
 * coin balance that paid() measures from. build() runs the test's own function last, so that
 * function can find and extend what was made before it. After that a test seats the player with
 * board(), calls the manager and looks objects up by path. The manager, the boarding component and
 * the traffic spawner are reached through static pointers, so statics are reset around each test.
 */
#pragma once
// The play scene as far as mission creation and the mission rules reach: the mission HUD, the hub, the spot
// markers, the player on foot beside a parked car (turret, turret mover, distance counter, drive), the
// traffic spawner with its two player points, the mission manager with its holder names and its mission car
// template. Each test fills the catalogue and adds what else it needs through `load`.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "hub/CarComponents.h"
#include "hub/GameControl.h"
#include "hub/Wallet.h"
#include "missions/MissionsManager.h"
#include "missions/MissionsUI.h"
#include "objectives/DistanceCalculator.h"
#include "objectives/destination.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Log.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Settings.h"
#include "platform/traffic/CarDrive.h"
#include "platform/traffic/TrafficDriver.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/weapons/TurretMover.h"
#include "vehicles/DriveVehicle.h"

class MissionScene : public ::testing::Test {
public:
    using Fill = std::function<void(engine::World&, MissionsManager&)>;

    // The world is a member, so it is constructed before this body and destroyed after the
    // destructor's body. Both resets therefore happen while the world exists.
    MissionScene() { freshProcess(); }
    ~MissionScene() override { freshProcess(); }

    static void freshProcess() { engine::Registration::resetStatics(); }

    // The active argument sets the object's own flag only. A child made active under a hidden
    // parent still counts as shown for shown().
    static engine::GameObject& make(engine::World& w, const std::string& name, engine::GameObject* parent = nullptr,
                                    bool active = true) {
        engine::GameObject& o = w.createObject(name);
        if (parent) o.transform().setParent(&parent->transform());
        o.setActive(active);
        return o;
    }

    // A hidden point (a gate, a location, a drop-off...) at a position.
    static engine::GameObject& point(engine::World& w, const std::string& name, engine::Vec3 at = engine::kVecZero,
                                     engine::GameObject* parent = nullptr) {
        engine::GameObject& o = make(w, name, parent, false);
        // Set after the parent, so that attaching the point cannot move it afterwards.
        o.transform().setPosition(at);
        return o;
    }

    static engine::GameObject& dropOff(engine::World& w, const std::string& name) {
        engine::GameObject& o = point(w, name);
        o.addComponent<destination>();
        return o;
    }

    // A vehicle the player can sit in: traffic driver, turret (hidden) and turret mover (disabled).
    static engine::GameObject& vehicle(engine::World& w, const std::string& name, const std::string& tag) {
        engine::GameObject& v = make(w, name);
        v.setTag(tag);
        v.addComponent<engine::TrafficDriver>();
        engine::TurretMover& mover = v.addComponent<engine::TurretMover>();
        // Starts disabled so that a mover found enabled later shows that a mission armed the
        // vehicle. The turret object is not made here; build() adds it to the car.
        mover.setEnabled(false);
        return v;
    }

    void load(Fill fill = {}) {
        // The function is captured by value because the world keeps the scene's builder, while the
        // parameter ends with this call.
        world.registerScene(engine::SceneInfo{0, "play", [fill](engine::World& w) { build(w, fill); }});
        world.loadSceneNow(0);
        world.step(0.f);
        // Read after the first step, so coins set while the scene starts do not count as pay.
        startingCoins = Wallet::coins;
    }

    static void build(engine::World& w, const Fill& fill) {
        using engine::GameObject;
        GameObject& markers = make(w, "Markers");
        make(w, "SpotA", &markers);
        make(w, "SpotB", &markers);

        GameObject& hud = make(w, "HUD");
        MissionsUI& ui = hud.addComponent<MissionsUI>();
        ui.timerText = make(w, "Timer", &hud);
        // The text sits on a child object. text() searches the children too, so a test can name
        // the parent's path.
        make(w, "Label", ui.timerText.get()).addComponent<engine::Text>();
        ui.checkpointText = make(w, "Progress", &hud).addComponent<engine::Text>();
        ui.Rewardtext = make(w, "Reward", &hud).addComponent<engine::Text>();
        // Both result popups start hidden, which makes won() and lost() false until a mission
        // ends.
        ui.GeneralPopup = make(w, "Passed", &hud, false);
        make(w, "Label", ui.GeneralPopup.get()).addComponent<engine::Text>();
        ui.failedPopup = make(w, "Failed", &hud, false);
        ui.InfoButton = make(w, "InfoButton", &hud, false);
        ui.AbbortMissionButton = make(w, "AbortButton", &hud, false);
        ui.MissionStat = make(w, "MissionStat", &hud, false);
        ui.InfoPopup = make(w, "InfoPopup", &hud, false);
        ui.firebutton = make(w, "FireButton", &hud, false);
        ui.Counter321 = make(w, "Counter321", &hud, false);
        ui.HeliHealthSlider = make(w, "HeliHealth", &hud, false).addComponent<engine::Slider>();
        GameObject& distance = make(w, "Distance", &hud);
        ui.distanceTravelledObj = distance;
        ui.distanceTravelledText = distance.addComponent<engine::Text>();
        ui.Acceptbutton = make(w, "Accept", &hud).addComponent<engine::Button>();
        ui.rejectButton = make(w, "Reject", &hud).addComponent<engine::Button>();

        GameObject& hubObject = make(w, "Hub");
        GameControl& hub = hubObject.addComponent<GameControl>();
        hub.Scoretext = make(w, "Score", &hubObject).addComponent<engine::Text>();
        hub.Fadder = make(w, "Fader", &hubObject, false);
        hub.MiniMap = make(w, "MiniMap", &hubObject);

        GameObject& player = make(w, "Player");
        player.addComponent<DriveVehicle>();

        GameObject& car = vehicle(w, "Car", "Vehicle");
        car.transform().setPosition(engine::Vec3(5, 0, 0));
        engine::Rigidbody& body = car.addComponent<engine::Rigidbody>();
        // The scene has no ground, so with gravity the car would fall while a test steps the
        // world.
        body.useGravity = false;
        car.addComponent<engine::CarDrive>();
        car.addComponent<CarComponents>().weaponTuret = make(w, "Turret", &car, false);
        car.addComponent<DistanceCalculator>().setEnabled(false);

        GameObject& traffic = make(w, "Traffic");
        engine::TrafficSpawner& spawner = traffic.addComponent<engine::TrafficSpawner>();
        // Both points start at the top level of the scene. board() has them placed in the vehicle,
        // and their paths change with that.
        spawner.playerPoint = make(w, "PlayerPoint");
        spawner.secondPlayerPoint = make(w, "SecondPlayerPoint");
        spawner.player = player;

        // This is a template with a turret and mover of its own, separate from the parked car.
        // find() skips objects that are not in the world, so its turret does not get in the way of
        // a lookup.
        GameObject& genericCar = w.createObject("GenericCar", false);
        genericCar.addComponent<engine::TurretMover>();
        GameObject& genericTurret = w.createObject("Turret", false);
        genericTurret.transform().setParent(&genericCar.transform());
        genericCar.addComponent<CarComponents>().weaponTuret = genericTurret;

        MissionsManager& manager = make(w, "Missions").addComponent<MissionsManager>();
        manager.particleParent = markers;
        manager.GenericCar = genericCar;
        manager.Coins = "MissionCoins";
        // The tests use these holder names as paths, for example /MissionPassengers and
        // /MissionHelicopters. A change here has to be made there too.
        manager.PeopleTopick = "MissionPassengers";
        manager.CarsHolder = "MissionPoliceCars";
        manager.Helis = "MissionHelicopters";
        manager.CarName = "MissionCar";
        // An empty std::function throws when called, and load() without an argument passes one.
        if (fill) fill(w, manager);
    }

    // The player sits in the vehicle: its traffic driver drives for the player, the character sits inside,
    // and the player points move into it.
    void board(const std::string& vehiclePath) {
        engine::GameObject& v = object(vehiclePath);
        v.getComponent<engine::TrafficDriver>()->status = engine::TrafficStatus::Player;
        object("/Player").transform().setParent(&v.transform(), false);
        DriveVehicle::driveVehicle->invehicle = true;
        // Comes last because where the points go depends on the boarding state set just above.
        engine::TrafficSpawner::instance->placePlayerPoints();
    }

    MissionsManager& manager() { return *MissionsManager::instance; }

    // By path, hidden objects included.
    engine::GameObject& object(const std::string& path) {
        // Throws with the path in the message, so a mistyped path ends the test with a clear
        // reason. To check that something is absent, use find(), which returns null.
        if (engine::GameObject* found = find(path)) return *found;
        throw std::runtime_error("no object " + path);
    }
    engine::GameObject* find(const std::string& path) {
        // Returns the first match only, so two objects with the same path look like one. Objects
        // marked as destroyed are skipped even while they are still in the list.
        for (auto& o : world.objects())
            if (o->inWorld() && !o->destroyed() && o->path() == path) return o.get();
        return nullptr;
    }
    std::string text(const std::string& path) { return object(path).getComponentInChildren<engine::Text>(true)->text; }
    // Reads the object's own flag, not its parents'. A path that does not exist throws, so
    // expecting false cannot succeed by a typing error.
    bool shown(const std::string& path) { return object(path).activeSelf(); }

    std::vector<std::string> events(const std::string& kind) {
        std::vector<std::string> texts;
        for (const engine::AnalyticsEvent& e : engine::Analytics::events())
            if (e.kind == kind) texts.push_back(e.text);
        return texts;
    }
    int logged(const std::string& line) {
        int n = 0;
        // Compares the whole line; each equal entry adds one.
        for (const engine::LogEntry& e : engine::Log::entries()) n += e.text == line;
        return n;
    }
    int paid() const { return Wallet::coins - startingCoins; }
    // Asks for one popup and the absence of the other, so showing both counts as neither won nor
    // lost.
    bool won() { return shown("/HUD/Passed") && !shown("/HUD/Failed"); }
    bool lost() { return shown("/HUD/Failed") && !shown("/HUD/Passed"); }
    // A mission has ended only when the state, the kind and the running flag are all back at rest;
    // one left over makes this false.
    bool ended() {
        return manager().missionState == MissionStates::none &&
               manager().missionTypeOAllLocal == MissionTypeOverall::none && !manager().startmission;
    }

    engine::World world;
    int startingCoins = 0;
};
