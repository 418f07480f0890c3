/*
 * Checks how the widgets of a world become a flat list of rectangles in window pixels. The tests
 * build small trees of objects, call HudLayout::gather for a given window size and look the
 * results up by name and kind. Sizes and offsets given to place() are in design units, which one
 * scale for the window turns into pixels. A text that stands on a body in the world is left out of
 * the list and belongs to WorldText instead.
 */
#ifdef CITYGAME_HAS_WINDOW
#include <gtest/gtest.h>

#include "app/GameRegistration.h"
#include "app/window/HudLayout.h"
#include "app/window/WorldText.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetRect.h"

namespace citygame {
namespace {

engine::GameObject& widget(engine::World& world, const char* name, engine::GameObject* parent) {
    auto& o = world.createObject(name);
    if (parent) o.transform().setParent(&parent->transform());
    return o;
}

void place(engine::GameObject& o, engine::WidgetAnchor anchor, engine::Vec2 offset, engine::Vec2 size) {
    auto& r = o.addComponent<engine::WidgetRect>();
    r.anchor = anchor, r.offset = offset, r.size = size;
}

// The result points into the vector, so it is valid only until the vector changes. Name and kind
// must both fit, and null means that no such widget was gathered.
const HudWidget* find(const std::vector<HudWidget>& widgets, const std::string& name, HudWidget::Kind kind) {
    for (const HudWidget& w : widgets)
        if (w.kind == kind && w.object && w.object->name() == name) return &w;
    return nullptr;
}

TEST(HudLayout, PlacesWidgetsInTheirParentsAndShowsOnlyWhatIsShown) {
    engine::World world;
    auto& canvas = widget(world, "Canvas", nullptr);  // no rectangle: the screen
    auto& popup = widget(world, "Popup", &canvas);
    place(popup, engine::WidgetAnchor::Center, {0, 0}, {400, 200});
    popup.addComponent<engine::Image>();
    auto& ok = widget(world, "Ok", &popup);
    place(ok, engine::WidgetAnchor::BottomRight, {-10, -10}, {100, 40});
    ok.addComponent<engine::Button>();
    widget(world, "Caption", &ok).addComponent<engine::Text>("Ok");
    auto& hidden = widget(world, "Hidden", &canvas);
    hidden.addComponent<engine::Text>("gone");
    hidden.setActive(false);
    auto& off = widget(world, "Off", &canvas);
    off.addComponent<engine::Text>("off").setEnabled(false);
    widget(world, "Loose1", nullptr).addComponent<engine::Text>("a");
    widget(world, "Loose2", nullptr).addComponent<engine::Text>("b");

    std::vector<HudWidget> widgets;
    HudLayout::gather(world, {960, 540}, widgets);  // scale 0.75

    const HudWidget* panel = find(widgets, "Popup", HudWidget::Kind::Image);
    ASSERT_TRUE(panel);
    // At scale 0.75 the 400x200 popup becomes 300x150, centred at x = (960 - 300) / 2 = 330 and y
    // = (540 - 150) / 2 = 195.
    EXPECT_EQ(panel->rect, (ScreenRect{330, 195, 300, 150}));
    const HudWidget* button = find(widgets, "Ok", HudWidget::Kind::Button);
    ASSERT_TRUE(button);
    // The anchor is the popup's corner at 630,345 and the offset of -10 becomes -7.5, so x = 630 -
    // 7.5 - 75 = 547.5 and y = 345 - 7.5 - 30 = 307.5.
    EXPECT_EQ(button->rect, (ScreenRect{547.5f, 307.5f, 75, 30}));
    const HudWidget* caption = find(widgets, "Caption", HudWidget::Kind::Text);
    ASSERT_TRUE(caption);
    // The caption has no rectangle of its own and takes that of its parent.
    EXPECT_EQ(caption->rect, button->rect);
    EXPECT_FALSE(find(widgets, "Hidden", HudWidget::Kind::Text));
    EXPECT_FALSE(find(widgets, "Off", HudWidget::Kind::Text));
    // Parents come before their children; widgets placed nowhere go down a column at the left.
    EXPECT_LT(panel, button);
    // Comparing the pointers compares positions in the list, as both point into the same vector.
    EXPECT_LT(button, caption);
    const HudWidget* a = find(widgets, "Loose1", HudWidget::Kind::Text);
    const HudWidget* b = find(widgets, "Loose2", HudWidget::Kind::Text);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->rect.x, b->rect.x);
    EXPECT_GE(b->rect.y, a->rect.y + a->rect.h);
}

TEST(HudLayout, TheHudScalesWithTheWindowAndStaysInsideIt) {
    // The scale is not simply the smaller of width / 1280 and height / 720: 640x360 would give 0.5
    // but is 0.6, and 400x700 would give 0.3125 but is 0.625. Extra width adds nothing, so
    // 2560x720 stays at 1.
    struct Case {
        engine::Vec2 screen;
        float scale;
    } cases[] = {{{1280, 720}, 1},     {{1920, 1080}, 1.5f}, {{640, 360}, 0.6f},
                 {{400, 700}, 0.625f}, {{2560, 720}, 1},     {{320, 180}, 0.3f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HudLayout::scaleFor(c.screen), c.scale) << c.screen.x << "x" << c.screen.y;

    engine::World world;
    auto& popup = widget(world, "Popup", nullptr);
    place(popup, engine::WidgetAnchor::Center, {0, 0}, {520, 300});
    popup.addComponent<engine::Image>();
    auto& wide = widget(world, "Wide", &popup);
    // 600 * 0.625 = 375 is wider than the popup's 520 * 0.625 = 325, so the text has to shrink.
    place(wide, engine::WidgetAnchor::Top, {0, 24}, {600, 96});
    wide.addComponent<engine::Text>("A long objective");
    auto& balance = widget(world, "Balance", nullptr);
    place(balance, engine::WidgetAnchor::TopRight, {-16, 16}, {240, 44});
    balance.addComponent<engine::Text>("100000");
    auto& offside = widget(world, "Offside", nullptr);
    // The offset of -80 becomes -50, which would start the text left of the window, and 40 would
    // push it below the bottom edge; the layout must move it inside.
    place(offside, engine::WidgetAnchor::BottomLeft, {-80, 40}, {100, 40});
    offside.addComponent<engine::Text>("x");

    std::vector<HudWidget> widgets;
    HudLayout::gather(world, {400, 700}, widgets);  // scale 0.625: the popup is 325 wide
    const ScreenRect window{0, 0, 400, 700};
    for (const HudWidget& w : widgets) {
        EXPECT_GE(w.rect.x, window.x) << w.object->name();
        EXPECT_GE(w.rect.y, window.y) << w.object->name();
        EXPECT_LE(w.rect.x + w.rect.w, window.w) << w.object->name();
        EXPECT_LE(w.rect.y + w.rect.h, window.h) << w.object->name();
    }
    const HudWidget* panel = find(widgets, "Popup", HudWidget::Kind::Image);
    const HudWidget* text = find(widgets, "Wide", HudWidget::Kind::Text);
    ASSERT_TRUE(panel && text);
    EXPECT_EQ(text->rect.w, panel->rect.w);  // shrunk to its parent
    EXPECT_TRUE(text->wrap);
    // The alignment follows the side of the anchor: Top centres, TopRight aligns to the end and
    // BottomLeft to the start.
    EXPECT_EQ(text->align, Align::Centre);
    EXPECT_EQ(find(widgets, "Balance", HudWidget::Kind::Text)->align, Align::End);
    EXPECT_EQ(find(widgets, "Offside", HudWidget::Kind::Text)->align, Align::Start);
}

TEST(HudLayout, ImmediateLabelsAreStretchedFromTheEngineScreenToTheWindow) {
    engine::World world;
    world.service<engine::GuiSystem>().add({engine::Rect{192, 108, 960, 54}, "Hello", {}});
    std::vector<HudWidget> widgets;
    HudLayout::gather(world, {960, 540}, widgets);
    ASSERT_EQ(widgets.size(), 1u);
    // Width and height are scaled apart, so a label is stretched to the window and does not take
    // the single HUD scale.
    const float sx = 960.f / float(engine::Screen::width()), sy = 540.f / float(engine::Screen::height());
    EXPECT_EQ(widgets[0].kind, HudWidget::Kind::Label);
    EXPECT_EQ(widgets[0].rect, (ScreenRect{192 * sx, 108 * sy, 960 * sx, 54 * sy}));
    EXPECT_EQ(widgets[0].text, "Hello");
}

TEST(HudLayout, ATextStandingOnABodyInTheWorldIsNoHudWidget) {
    engine::World world;
    auto& car = widget(world, "Car", nullptr);
    // The collider makes the car a body in the world; a child text without a rectangle then counts
    // as standing on it.
    car.addComponent<engine::BoxCollider>();
    auto& tag = widget(world, "PriceTag", &car);
    tag.addComponent<engine::Text>().text = "500$";
    auto& title = widget(world, "Title", nullptr);
    title.addComponent<engine::Text>().text = "play";
    auto& placed = widget(world, "Placed", &car);  // a rectangle keeps it on the HUD
    place(placed, engine::WidgetAnchor::Center, {0, 0}, {100, 40});
    placed.addComponent<engine::Text>();

    std::vector<HudWidget> widgets;
    HudLayout::gather(world, {1280, 720}, widgets);
    EXPECT_EQ(find(widgets, "PriceTag", HudWidget::Kind::Text), nullptr);
    EXPECT_NE(find(widgets, "Title", HudWidget::Kind::Text), nullptr);
    EXPECT_NE(find(widgets, "Placed", HudWidget::Kind::Text), nullptr);
    EXPECT_NE(WorldText::of(tag), nullptr);
    EXPECT_EQ(WorldText::of(title), nullptr);
}

}  // namespace
}  // namespace citygame
#endif
