/*
 * Draws small worlds into an in-memory surface and checks what the view put where. A style table
 * parsed from JSON decides how an object looks, the camera maps world metres to pixels, and the
 * view draws through the painter while remembering the items it placed. The tests therefore call
 * draw first and then ask objectsAt, styleOf or itemCount about that drawing; after moving an
 * object or winning a mission they draw again before asking.
 */
#ifdef CITYGAME_HAS_WINDOW
#include <gtest/gtest.h>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "app/GameRegistration.h"
#include "app/window/WorldView.h"
#include "missions/MissionTrigger.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"

namespace citygame {
namespace {

// Draws a small world around the origin at the default zoom (3 pixels a metre on a 360-pixel-high picture).
class WorldViewTest : public ::testing::Test {
protected:
    WorldViewTest() {
        // The component types are registered before the style table is parsed and before a world
        // is filled.
        registerGameComponents();
        std::string error;
        auto parsed = DrawStyleTable::parse(nlohmann::json::parse(R"({
            "colliders": {"kind": "Building", "color": "#808080"},
            "rules": [
              {"tag": "Vehicle", "kind": "Car", "label": "Car", "color": "#0000ff"},
              {"tag": "Player", "kind": "Player", "label": "You", "color": "#ffff00", "shape": "marker", "size": 2},
              {"tag": "HandleTrigger", "kind": "Handle", "hidden": true}
            ]})"),
                                            "styles.json", error);
        EXPECT_TRUE(parsed) << error;
        styles = std::move(*parsed);
        // A software renderer paints straight into this surface, so the tests need neither a
        // window nor a graphics card.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        text = std::make_unique<TextCache>(renderer);
        painter = std::make_unique<Painter>(renderer, *text);
        camera.setViewport({640, 360});
    }
    ~WorldViewTest() override {
        // The painter refers to the text cache and both were built on the renderer, so they go
        // first, then the renderer, then the surface it paints into. Left to the members' own
        // destructors, they would outlive the renderer.
        painter.reset();
        text.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    engine::GameObject& box(const char* name, engine::Vec3 at, engine::GameObject* parent = nullptr) {
        auto& o = world.createObject(name);
        // The parent is set before the position, and the position is in world space: a door placed
        // at (10, 0, 2) under a car at (10, 0, 0) is found at (10, 0, 2), not at (20, 0, 2).
        if (parent) o.transform().setParent(&parent->transform());
        o.transform().setPosition(at);
        // The box is 2 m wide in each direction, so it reaches 1 m to either side of the given
        // point.
        o.addComponent<engine::BoxCollider>().setSize({2, 2, 2});
        return o;
    }
    engine::Vec2 screenOf(engine::Vec3 p) const { return camera.toScreen(p); }

    engine::World world;
    DrawStyleTable styles;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextCache> text;
    std::unique_ptr<Painter> painter;
    MapCamera camera;
};

TEST_F(WorldViewTest, StylesComeFromRulesParentsOrTheColliderDefault) {
    auto& car = box("Car", {10, 0, 0});
    car.setTag("Vehicle");
    auto& door = box("Door", {10, 0, 2}, &car);  // no rule: drawn as part of the car
    auto& handle = box("Handle", {10, 0, -2}, &car);
    handle.setTag("HandleTrigger");
    box("HandleLatch", {12, 0, -2}, &handle);  // under a hidden object: hidden too
    auto& house = box("House", {-10, 0, 0});
    auto& player = box("Walker", {0, 0, 10});
    player.setTag("Player");
    auto& gone = box("Gone", {0, 0, -10});
    gone.setActive(false);

    WorldView view(styles);
    view.draw(*painter, world, camera);
    // ASSERT stops the test on a null style, which the next line would otherwise dereference.
    ASSERT_TRUE(view.styleOf(car));
    EXPECT_EQ(view.styleOf(car)->kind, "Car");
    ASSERT_TRUE(view.styleOf(door));
    EXPECT_EQ(view.styleOf(door)->kind, "Car");
    EXPECT_EQ(view.styleOf(handle), nullptr);
    EXPECT_EQ(view.styleOf(gone), nullptr);

    auto at = [&](engine::Vec3 p) { return view.objectsAt(screenOf(p)); };
    // The car covers z from -1 to 1 and the door from 1 to 3, so this point hits the door alone.
    // The door takes the car's style but stays an item of its own.
    EXPECT_EQ(at({10, 0, 2}), std::vector<engine::GameObject*>{&door});
    EXPECT_EQ(at({-10, 0, 0}), std::vector<engine::GameObject*>{&house});
    EXPECT_EQ(at({0, 0, 10}), std::vector<engine::GameObject*>{&player});  // its marker, not its box
    EXPECT_TRUE(at({12, 0, -2}).empty());
    EXPECT_TRUE(at({0, 0, -10}).empty());
    EXPECT_EQ(view.itemCount(), 4u);  // car, door, house, the player's marker
}

TEST_F(WorldViewTest, ARendererIsDrawnAsTheBoxItsObjectScales) {
    auto& road = world.createObject("Road");
    road.transform().setPosition({0, 0, 20});
    // The scale turns the renderer into a box of 40 by 4 m around (0, 0, 20), covering x from -20
    // to 20 and z from 18 to 22. The points at x = 19 and z = 21.5 lie inside it; z = 24 and x =
    // 22 lie outside.
    road.transform().setLocalScale({40, 0.02f, 4});
    road.addComponent<engine::Renderer>();
    WorldView view(styles);
    view.draw(*painter, world, camera);
    auto at = [&](engine::Vec3 p) { return view.objectsAt(screenOf(p)); };
    EXPECT_EQ(at({19, 0, 20}), std::vector<engine::GameObject*>{&road});
    EXPECT_EQ(at({-19, 0, 21.5f}), std::vector<engine::GameObject*>{&road});
    EXPECT_TRUE(at({0, 0, 24}).empty());
    EXPECT_TRUE(at({22, 0, 20}).empty());
}

// The minimap's view: its own corner of the window, no people-sized markers, no labels.
TEST_F(WorldViewTest, AViewInACornerDrawsThereOnlyAndLeavesSmallMarkersOut) {
    auto& house = box("House", {0, 0, 0});
    auto& player = world.createObject("Walker");
    player.setTag("Player");  // a marker 2 m across
    player.transform().setPosition({5, 0, 0});
    MapCamera corner;
    corner.setOrigin({500, 260});
    corner.setViewport({100, 100});
    corner.setFocus({0, 0, 0});
    // The focus lands in the middle of the corner's square: 500 + 100 / 2 = 550 and 260 + 100 / 2
    // = 310. The next check runs the same point backwards.
    EXPECT_EQ(corner.toScreen({0, 0, 0}), engine::Vec2(550, 310));
    EXPECT_NEAR(corner.toWorld({550, 310}).x, 0.f, 1e-4f);

    // The last argument is the smallest marker size that is drawn: the player's size of 2 is below
    // 2.5, so the marker is left out. The house is a box and is not affected.
    WorldView mini(styles, false, 2.5f);
    mini.draw(*painter, world, corner);
    EXPECT_EQ(mini.objectsAt(corner.toScreen({0, 0, 0})), std::vector<engine::GameObject*>{&house});
    EXPECT_TRUE(mini.objectsAt(corner.toScreen({5, 0, 0})).empty());
    // A house outside the corner's square is not drawn, though it would be on the window.
    box("Far", {200, 0, 0});
    mini.draw(*painter, world, corner);
    // Each draw starts its item list afresh, so the count is the house alone and not the sum of
    // two draws.
    EXPECT_EQ(mini.itemCount(), 1u);
}

TEST_F(WorldViewTest, AnOccupiedStyleShowsTheVolumeOnlyWhileThePlayerStandsInIt) {
    std::string error;
    auto parsed = DrawStyleTable::parse(nlohmann::json::parse(R"({"rules": [
        {"tag": "Player", "kind": "Player", "shape": "marker", "size": 1},
        {"tag": "HandleTrigger", "kind": "Handle", "label": "F", "color": "#ffd400", "occupied": true}
    ]})"),
                                        "styles.json", error);
    ASSERT_TRUE(parsed) << error;
    auto& handle = box("Handle", {10, 0, 0});
    handle.getComponent<engine::BoxCollider>()->setIsTrigger(true);
    handle.setTag("HandleTrigger");
    auto& player = world.createObject("Walker");
    player.setTag("Player");
    WorldView view(*parsed);

    // The handle's box covers x from 9 to 11 and z from -1 to 1. The player's position decides,
    // not the marker's outline: (10.9, -0.9) is just inside, and 11.1 is just outside even though
    // a marker 1 m across would overlap the box.
    for (auto [where, shown] : {std::pair{engine::Vec3{0, 0, 0}, false},
                                {engine::Vec3{10.9f, 0, -0.9f}, true},
                                {engine::Vec3{11.1f, 0, 0}, false}}) {
        player.transform().setPosition(where);
        view.draw(*painter, world, camera);
        const auto found = view.objectsAt(screenOf({10, 0, 0}));
        // Searching the list, instead of comparing it whole, keeps the check independent of
        // whether the player's marker is found at the same point.
        EXPECT_EQ(std::find(found.begin(), found.end(), &handle) != found.end(), shown) << where.x;
    }
}

TEST_F(WorldViewTest, AWonMissionsSpotsShowATick) {
    std::string error;
    auto parsed = DrawStyleTable::parse(nlohmann::json::parse(R"({"rules": [
        {"component": "MissionTrigger", "kind": "Mission spot", "label": "Mission", "wonTick": true}
    ]})"),
                                        "styles.json", error);
    ASSERT_TRUE(parsed) << error;
    auto& spot = box("GateRunSpot", {0, 0, 0});
    // The rule matches on the component, so the spot needs no tag; the mission's name is read from
    // the trigger on the object.
    spot.addComponent<MissionTrigger>().missionName = "GateRun";
    WorldView view(*parsed);
    EXPECT_EQ(WorldView::missionOffered(spot), "GateRun");
    view.draw(*painter, world, camera);
    const std::size_t before = view.itemCount();
    // Winning a different mission must leave the picture as it was. The tick for GateRun then
    // shows up as exactly one more item.
    view.missionWon("CoinRush");
    view.draw(*painter, world, camera);
    EXPECT_EQ(view.itemCount(), before);
    view.missionWon("GateRun");
    view.draw(*painter, world, camera);
    EXPECT_EQ(view.itemCount(), before + 1);
}

}  // namespace
}  // namespace citygame
#endif
