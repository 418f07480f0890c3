/*
 * Draws a label from a component's onGui and checks which labels Gui holds during and after a
 * frame. The labels are shared by the whole program and stay up until the next frame's drawing
 * replaces them. Screen supplies the size from which the label is laid out.
 */
#include "platform/ui/Gui.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace engine {
namespace {

// Draws the frame number, and notes how many labels were up while the frame's updates ran.
struct FrameLabel : Component {
    std::size_t seenInUpdate = 0;
    void update() { seenInUpdate = Gui::labels().size(); }
    void onGui() {
        // Whole-number arithmetic: 1080 * 2 / 100 gives 21, not 21.6, and the font size 1080 * 5 /
        // 100 gives 54.
        const float h = float(Screen::height() * 2 / 100);
        Gui::label({0, 0, float(Screen::width()), h}, std::to_string(world().clock().frameCount),
                   {Screen::height() * 5 / 100, {0, 0, 0.5f, 1}, WidgetAnchor::TopLeft});
    }
};

TEST(GuiTest, EachFrameShowsWhatItsOnGuiCallbacksDrew) {
    World world;
    auto& drawer = world.createObject("FPS").addComponent<FrameLabel>();
    world.step(0.02f);
    ASSERT_EQ(Gui::labels().size(), 1u);
    EXPECT_EQ(Gui::labels()[0].text, "1");
    EXPECT_EQ(Gui::labels()[0].rect, (Rect{0, 0, 1920, 21}));
    EXPECT_EQ(Gui::labels()[0].style.fontSize, 54);

    world.step(0.02f);
    EXPECT_EQ(drawer.seenInUpdate, 1u);  // the last frame's picture until this frame draws
    ASSERT_EQ(Gui::labels().size(), 1u);
    EXPECT_EQ(Gui::labels()[0].text, "2");

    drawer.setEnabled(false);
    world.step(0.02f);
    // The old label goes even though nothing draws in this frame.
    EXPECT_TRUE(Gui::labels().empty());
}

TEST(GuiTest, TheScreenIs1920By1080UntilSet) {
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    Screen::setSize(1280, 720);
    EXPECT_EQ(Screen::height(), 720);
    // The size outlives the test, so it is put back for others that count on 1920 by 1080.
    Screen::reset();
    EXPECT_EQ(Screen::width(), 1920);
}

}  // namespace
}  // namespace engine
