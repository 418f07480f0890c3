/*
 * Swaps the on-foot character for the driving one when the player boards, and passes boarding and
 * leaving on to GameControl. Entering a handle volume shows the drive button and stores the
 * vehicle's root in parent, which driveCar later gives to the camera as its target. The buttons
 * are bound once, in start, and call the same driveCar and outOfCar that are described as
 * operations.
 */
#include "vehicles/SwitchPlayer.h"

#include "hub/GameControl.h"
#include "platform/core/Registration.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/traffic/VehicleCamera.h"
#include "platform/ui/Button.h"
#include "vehicles/DriveVehicle.h"

engine::Handle<SwitchPlayer> SwitchPlayer::instance;

namespace {
// An unset object or one without a Button is skipped. The listener keeps a handle and looks it up
// at each click, so a click finding it empty does nothing.
void bindButton(const engine::Handle<engine::GameObject>& object, void (SwitchPlayer::*call)(),
                engine::Handle<SwitchPlayer> self) {
    engine::GameObject* o = object.get();
    engine::Button* button = o ? o->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.addListener([self, call] {
        if (SwitchPlayer* s = self.get()) (s->*call)();
    });
}
}  // namespace

void SwitchPlayer::start() {
    if (!instance) instance = this;
    engine::Handle<SwitchPlayer> self = this;
    bindButton(DriveText, &SwitchPlayer::driveCar, self);
    bindButton(outbutton, &SwitchPlayer::outOfCar, self);
    bindButton(helioutbutton, &SwitchPlayer::outOfCar, self);
}

void SwitchPlayer::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("HandleTrigger")) return;
    if (engine::Input::getKeyDown("F")) driveCar();
    if (engine::GameObject* text = DriveText.get()) text->setActive(true);
    parent = &other.transform().root().gameObject();
}

void SwitchPlayer::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("HandleTrigger")) return;
    if (engine::GameObject* text = DriveText.get()) text->setActive(false);
}

// Needs player1, player2, a CameraObject with a VehicleCamera and GameControl's manager to be set,
// as it uses them unchecked. The driver takes over the walker's place before it is shown, so it
// appears where the walker stood.
void SwitchPlayer::driveCar() {
    engine::GameObject& onFoot = *player1;
    engine::GameObject& driver = *player2;
    driver.transform().setPositionAndRotation(onFoot.transform().position(), onFoot.transform().rotation());
    driver.setActive(true);
    onFoot.setActive(false);
    engine::VehicleCamera& camera = *CameraObject->getComponent<engine::VehicleCamera>();
    camera.target = parent;
    GameControl::manager->GetInVehicle();
    // Read after GetInVehicle has run. While a helicopter is being boarded the camera is not
    // enabled here; a driver without DriveVehicle counts as boarding something else.
    DriveVehicle* boarding = driver.getComponent<DriveVehicle>();
    if (!boarding || !boarding->gettingOnHeli) camera.setEnabled(true);
}

void SwitchPlayer::outOfCar() { GameControl::manager->GetOutVehicle(); }

DESCRIBE_COMPONENT(SwitchPlayer) {
    engine::describe<SwitchPlayer>("SwitchPlayer")
        .FIELD(SwitchPlayer, player1)
        .FIELD(SwitchPlayer, player2)
        .FIELD(SwitchPlayer, CameraObject)
        .FIELD(SwitchPlayer, DriveText)
        .FIELD(SwitchPlayer, outbutton)
        .FIELD(SwitchPlayer, helioutbutton)
        .OP(SwitchPlayer, driveCar)
        .OP(SwitchPlayer, outOfCar);
}

// start fills instance just when it is empty, so clearing it lets the next SwitchPlayer claim it.
RESET_STATICS(SwitchPlayer) { SwitchPlayer::instance.reset(); }
