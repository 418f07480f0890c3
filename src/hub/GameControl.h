#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/traffic/CarDriveInputs.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Toggle;
class VehicleCamera;
}  // namespace engine

enum class ControlMode { simple = 1, touch = 2 };

// The hub of the play scene: the control panels, cameras and HUD pieces that every subsystem switches, and
// the driving inputs of the player's vehicle.
class GameControl : public engine::Component {
public:
    static engine::Handle<GameControl> manager;

    // The drive components read these very variables (CarDriveInputs).
    static inline float& accelFwd = engine::CarDriveInputs::accelFwd;
    static inline float& accelBack = engine::CarDriveInputs::accelBack;
    static inline float& steerAmount = engine::CarDriveInputs::steerAmount;
    static inline bool& shift = engine::CarDriveInputs::shift;
    static inline bool& brake = engine::CarDriveInputs::brake;
    static bool driving;
    static bool jump;

    engine::Handle<engine::Text> Scoretext;
    int Controler = 1;
    ControlMode controlMode = ControlMode::simple;
    engine::Handle<engine::GameObject> getInVehicle;
    engine::Handle<engine::GameObject> playercontrol;
    engine::Handle<engine::GameObject> VehicalControl;
    engine::Handle<engine::GameObject> Helicontrol;
    engine::Handle<engine::GameObject> HeliCam;
    engine::Handle<engine::GameObject> ShopCam;
    engine::Handle<engine::GameObject> Fadder;
    engine::Handle<engine::GameObject> Rings;
    engine::Handle<engine::GameObject> MiniMap;
    engine::Handle<engine::GameObject> RingsText;
    engine::Handle<engine::Image> blurrays;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Button> FireBtn;
    // Sprite names of the two states of `toggle`.
    std::string toggleOn;
    std::string toggleOff;
    engine::Handle<engine::Slider> VolumeSlider;
    engine::Handle<engine::VehicleCamera> vehicleCamera;
    engine::Handle<engine::GameObject> Cam;
    float drivingTimer = 0;

    // Seconds that an accepted get-in or get-out press locks both buttons.
    static constexpr float debounceSeconds = 3;
    // Seconds the on-foot controls and the minimap stay hidden after the scene starts.
    static constexpr float startDelaySeconds = 8;

    void awake();
    void start();
    void update();
    void onQuit();

    void GetInVehicle();
    void GetOutVehicle();
    void Jumping();
    void VehicleAccelForward(float amount);
    void VehicleAccelBack(float amount);
    void VehicleSteer(float amount);
    void VehicleHandBrake(bool flag);
    void VehicleShift(bool flag);
    void CameraSwitch();
    void OnFootController();
    void CarController();
    void ChangeController();

    engine::Routine StartDelay();
};
