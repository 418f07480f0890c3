#include "platform/scene/EngineComponents.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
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

namespace {

void describePhysics() {
    describe<ForceMode>("ForceMode")
        .value("Force", ForceMode::Force)
        .value("Acceleration", ForceMode::Acceleration)
        .value("Impulse", ForceMode::Impulse)
        .value("VelocityChange", ForceMode::VelocityChange);
    describe<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("velocity", &Rigidbody::velocity)
        .field("angularVelocity", &Rigidbody::angularVelocity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .op("addForce", &Rigidbody::addForce)
        .op("addTorque", &Rigidbody::addTorque);
    describe<BoxCollider>("BoxCollider")
        .field("center", &Collider::center, &Collider::setCenter)
        .field("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger)
        .field("size", &BoxCollider::size, &BoxCollider::setSize);
    describe<SphereCollider>("SphereCollider")
        .field("center", &Collider::center, &Collider::setCenter)
        .field("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger)
        .field("radius", &SphereCollider::radius, &SphereCollider::setRadius);
    describe<CapsuleCollider>("CapsuleCollider")
        .field("center", &Collider::center, &Collider::setCenter)
        .field("isTrigger", &Collider::isTrigger, &Collider::setIsTrigger)
        .field("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .field("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .field("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
    describe<NavMeshAgent>("NavMeshAgent")
        .field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .op("resetPath", &NavMeshAgent::resetPath);
}

// The controller is written inline in the animator: {"states": [...], "transitions": [...], ...}.
void describeAnimation() {
    describe<AnimatorParameterType>("AnimatorParameterType")
        .value("Float", AnimatorParameterType::Float)
        .value("Int", AnimatorParameterType::Int)
        .value("Bool", AnimatorParameterType::Bool)
        .value("Trigger", AnimatorParameterType::Trigger);
    describe<AnimatorConditionMode>("AnimatorConditionMode")
        .value("If", AnimatorConditionMode::If)
        .value("IfNot", AnimatorConditionMode::IfNot)
        .value("Greater", AnimatorConditionMode::Greater)
        .value("Less", AnimatorConditionMode::Less)
        .value("Equals", AnimatorConditionMode::Equals)
        .value("NotEqual", AnimatorConditionMode::NotEqual);
    describe<AnimatorParameter>("AnimatorParameter")
        .field("name", &AnimatorParameter::name)
        .field("type", &AnimatorParameter::type)
        .field("defaultValue", &AnimatorParameter::defaultValue);
    describe<AnimatorState>("AnimatorState")
        .field("name", &AnimatorState::name)
        .field("clipLength", &AnimatorState::clipLength)
        .field("looping", &AnimatorState::looping)
        .field("speed", &AnimatorState::speed);
    describe<AnimatorCondition>("AnimatorCondition")
        .field("parameter", &AnimatorCondition::parameter)
        .field("mode", &AnimatorCondition::mode)
        .field("threshold", &AnimatorCondition::threshold);
    describe<AnimatorTransition>("AnimatorTransition")
        .field("from", &AnimatorTransition::from)
        .field("to", &AnimatorTransition::to)
        .field("conditions", &AnimatorTransition::conditions)
        .field("exitTime", &AnimatorTransition::exitTime)
        .field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
    describe<AnimatorController>("AnimatorController")
        .field("name", &AnimatorController::name)
        .field("parameters", &AnimatorController::parameters)
        .field("states", &AnimatorController::states)
        .field("defaultState", &AnimatorController::defaultState)
        .field("transitions", &AnimatorController::transitions);
    describe<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

void describeAudio() {
    describe<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("play", &AudioSource::play)
        .op("playDelayed", &AudioSource::playDelayed)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause)
        .op("unPause", &AudioSource::unPause);
}

void describeRendering() {
    describe<Material>("Material")
        .field("name", &Material::name)
        .field("color", &Material::color)
        .field("mainTextureOffset", &Material::mainTextureOffset)
        .field("mainTextureScale", &Material::mainTextureScale);
    describe<Renderer>("Renderer").field("material", &Renderer::material);
    describe<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane);
}

void describeInterface() {
    describe<WidgetAnchor>("WidgetAnchor")
        .value("TopLeft", WidgetAnchor::TopLeft)
        .value("Top", WidgetAnchor::Top)
        .value("TopRight", WidgetAnchor::TopRight)
        .value("Left", WidgetAnchor::Left)
        .value("Center", WidgetAnchor::Center)
        .value("Right", WidgetAnchor::Right)
        .value("BottomLeft", WidgetAnchor::BottomLeft)
        .value("Bottom", WidgetAnchor::Bottom)
        .value("BottomRight", WidgetAnchor::BottomRight);
    describe<WidgetRect>("WidgetRect")
        .field("anchor", &WidgetRect::anchor)
        .field("offset", &WidgetRect::offset)
        .field("size", &WidgetRect::size);
    describe<Text>("Text")
        .field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .op("setText", &Text::setText);
    describe<Image>("Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount);
    describe<Button>("Button").field("onClick", &Button::onClick).field("interactable", &Button::interactable);
    describe<Toggle>("Toggle")
        .field("isOn", &Toggle::isOn)
        .field("interactable", &Toggle::interactable)
        .field("targetGraphic", &Toggle::targetGraphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .op("setIsOn", &Toggle::setIsOn);
    describe<Slider>("Slider")
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("interactable", &Slider::interactable)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("setValue", &Slider::setValue);
    describe<TextInput>("TextInput")
        .field("text", &TextInput::text)
        .field("characterLimit", &TextInput::characterLimit)
        .field("interactable", &TextInput::interactable)
        .field("onValueChanged", &TextInput::onValueChanged)
        .op("setText", &TextInput::setText)
        .op("clear", &TextInput::clear);
}

}  // namespace

void registerEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    describePhysics();
    describeAnimation();
    describeAudio();
    describeRendering();
    describeInterface();
}

}  // namespace engine
