/*
 * Checks how mouse and keyboard events over HUD widgets turn into script command lines. The
 * fixture fills the list of widgets by hand, without a layout pass, and feeds made-up SDL events
 * to one HudPointer, which carries a press, a drag or typed text from one event to the next.
 * Clicks and finished text give their lines at once, while a slider's line comes from
 * endOfEvents().
 */
#ifdef CITYGAME_HAS_WINDOW
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/window/HudPointer.h"
#include "platform/core/World.h"

namespace citygame {
namespace {

using Lines = std::vector<std::string>;

// Motion and button events keep their position in different members of the SDL_Event union, so the
// right one has to be filled; coordinates are cut to whole pixels.
SDL_Event mouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = int(x), e.motion.y = int(y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(x), e.button.y = int(y);
    }
    return e;
}

class HudPointerTest : public ::testing::Test {
protected:
    HudPointerTest() {
        auto& hud = world.createObject("HUD");
        add(hud, "Pause Button", HudWidget::Kind::Button, {0, 0, 100, 40});
        add(hud, "Sound", HudWidget::Kind::Toggle, {0, 50, 100, 40}).on = true;
        HudWidget& volume = add(hud, "Volume", HudWidget::Kind::Slider, {0, 100, 200, 20});
        volume.minValue = 0, volume.maxValue = 10, volume.value = 5;
        add(hud, "Name", HudWidget::Kind::TextInput, {0, 150, 200, 40}).text = "Al";
        add(hud, "Locked", HudWidget::Kind::Button, {0, 200, 100, 40}).interactable = false;
    }
    // The returned reference is good only until the next add, since emplace_back may move the
    // vector's elements.
    HudWidget& add(engine::GameObject& parent, const char* name, HudWidget::Kind kind, ScreenRect rect) {
        auto& object = world.createObject(name);
        object.transform().setParent(&parent.transform());
        HudWidget& w = widgets.emplace_back();
        w.kind = kind, w.rect = rect, w.object = &object;
        return w;
    }
    Lines send(const SDL_Event& e, bool* consumedOut = nullptr) {
        bool consumed = false;
        Lines out = pointer.onEvent(e, widgets, world, consumed);
        if (consumedOut) *consumedOut = consumed;
        return out;
    }
    Lines click(float x, float y) {
        Lines out = send(mouse(SDL_MOUSEBUTTONDOWN, x, y));
        for (auto& l : send(mouse(SDL_MOUSEBUTTONUP, x, y))) out.push_back(l);
        return out;
    }

    // Declared before the widgets, which hold pointers to its objects, so it is destroyed after
    // them.
    engine::World world;
    std::vector<HudWidget> widgets;
    HudPointer pointer;
};

TEST_F(HudPointerTest, ClicksBecomeTheScriptCommandsOfTheControl) {
    // A path with a space is quoted, one without is not.
    EXPECT_EQ(click(50, 20), Lines{"button \"/HUD/Pause Button\""});
    // The toggle starts on, so a click asks for off.
    EXPECT_EQ(click(50, 70), Lines{"toggle /HUD/Sound off"});
    EXPECT_EQ(click(50, 220), Lines{});  // not interactable
    EXPECT_EQ(click(500, 500), Lines{});

    // Released somewhere else, a press is no click.
    EXPECT_EQ(send(mouse(SDL_MOUSEBUTTONDOWN, 50, 20)), Lines{});
    EXPECT_EQ(send(mouse(SDL_MOUSEBUTTONUP, 300, 20)), Lines{});
}

TEST_F(HudPointerTest, ASliderFollowsThePointerOncePerFrame) {
    bool consumed = false;
    EXPECT_EQ(send(mouse(SDL_MOUSEBUTTONDOWN, 50, 110), &consumed), Lines{});
    EXPECT_TRUE(consumed);
    // The track runs from x = 0 to 200 for values 0 to 10, so x = 50 gives 2.5.
    EXPECT_EQ(pointer.endOfEvents(world), Lines{"slider /HUD/Volume 2.5"});
    send(mouse(SDL_MOUSEMOTION, 120, 110));
    send(mouse(SDL_MOUSEMOTION, 400, 110));  // past the end: the maximum
    // Only the last position counts: the 6.0 of x = 120 is not written. A further call without
    // motion writes nothing.
    EXPECT_EQ(pointer.endOfEvents(world), Lines{"slider /HUD/Volume 10.0"});
    EXPECT_EQ(pointer.endOfEvents(world), Lines{});
    EXPECT_EQ(send(mouse(SDL_MOUSEBUTTONUP, 400, 110)), Lines{});
}

TEST_F(HudPointerTest, ATextInputTakesTheKeyboardUntilReturn) {
    EXPECT_EQ(click(50, 170), Lines{});
    EXPECT_TRUE(pointer.typing());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The last two bytes are one character in UTF-8. The field starts with Al, so it holds five
    // characters before Backspace.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "ex\xc3\xa9");
    bool consumed = false;
    send(text, &consumed);
    EXPECT_TRUE(consumed);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    send(key);  // removes the whole two-byte character
    EXPECT_EQ(pointer.editText(), "Alex");
    key.key.keysym.sym = SDLK_RETURN;
    EXPECT_EQ(send(key), Lines{"type /HUD/Name \"Alex\""});
    EXPECT_FALSE(pointer.typing());
}

}  // namespace
}  // namespace citygame
#endif
