// Widget events bound in a scene file are persistent listeners.
#include <gtest/gtest.h>

#include "SceneFileFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {

// Checks that calls bound to widget events in a scene file run when the widget is used, and
// outlive the removal of listeners. The scene binds two buttons, a toggle and a slider to one
// counting probe, and further bindings switch a panel on and off. The tests work the widgets and
// then read the probe's counters or the panel's active flag. A template with a button inside it
// serves to check where the bindings of a copy lead.
class PersistentBindingTest : public SceneFileFixture {
protected:
    void SetUp() override {
        SceneFileFixture::SetUp();
        write("menu.json", R"({
            "objects": [
                {"name": "Counter", "id": "counter", "components": [{"type": "SceneProbe"}]},
                {"name": "Play", "components": [{"type": "Button", "onClick": [
                    {"target": {"ref": "counter"}, "call": "SceneProbe.Ping", "args": [2]},
                    {"target": {"ref": "counter"}, "call": "SceneProbe.Hello"}]}]},
                {"name": "Sound", "components": [{"type": "Toggle", "onValueChanged": [
                    {"target": {"ref": "counter"}, "call": "SceneProbe.Hello", "args": []}]}]},
                {"name": "Volume", "components": [{"type": "Slider", "onValueChanged": [
                    {"target": {"ref": "counter"}, "call": "SceneProbe.Ping", "args": [5]}]}]},
                {"name": "Panel", "id": "panel", "active": false},
                {"name": "Open", "components": [{"type": "Button", "onClick": [
                    {"target": {"ref": "panel"}, "call": "GameObject.SetActive", "args": [true]}]}]},
                {"name": "Close", "components": [{"type": "Button", "onClick": [
                    {"target": {"ref": "panel"}, "call": "GameObject.SetActive", "args": [false]},
                    {"target": {"ref": "counter"}, "call": "SceneProbe.Hello"}]}]}
            ],
            "templates": [
                {"name": "Dialog", "id": "dialog", "components": [{"type": "SceneProbe"}],
                 "children": [{"name": "Ok", "components": [{"type": "Button", "onClick": [
                    {"target": {"ref": "dialog"}, "call": "SceneProbe.Ping", "args": [1]}]}]}]}
            ]})");
        start("menu.json");
    }
};

TEST_F(PersistentBindingTest, BindingsSurviveRemovingEveryListener) {
    auto& play = *object("/Play").getComponent<engine::Button>();
    auto& sound = *object("/Sound").getComponent<engine::Toggle>();
    auto& volume = *object("/Volume").getComponent<engine::Slider>();
    int runTime = 0;
    // This listener is added at run time, so it hears the first click only; removing the listeners
    // must take it away and leave the bindings of the file.
    play.onClick.addListener([&] { ++runTime; });
    play.click();
    play.onClick.removeAllListeners();
    sound.onValueChanged.removeAllListeners();
    volume.onValueChanged.removeAllListeners();
    play.click();
    // Inverting the present value makes this a real change whatever state the toggle starts in.
    sound.setIsOn(!sound.isOn);
    volume.setValue(0.5f);
    EXPECT_EQ(runTime, 1);
    // Two clicks on Play ping with 2 and the slider pings with 5, giving 9. Each of those clicks
    // also says hello and the toggle does so once, giving 3.
    EXPECT_EQ(probe("#counter").pings, 2 + 2 + 5);
    EXPECT_EQ(probe("#counter").hellos, 2 + 1);
}

TEST_F(PersistentBindingTest, ABindingShowsOrHidesItsTargetObject) {
    // The panel is inactive in the file and is still found by its path. The same object is then
    // watched through both clicks.
    engine::GameObject& panel = object("/Panel");
    object("/Open").getComponent<engine::Button>()->click();
    EXPECT_TRUE(panel.activeSelf());
    object("/Close").getComponent<engine::Button>()->click();
    EXPECT_FALSE(panel.activeSelf());
    // Only Close is bound to Hello here, after the call that hides the panel, so a count of 1
    // means its second binding ran too.
    EXPECT_EQ(probe("#counter").hellos, 1) << "the bindings after it still run";
}

// The Ok button inside the template is bound to the template's own root. Copying has to redirect
// that binding to the root of the copy; otherwise the click would count on the template, whose
// pings must stay 0.
TEST_F(PersistentBindingTest, ACopiedWidgetCallsTheCopyOfItsTarget) {
    engine::GameObject& copy = world.instantiate(object("#dialog"), engine::Vec3(0.f), engine::kQuatIdentity);
    copy.transform().child(0).gameObject().getComponent<engine::Button>()->click();
    EXPECT_EQ(copy.getComponent<SceneProbe>()->pings, 1);
    EXPECT_EQ(probe("#dialog").pings, 0);
}

}  // namespace
