/*
 * Drives buttons, toggles, sliders and text inputs from code and records what their listeners are
 * told. Each widget is added to a fresh panel in a fresh world, so no state passes between tests.
 * The value widgets share one rule: listeners hear of a change in the stored value, not of each
 * call that sets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"

namespace engine {
namespace {

struct WidgetsTest : ::testing::Test {
    World world;
    // Made from the world, so it must stay declared after it.
    GameObject& panel = world.createObject("Panel");
};

TEST_F(WidgetsTest, AButtonClicksOnlyWhenInteractableAndShown) {
    auto& button = panel.addComponent<Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    EXPECT_TRUE(button.click());
    button.interactable = false;
    EXPECT_FALSE(button.click());
    button.interactable = true;
    // Hiding the object blocks the click just as disabling the component does below. Each switch
    // is set back before the next is tried, so one cause is tested at a time.
    panel.setActive(false);
    EXPECT_FALSE(button.click());
    panel.setActive(true);
    button.setEnabled(false);
    EXPECT_FALSE(button.click());
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, RemovingEveryListenerOfAButtonKeepsItsSceneBinding) {
    auto& button = panel.addComponent<Button>();
    std::vector<std::string> calls;
    button.onClick.addPersistent([&] { calls.push_back("Accept"); });
    button.onClick.addListener([&] { calls.push_back("spot 1"); });
    button.onClick.addListener([&] { calls.push_back("spot 2"); });
    button.onClick.removeAllListeners();
    button.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"Accept"}));
}

TEST_F(WidgetsTest, AToggleTellsItsListenersOnlyOfChanges) {
    auto& toggle = panel.addComponent<Toggle>();
    std::vector<bool> told;
    toggle.onValueChanged.addListener([&](bool on) { told.push_back(on); });
    toggle.setIsOn(true);  // already on
    toggle.setIsOn(false);
    toggle.setIsOn(false);
    // A silent change still counts as the current value: the setIsOn(true) that follows changes
    // nothing and tells nobody, while the last call goes from on to off and is told.
    toggle.setIsOnWithoutNotify(true);
    toggle.setIsOn(true);
    toggle.setIsOn(false);
    EXPECT_EQ(told, (std::vector<bool>{false, false}));
    EXPECT_FALSE(toggle.isOn);
}

TEST_F(WidgetsTest, ASliderKeepsItsValueBetweenItsEnds) {
    auto& slider = panel.addComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    std::vector<float> told;
    slider.onValueChanged.addListener([&](float v) { told.push_back(v); });
    struct Case {
        float set, expected;
    };
    // The order matters: NaN comes when the value is already 0, so it leaves 0 and adds no entry
    // to the list below.
    for (Case c : {Case{40, 40}, Case{140, 100}, Case{-5, 0}, Case{std::nanf(""), 0}, Case{100, 100}}) {
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value, c.expected) << "set " << c.set;
    }
    EXPECT_EQ(told, (std::vector<float>{40, 100, 0, 100}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.f);
    // The silent setter keeps to the ends too: 250 becomes 100.
    slider.setValueWithoutNotify(250);
    EXPECT_FLOAT_EQ(slider.value, 100);
    EXPECT_EQ(told.size(), 4u);
}

TEST_F(WidgetsTest, ATextInputKeepsItsLimitAndTellsOfChanges) {
    auto& input = panel.addComponent<TextInput>();
    input.characterLimit = 4;
    std::vector<std::string> told;
    input.onValueChanged.addListener([&](const std::string& t) { told.push_back(t); });
    // The limit counts characters, not bytes: "Zoë " is four characters but five bytes in UTF-8.
    // The next call sets the text already held after the cut, so it is not told.
    input.setText("Zoë Smith");
    input.setText("Zoë ");
    input.clear();
    // The text is already empty, so this second call tells nobody.
    input.clear();
    EXPECT_EQ(told, (std::vector<std::string>{"Zoë ", ""}));
}

}  // namespace
}  // namespace engine
