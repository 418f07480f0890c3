/*
 * Exercises the table of drawing rules from JSON text to answers about live objects. The matching
 * tests parse a small table, build objects in a world and ask which rule applies; the order of the
 * rules decides, and a null answer means that no rule fits. The refusal test checks that a bad
 * table yields no result but an error text with the place of the fault, and the last test loads
 * the table kept in the source data.
 */
#ifdef CITYGAME_HAS_WINDOW
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameRegistration.h"
#include "app/window/DrawStyleTable.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

namespace citygame {
namespace {

using nlohmann::json;

// Malformed JSON throws in json::parse before the table sees it, so error only carries complaints
// about the content; the file name passed here starts the messages.
std::optional<DrawStyleTable> parse(const char* text, std::string& error) {
    return DrawStyleTable::parse(json::parse(text), "styles.json", error);
}

TEST(DrawStyleTable, FirstMatchingRuleWinsByTagNameOrComponent) {
    std::string error;
    // The helicopter fits the first two rules, so the narrower one has to stand before the plain
    // tag rule. This parse runs ahead of registerGameComponents(), so loading a table must not
    // depend on that call.
    auto table = parse(R"({"rules": [
        {"tag": "Player", "name": "Heli*", "color": "#ff0000", "label": "Heli"},
        {"tag": "Player", "color": "#00ff00", "label": "You"},
        {"name": "*Road*", "color": "#555555"},
        {"component": "BoxCollider", "color": "#0000ff"},
        {"component": "NoSuchComponentYet", "color": "#ffffff"}
    ]})",
                       error);
    ASSERT_TRUE(table) << error;
    registerGameComponents();
    engine::World world;
    auto& heli = world.createObject("Helicopter");
    heli.setTag("Player");
    auto& walker = world.createObject("Walker");
    walker.setTag("Player");
    auto& road = world.createObject("MainRoadNorth");
    auto& crate = world.createObject("Crate");
    auto& plain = world.createObject("Plain");

    ASSERT_TRUE(table->match(heli));
    EXPECT_EQ(table->match(heli)->label, "Heli");
    EXPECT_EQ(table->match(walker)->label, "You");
    // Six hex digits give no alpha, which then becomes 255. MainRoadNorth fits because the stars
    // allow text on both sides of Road.
    EXPECT_EQ(table->match(road)->color, (Rgba{0x55, 0x55, 0x55, 255}));
    // The crate has no collider yet, so the component rule passes it by.
    EXPECT_EQ(table->match(crate), nullptr);
    EXPECT_EQ(table->match(plain), nullptr);

    // Answers follow the object when it changes.
    crate.addComponent<engine::BoxCollider>();
    ASSERT_TRUE(table->match(crate));
    EXPECT_EQ(table->match(crate)->color, (Rgba{0, 0, 255, 255}));
    // The name Walker fits no rule either, so losing the tag leaves the object without a style.
    walker.setTag("Untagged");
    EXPECT_EQ(table->match(walker), nullptr);
}

TEST(DrawStyleTable, RulesMatchByTheValuesOfComponentFields) {
    std::string error;
    auto table = parse(R"({"rules": [
        {"tag": "Car", "fields": {"BoxCollider.isTrigger": true, "BoxCollider.size": [1, 2, 3]}, "label": "Odd"},
        {"tag": "Car", "fields": {"BoxCollider.isTrigger": false}, "label": "Solid"},
        {"tag": "Car", "label": "Other"}
    ]})",
                       error);
    ASSERT_TRUE(table) << error;
    registerGameComponents();
    engine::World world;
    // Builds a fresh car per call, differing only in its collider, so that the field rules alone
    // decide between the labels.
    auto car = [&](bool trigger, engine::Vec3 size) -> engine::GameObject& {
        auto& object = world.createObject("Car");
        object.setTag("Car");
        auto& box = object.addComponent<engine::BoxCollider>();
        box.setIsTrigger(trigger);
        box.setSize(size);
        return object;
    };
    EXPECT_EQ(table->match(car(true, {1, 2, 3}))->label, "Odd");
    // The size differs in one number, and the first rule needs its tag and both fields to fit. The
    // second wants isTrigger false, so the car falls through to the last.
    EXPECT_EQ(table->match(car(true, {1, 2, 4}))->label, "Other");
    EXPECT_EQ(table->match(car(false, {1, 2, 3}))->label, "Solid");
    auto& bare = world.createObject("Car");
    bare.setTag("Car");
    // Without a BoxCollider there is no value to compare, so even the rule asking for false does
    // not fit.
    EXPECT_EQ(table->match(bare)->label, "Other");
}

TEST(DrawStyleTable, BadTablesNameThePlaceAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The place is a JSON pointer: /rules/0/size is the size member of the first rule. Some
    // messages are given only as far as the part that matters.
    const Case cases[] = {
        {R"({"rules": [{"color": "#ffffff"}]})",
         "styles.json: at /rules/0: expected a rule with \"tag\", \"name\", \"component\" or \"fields\" to match"},
        {R"({"rules": [{"fields": {"carType": "Police"}}]})",
         "styles.json: at /rules/0/fields/carType: expected a member named \"Component.field\", found \"carType\""},
        {R"({"rules": [{"tag": "Car", "fields": []}]})",
         "styles.json: at /rules/0/fields: expected an object of \"Component.field\" to value, found an array"},
        {R"({"rules": [{"tag": "Car", "occupied": 1}]})",
         "styles.json: at /rules/0/occupied: expected true or false, found the number 1"},
        {R"({"rules": [{"tag": "Ground", "color": "green"}]})",
         "styles.json: at /rules/0/color: expected a colour \"#rrggbb\" or \"#rrggbbaa\", found text \"green\""},
        {R"({"rules": [{"tag": "Ground", "shape": "hexagon"}]})",
         "styles.json: at /rules/0/shape: expected \"auto\", \"footprint\" or \"marker\", found text \"hexagon\""},
        {R"({"rules": [{"tag": "Ground", "colour": "#ffffff"}]})", "styles.json: at /rules/0/colour: expected one of"},
        {R"({"rules": [{"tag": "Ground", "size": -1}]})",
         "styles.json: at /rules/0/size: expected a size in metres above 0, found the number -1"},
        {R"({"shortcuts": {"Escape": 3}})",
         "styles.json: at /shortcuts/Escape: expected the name of an object with a button, found the number 3"},
        {R"({"background": "#12345"})", "styles.json: at /background: expected a colour"},
        {R"({"sprites": ["car"]})", "styles.json: at /sprites: expected an object of sprite name to colour"},
        {R"({"sprites": {"car": "red"}})", "styles.json: at /sprites/car: expected a colour"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, error)) << c.text;
        // With position 0, rfind can only match at the start, so this is a prefix test and the
        // real message may go on.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
}

TEST(DrawStyleTable, TheGamesTableLoads) {
    std::string error;
    auto table = DrawStyleTable::load(std::filesystem::path(CITYGAME_SOURCE_DATA) / "window" / "styles.json", error);
    ASSERT_TRUE(table) << error;
    EXPECT_FALSE(table->rules().empty());
    // at() throws on a missing key, which fails the test as well.
    EXPECT_EQ(table->shortcuts().at("Escape"), "PauseButton");
    ASSERT_NE(table->spriteColour("car_hatchback"), nullptr);
    EXPECT_EQ(table->spriteColour("no such sprite"), nullptr);
}

}  // namespace
}  // namespace citygame
#endif
