/*
 * Gives the engine's own components, and the records and enums they hold, the names by which scene
 * files and scripts know their members. Each block describes one area through chained builder
 * calls, and registerEngineComponents lists the blocks, followed by the run state and statics. The
 * macros take each name from the C++ member itself, so renaming a member also changes what a file
 * has to spell.
 */
#include "platform/scene/EngineComponents.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetRect.h"

namespace engine {

DESCRIBE_COMPONENT(Physics) {
    // An enum is written by the names of its enumerators: ForceMode::Impulse is "Impulse", in
    // exactly that spelling.
    describe<ForceMode>("ForceMode")
        .VALUE(ForceMode, Force)
        .VALUE(ForceMode, Acceleration)
        .VALUE(ForceMode, Impulse)
        .VALUE(ForceMode, VelocityChange);
    // FIELD stores straight into the member and calls no setter. The value is read into a copy
    // first, so one that fails to read, or a dry run, leaves the member as it was.
    describe<Rigidbody>("Rigidbody")
        .FIELD(Rigidbody, mass)
        .FIELD(Rigidbody, velocity)
        .FIELD(Rigidbody, angularVelocity)
        .FIELD(Rigidbody, isKinematic)
        .FIELD(Rigidbody, useGravity)
        .FIELD(Rigidbody, drag)
        .FIELD(Rigidbody, angularDrag)
        .FIELD(Rigidbody, freezeRotation)
        .OP(Rigidbody, addForce)
        .OP(Rigidbody, addTorque);
    // PROPERTY names the field after the getter ("center", "size") and stores through the setter.
    // The accessors may belong to a base class, which is why Collider's own can be listed under
    // each collider.
    describe<BoxCollider>("BoxCollider")
        .PROPERTY(Collider, center, setCenter)
        .PROPERTY(Collider, isTrigger, setIsTrigger)
        .PROPERTY(BoxCollider, size, setSize);
    // The radius has to go in through setRadius, because that also calls changed(); storing the
    // bare number would skip that call.
    describe<SphereCollider>("SphereCollider")
        .PROPERTY(Collider, center, setCenter)
        .PROPERTY(Collider, isTrigger, setIsTrigger)
        .PROPERTY(SphereCollider, radius, setRadius);
    // within() narrows the field added last, so it must stay directly behind direction. It wraps
    // that field's read: 2 is passed on to setDirection, while 3, -1 or 1.0 fails with "a whole
    // number from 0 to 2" and the setter is not called.
    describe<CapsuleCollider>("CapsuleCollider")
        .PROPERTY(Collider, center, setCenter)
        .PROPERTY(Collider, isTrigger, setIsTrigger)
        .PROPERTY(CapsuleCollider, radius, setRadius)
        .PROPERTY(CapsuleCollider, height, setHeight)
        .PROPERTY(CapsuleCollider, direction, setDirection)
        .within(0, 2);
    describe<NavMeshAgent>("NavMeshAgent")
        .FIELD(NavMeshAgent, speed)
        .FIELD(NavMeshAgent, angularSpeed)
        .FIELD(NavMeshAgent, stoppingDistance)
        .FIELD(NavMeshAgent, isStopped)
        .FIELD(NavMeshAgent, updateRotation)
        .OP(NavMeshAgent, resetPath);
}

// The controller is written inline in the animator: {"states": [...], "transitions": [...], ...}.
DESCRIBE_COMPONENT(Animation) {
    // Inner types come before the types that hold them, up to the controller and then the
    // animator. field() asks the codec for its expected-type text at once and keeps the result, so
    // text built from a type's name would miss a name given later.
    describe<AnimatorParameterType>("AnimatorParameterType")
        .VALUE(AnimatorParameterType, Float)
        .VALUE(AnimatorParameterType, Int)
        .VALUE(AnimatorParameterType, Bool)
        .VALUE(AnimatorParameterType, Trigger);
    describe<AnimatorConditionMode>("AnimatorConditionMode")
        .VALUE(AnimatorConditionMode, If)
        .VALUE(AnimatorConditionMode, IfNot)
        .VALUE(AnimatorConditionMode, Greater)
        .VALUE(AnimatorConditionMode, Less)
        .VALUE(AnimatorConditionMode, Equals)
        .VALUE(AnimatorConditionMode, NotEqual);
    describe<AnimatorParameter>("AnimatorParameter")
        .FIELD(AnimatorParameter, name)
        .FIELD(AnimatorParameter, type)
        .FIELD(AnimatorParameter, defaultValue);
    describe<AnimatorState>("AnimatorState")
        .FIELD(AnimatorState, name)
        .FIELD(AnimatorState, clipLength)
        .FIELD(AnimatorState, looping)
        .FIELD(AnimatorState, speed);
    describe<AnimatorCondition>("AnimatorCondition")
        .FIELD(AnimatorCondition, parameter)
        .FIELD(AnimatorCondition, mode)
        .FIELD(AnimatorCondition, threshold);
    describe<AnimatorTransition>("AnimatorTransition")
        .FIELD(AnimatorTransition, from)
        .FIELD(AnimatorTransition, to)
        .FIELD(AnimatorTransition, conditions)
        .FIELD(AnimatorTransition, exitTime)
        .FIELD(AnimatorTransition, canTransitionToSelf);
    describe<AnimatorController>("AnimatorController")
        .FIELD(AnimatorController, name)
        .FIELD(AnimatorController, parameters)
        .FIELD(AnimatorController, states)
        .FIELD(AnimatorController, defaultState)
        .FIELD(AnimatorController, transitions);
    describe<Animator>("Animator")
        .FIELD(Animator, controller)
        .FIELD(Animator, speed)
        .FIELD(Animator, keepStateOnDisable);
}

DESCRIBE_COMPONENT(Audio) {
    describe<AudioSource>("AudioSource")
        .FIELD(AudioSource, clip)
        .FIELD(AudioSource, volume)
        .FIELD(AudioSource, mute)
        .FIELD(AudioSource, loop)
        .FIELD(AudioSource, playOnAwake)
        .OP(AudioSource, play)
        .OP(AudioSource, playDelayed)
        .OP(AudioSource, stop)
        .OP(AudioSource, pause)
        .OP(AudioSource, unPause);
}

DESCRIBE_COMPONENT(Rendering) {
    // Material is a plain struct and no Component, so this picks the describe overload for
    // records. It stands before Renderer, which has a field of this type.
    describe<Material>("Material")
        .FIELD(Material, name)
        .FIELD(Material, color)
        .FIELD(Material, mainTextureOffset)
        .FIELD(Material, mainTextureScale);
    // The renderer holds its material by value, so a read works on a copy of the whole material
    // and, if it fails, the old one stays in full.
    describe<Renderer>("Renderer").FIELD(Renderer, material);
    describe<Camera>("Camera").FIELD(Camera, fieldOfView).FIELD(Camera, nearClipPlane).FIELD(Camera, farClipPlane);
}

DESCRIBE_COMPONENT(Interface) {
    describe<WidgetAnchor>("WidgetAnchor")
        .VALUE(WidgetAnchor, TopLeft)
        .VALUE(WidgetAnchor, Top)
        .VALUE(WidgetAnchor, TopRight)
        .VALUE(WidgetAnchor, Left)
        .VALUE(WidgetAnchor, Center)
        .VALUE(WidgetAnchor, Right)
        .VALUE(WidgetAnchor, BottomLeft)
        .VALUE(WidgetAnchor, Bottom)
        .VALUE(WidgetAnchor, BottomRight);
    describe<WidgetRect>("WidgetRect").FIELD(WidgetRect, anchor).FIELD(WidgetRect, offset).FIELD(WidgetRect, size);
    describe<Text>("Text").FIELD(Text, text).FIELD(Text, color).FIELD(Text, fontSize).OP(Text, setText);
    describe<Image>("Image").FIELD(Image, sprite).FIELD(Image, color).FIELD(Image, fillAmount);
    describe<Button>("Button").FIELD(Button, onClick).FIELD(Button, interactable);
    // A file's isOn is written to the member directly, so nothing that setIsOn does beyond storing
    // happens on load. The operation is there for callers that want the method itself.
    describe<Toggle>("Toggle")
        .FIELD(Toggle, isOn)
        .FIELD(Toggle, interactable)
        .FIELD(Toggle, targetGraphic)
        .FIELD(Toggle, onValueChanged)
        .OP(Toggle, setIsOn);
    // Each field's read touches its own member only: value is stored without going through
    // setValue and without a look at minValue or maxValue, so the order of the three in a file
    // makes no difference.
    describe<Slider>("Slider")
        .FIELD(Slider, minValue)
        .FIELD(Slider, maxValue)
        .FIELD(Slider, value)
        .FIELD(Slider, interactable)
        .FIELD(Slider, onValueChanged)
        .OP(Slider, setValue);
    // As with the slider, text is stored directly, not through setText, and characterLimit is not
    // consulted while reading.
    describe<TextInput>("TextInput")
        .FIELD(TextInput, text)
        .FIELD(TextInput, characterLimit)
        .FIELD(TextInput, interactable)
        .FIELD(TextInput, onValueChanged)
        .OP(TextInput, setText)
        .OP(TextInput, clear);
}

// Each name given to REGISTER_COMPONENT must match a DESCRIBE_COMPONENT block above, and a new
// block needs its own line here.
void registerEngineComponents() {
    REGISTER_COMPONENT(Physics);
    REGISTER_COMPONENT(Animation);
    REGISTER_COMPONENT(Audio);
    REGISTER_COMPONENT(Rendering);
    REGISTER_COMPONENT(Interface);
    // The engine's records first, so a game static's reset finds them fresh.
    REGISTER_RUN_STATE(Log);
    REGISTER_RUN_STATE(Analytics);
    REGISTER_RUN_STATE(App);
    REGISTER_RUN_STATE(AdLog);
    REGISTER_RUN_STATE(SoundLog);
    REGISTER_STATICS(Input);
    REGISTER_RUN_STATE(Settings);
    REGISTER_RUN_STATE(Random);
    REGISTER_RUN_STATE(WallClock);
    REGISTER_RUN_STATE(Screen);
    // These rely on the order explained above: new engine run state belongs before this line, so
    // that a reset from here on which uses Settings or Random, for example, finds it already
    // fresh.
    REGISTER_STATICS(WeaponSystem);
    REGISTER_STATICS(CarDriveInputs);
    REGISTER_STATICS(TrafficSpawner);
    REGISTER_STATICS(RoadNetwork);
    REGISTER_STATICS(AdNetworks);
}

}  // namespace engine
