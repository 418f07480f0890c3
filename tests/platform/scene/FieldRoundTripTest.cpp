// Every kind of field reads from its scene-file form and writes back to the same form.
#include <gtest/gtest.h>

#include <cmath>

#include "SceneFileFixture.h"
#include "platform/scene/FieldAccess.h"
#include "platform/scene/FieldContext.h"

namespace {

using nlohmann::json;

// Holds a value for each field of a probe, which the tests load, read back as JSON through
// FieldAccess and compare. SetUp puts this component on object "a", a bare probe on object "b" and
// a template "coin" beside them, the three ids the references here need. Object "a" is mostly the
// source of values, while "b" starts from its defaults and receives those set through a
// FieldContext on the running world.
const json kProbe = json::parse(R"({
    "type": "SceneProbe",
    "enabled": false,
    "flag": true,
    "count": -7,
    "speed": 2.5,
    "precise": 0.125,
    "label": "caf\u00e9 \"quoted\"",
    "mode": "fast",
    "size": [1, 2],
    "offset": [1.5, -2, 3],
    "turn": [10, 20, 30],
    "curve": [[0, 1], [0.5, 2], [1, 0]],
    "tint": [0.25, 0.5, 0.75, 1],
    "target": {"ref": "b"},
    "partner": {"ref": "b"},
    "numbers": [3, 1, 2],
    "points": [{"ref": "a"}, {"ref": "coin"}, null],
    "record": {"label": "r", "count": 2, "mode": "fast", "points": [{"ref": "b"}]},
    "records": [{"label": "x", "count": 1, "mode": "slow", "points": []},
                {"label": "y", "count": 0, "mode": "fast", "points": [{"ref": "a"}]}],
    "level": 4,
    "shared": 9
})");

class FieldRoundTripTest : public SceneFileFixture {
protected:
    void SetUp() override {
        // The base goes first: it describes the probe type, which the load below needs to know,
        // and clears the static field that this scene then sets to 9.
        SceneFileFixture::SetUp();
        json scene = {{"name", "RoundTrip"},
                      {"objects",
                       {{{"id", "a"}, {"name", "A"}, {"components", {kProbe}}},
                        {{"id", "b"}, {"name", "B"}, {"components", {{{"type", "SceneProbe"}}}}}}},
                      {"templates", {{{"id", "coin"}, {"name", "Coin"}}}}};
        write("scene.json", scene.dump(2));
        start("scene.json");
    }
};

TEST_F(FieldRoundTripTest, EveryFieldWritesBackAsItWasRead) {
    SceneProbe& a = probe("#a");
    for (auto& [field, value] : kProbe.items()) {
        if (field == "type") continue;
        auto written = engine::FieldAccess::getField(a, field);
        ASSERT_TRUE(written) << field;
        EXPECT_TRUE(sameJson(*written, value, field));
    }
    // The file above names every field the probe has, so no kind goes untested.
    for (const engine::FieldInfo& field : a.type().fields) EXPECT_TRUE(kProbe.contains(field.name)) << field.name;
}

// A round trip alone would also pass if reading and writing were wrong in the same way, so this
// test looks at the C++ members themselves.
TEST_F(FieldRoundTripTest, ValuesReachTheComponent) {
    SceneProbe& a = probe("#a");
    EXPECT_FALSE(a.enabled());
    EXPECT_EQ(a.mode, ProbeMode::fast);
    // The file writes target and partner alike, as a reference to "b". The kind of the field
    // decides what it holds: here the object, in partner the probe on that object.
    EXPECT_EQ(a.target.get(), &object("#b"));
    EXPECT_EQ(a.partner.get(), &probe("#b"));
    ASSERT_EQ(a.points.size(), 3u);
    // A template is made but stays out of the world, and a field can still refer to it.
    EXPECT_FALSE(object("#coin").inWorld());
    EXPECT_EQ(a.points[1].get(), &object("#coin"));
    EXPECT_TRUE(a.points[2].empty());
    // A quarter lies halfway between the keys (0, 1) and (0.5, 2), which gives 1.5.
    EXPECT_FLOAT_EQ(a.curve.evaluate(0.25f), 1.5f);
    EXPECT_EQ(a.level(), 4);
    EXPECT_EQ(SceneProbe::shared, 9);
}

// Copies "a" onto "b" field by field in the running world, so that setting a value later is held
// to the same forms as loading it from a file.
TEST_F(FieldRoundTripTest, WrittenValuesSetThroughTheWorldGiveTheSameValues) {
    SceneProbe& a = probe("#a");
    SceneProbe& b = probe("#b");
    engine::FieldContext context(world);
    for (const engine::FieldInfo& field : a.type().fields) {
        json written = *engine::FieldAccess::getField(a, field.name);
        std::string error;
        ASSERT_TRUE(engine::FieldAccess::setField(b, field.name, written, context, error)) << error;
        EXPECT_TRUE(sameJson(*engine::FieldAccess::getField(b, field.name), written, field.name));
    }
}

// Other ways of writing a value read as the usual one.
TEST_F(FieldRoundTripTest, ShortFormsReadAsTheirUsualForm) {
    struct Case {
        const char* field;
        json given;
        json written;
    };
    // Number 1 picks the second mode, 3.0 passes as a whole number, a colour of three parts gets
    // alpha 1, and a lone number becomes a curve with one key at 0. References by "#id" or by path
    // come back as the plain id. The null case follows two that set target, so it really clears a
    // reference. In these braces a pair that starts with a string makes an object, while {{0, 2}}
    // makes an array within an array.
    const Case cases[] = {
        {"mode", 1, "fast"},
        {"count", 3.0, 3},
        {"tint", {1, 0, 0}, {1, 0, 0, 1}},
        {"curve", 2, {{0, 2}}},
        {"target", {{"ref", "#a"}}, {{"ref", "a"}}},
        {"target", {{"ref", "/B"}}, {{"ref", "b"}}},
        {"target", nullptr, nullptr},
    };
    SceneProbe& b = probe("#b");
    engine::FieldContext context(world);
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(engine::FieldAccess::setField(b, c.field, c.given, context, error)) << c.field << ": " << error;
        EXPECT_TRUE(sameJson(*engine::FieldAccess::getField(b, c.field), c.written, c.field)) << c.given.dump();
    }
}

TEST_F(FieldRoundTripTest, ABadValueLeavesTheFieldAsItWasAndSaysWhy) {
    SceneProbe& a = probe("#a");
    engine::FieldContext context(world);
    struct Case {
        const char* field;
        json given;
        std::vector<std::string> said;
    };
    // In the numbers case the first element is good and only the second is bad, so the test also
    // shows that a list is not left half replaced. The fragments cover the place, the expectation
    // and the finding, not the whole message.
    const Case cases[] = {
        {"speed", "fast", {"SceneProbe.speed", "expected a number", "found text \"fast\""}},
        {"numbers", {1, "two"}, {"at /1", "expected a whole number", "found text \"two\""}},
        {"partner", {{"ref", "#coin"}}, {"reference to the wrong kind", "SceneProbe"}},
        {"target", {{"ref", "#nobody"}}, {"dangling reference", "\"#nobody\""}},
        {"record", {{"lable", "x"}}, {"at /lable", "a field of ProbeRecord", "key \"lable\""}},
        {"mode", "medium", {"one of slow, fast"}},
        {"speeed", 1, {"SceneProbe has no field \"speeed\"", "speed"}},
    };
    for (const Case& c : cases) {
        // A name that yields no value, as the misspelt "speeed" may, counts as null both before
        // and after, so that case runs through the same comparison as the others.
        json before = engine::FieldAccess::getField(a, c.field).value_or(json());
        std::string error;
        EXPECT_FALSE(engine::FieldAccess::setField(a, c.field, c.given, context, error)) << c.field;
        for (const std::string& part : c.said) EXPECT_NE(error.find(part), std::string::npos) << error;
        // Compared exactly, without tolerance, since both sides are read from a field that must
        // not have been touched.
        EXPECT_EQ(engine::FieldAccess::getField(a, c.field).value_or(json()), before) << c.field;
    }
}

}  // namespace
