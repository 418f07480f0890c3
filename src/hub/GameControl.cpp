/*
 * Holds the player's control state for the hub, mostly in statics that the handlers write and
 * other code can read without an instance. At start it loads the coin balance, shows it and hides
 * the on-foot panel and map for a short delay. Getting in and out share one timer, which update
 * runs down and which blocks both while it is above zero. The panel switches choose between
 * on-foot and car controls.
 */
#include "hub/GameControl.h"

#include <string>

#include "hub/GameKit.h"
#include "hub/SettingsKeys.h"
#include "hub/Wallet.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/traffic/VehicleCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

engine::Handle<GameControl> GameControl::manager;
bool GameControl::driving = false;
bool GameControl::jump = false;

namespace {
using engine::setShown;
}  // namespace

// Publishes the instance; ControlPanelKeys does nothing in its update until this handle is set.
void GameControl::awake() { manager = this; }

void GameControl::start() {
    // The camera is taken from the traffic spawner when there is one; otherwise the handle keeps
    // the value it had.
    if (engine::TrafficSpawner* spawner = engine::TrafficSpawner::instance.get())
        vehicleCamera = spawner->vehicleCamera;
    Wallet::coins = engine::Settings::getInt(SettingsKeys::money, 0);
    // A missing balance reads as 0, so a first start gives 100000 coins; a stored 0 is treated the
    // same.
    if (Wallet::coins == 0) Wallet::coins = 100000;
    // Writing back keeps the stored balance equal to Wallet::coins before it is shown.
    engine::Settings::setInt(SettingsKeys::money, Wallet::coins);
    GameKit::showBalance();
    startRoutine(StartDelay());
}

engine::Routine GameControl::StartDelay() {
    setShown(playercontrol, false);
    setShown(MiniMap, false);
    // The routine yields here, so the game runs on while the panel and map stay hidden.
    co_await engine::WaitForSeconds(startDelaySeconds);
    setShown(playercontrol, true);
    setShown(MiniMap, true);
}

// moveTowards stops at its target, so 0.01 left with a step of 0.016 becomes exactly 0, which the
// comparisons with 0 below depend on.
void GameControl::update() { drivingTimer = engine::moveTowards(drivingTimer, 0.f, engine::Time::deltaTime()); }

void GameControl::onQuit() { engine::Settings::setInt(SettingsKeys::seasion, 0); }

// A call while the timer runs is dropped, so a quick second tap cannot change the state again at
// once.
void GameControl::GetInVehicle() {
    if (drivingTimer != 0) return;
    driving = true;
    drivingTimer = debounceSeconds;
}

// Checks and restarts the same timer as GetInVehicle, so getting in also delays getting out.
void GameControl::GetOutVehicle() {
    if (drivingTimer != 0) return;
    driving = false;
    drivingTimer = debounceSeconds;
}

// Raises a flag that this class lowers only when its statics are reset.
void GameControl::Jumping() { jump = true; }

// The amount stays in force until the next call, which is why ControlPanelKeys need only report
// changes and must send 0 on release.
void GameControl::VehicleAccelForward(float amount) { accelFwd = amount; }

void GameControl::VehicleAccelBack(float amount) { accelBack = amount; }

void GameControl::VehicleSteer(float amount) { steerAmount = amount; }

void GameControl::VehicleHandBrake(bool flag) { brake = flag; }

void GameControl::VehicleShift(bool flag) { shift = flag; }

void GameControl::CameraSwitch() {
    engine::VehicleCamera* camera = vehicleCamera.get();
    if (!camera) return;
    ++camera->viewIndex;
    // The index may equal the view count, giving one position more than there are switch views:
    // with three views it runs 0, 1, 2, 3 and back to 0.
    if (camera->viewIndex > camera->switchViewCount()) camera->viewIndex = 0;
}

void GameControl::OnFootController() {
    setShown(playercontrol, true);
    setShown(VehicalControl, false);
    // Controler is 1 on foot and 0 in the car, and is set together with the panels so that they
    // agree.
    Controler = 1;
}

void GameControl::CarController() {
    setShown(playercontrol, false);
    setShown(VehicalControl, true);
    engine::Log::info("car mode");
    Controler = 0;
}

void GameControl::ChangeController() {}

DESCRIBE_COMPONENT(GameControl) {
    engine::describe<ControlMode>("ControlMode").VALUE(ControlMode, simple).VALUE(ControlMode, touch);
    engine::describe<GameControl>("GameControl")
        .STATIC_FIELD(GameControl, accelFwd)
        .STATIC_FIELD(GameControl, accelBack)
        .STATIC_FIELD(GameControl, steerAmount)
        .STATIC_FIELD(GameControl, shift)
        .STATIC_FIELD(GameControl, brake)
        .STATIC_FIELD(GameControl, driving)
        .STATIC_FIELD(GameControl, jump)
        .FIELD(GameControl, Scoretext)
        .FIELD(GameControl, Controler)
        .FIELD(GameControl, controlMode)
        .FIELD(GameControl, getInVehicle)
        .FIELD(GameControl, playercontrol)
        .FIELD(GameControl, VehicalControl)
        .FIELD(GameControl, Helicontrol)
        .FIELD(GameControl, HeliCam)
        .FIELD(GameControl, ShopCam)
        .FIELD(GameControl, Fadder)
        .FIELD(GameControl, Rings)
        .FIELD(GameControl, MiniMap)
        .FIELD(GameControl, RingsText)
        .FIELD(GameControl, blurrays)
        .FIELD(GameControl, toggle)
        .FIELD(GameControl, FireBtn)
        .FIELD(GameControl, toggleOn)
        .FIELD(GameControl, toggleOff)
        .FIELD(GameControl, VolumeSlider)
        .FIELD(GameControl, vehicleCamera)
        .FIELD(GameControl, Cam)
        .FIELD(GameControl, drivingTimer)
        .OP(GameControl, GetInVehicle)
        .OP(GameControl, GetOutVehicle)
        .OP(GameControl, Jumping)
        .OP(GameControl, VehicleAccelForward)
        .OP(GameControl, VehicleAccelBack)
        .OP(GameControl, VehicleSteer)
        .OP(GameControl, VehicleHandBrake)
        .OP(GameControl, VehicleShift)
        .OP(GameControl, CameraSwitch)
        .OP(GameControl, OnFootController)
        .OP(GameControl, CarController)
        .OP(GameControl, ChangeController);
}

// Statics outlive the components of a scene, so held pedals, steering and the driving flag are put
// back to rest here. Emptying manager leaves users without a hub until the next awake.
RESET_STATICS(GameControl) {
    GameControl::manager.reset();
    GameControl::accelFwd = GameControl::accelBack = GameControl::steerAmount = 0;
    GameControl::shift = GameControl::brake = GameControl::driving = GameControl::jump = false;
}
