// The engine's own components read from scene files and write back the same values.
#include <gtest/gtest.h>

#include "SceneFileFixture.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/FieldAccess.h"

namespace {

// Runs a table of component entries through a real scene load and compares what comes back with
// the table. Entry i becomes the sole component of an object named "Object" plus i, so the
// Rigidbody sits on "/Object0", and the checking loop uses the same index to pair component and
// entry. A new entry is covered by being added here, as long as the ids it refers to exist in the
// scene the test builds.
const json kEngineComponents = json::parse(R"([
    {"type": "Rigidbody", "mass": 900, "velocity": [0, 0, 3], "isKinematic": true, "useGravity": false, "drag": 0.1},
    {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 1, 4], "isTrigger": true},
    {"type": "SphereCollider", "radius": 0.3},
    {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "direction": 2},
    {"type": "NavMeshAgent", "speed": 2, "stoppingDistance": 0.5, "isStopped": true},
    {"type": "Animator", "speed": 1.5, "controller": {
        "name": "Door", "defaultState": "Closed",
        "parameters": [{"name": "open", "type": "Trigger", "defaultValue": 0}],
        "states": [{"name": "Closed", "clipLength": 1, "looping": false, "speed": 1},
                   {"name": "Open", "clipLength": 0.5, "looping": true, "speed": 2}],
        "transitions": [{"from": "any", "to": "Open", "exitTime": null, "canTransitionToSelf": false,
                         "conditions": [{"parameter": "open", "mode": "If", "threshold": 0}]},
                        {"from": "Open", "to": "Closed", "exitTime": 0.9, "canTransitionToSelf": false, "conditions": []}]}},
    {"type": "AudioSource", "clip": {"clip": "horn", "length": 1.5}, "volume": 0.5, "loop": true},
    {"type": "Renderer", "material": {"name": "Road", "color": [0.2, 0.2, 0.2, 1], "mainTextureOffset": [0, 0.5],
                                      "mainTextureScale": [1, 1]}},
    {"type": "Camera", "fieldOfView": 50, "farClipPlane": 500},
    {"type": "Text", "text": "Coins: 0", "color": [1, 1, 1, 1], "fontSize": 20},
    {"type": "Image", "sprite": "coin", "color": [1, 0.8, 0, 1], "fillAmount": 0.5},
    {"type": "Button", "interactable": false},
    {"type": "Toggle", "isOn": false, "targetGraphic": {"ref": "widgets"}},
    {"type": "Slider", "minValue": 1, "maxValue": 10, "value": 4},
    {"type": "TextInput", "text": "Ann", "characterLimit": 12},
    {"type": "WidgetRect", "anchor": "TopRight", "offset": [-10, -10], "size": [200, 50]}
])");

class EngineComponentsTest : public SceneFileFixture {};

TEST_F(EngineComponentsTest, EachReadsItsFieldsAndWritesThemBack) {
    json objects = json::array();
    for (std::size_t i = 0; i < kEngineComponents.size(); ++i)
        objects.push_back({{"name", "Object" + std::to_string(i)}, {"components", {kEngineComponents[i]}}});
    // The Toggle entry refers to the id "widgets", so the scene needs an object with that id for
    // the reference to resolve. It is added after the table's objects and therefore does not shift
    // the indices their names are made from.
    objects.push_back({{"name", "Widgets"}, {"id", "widgets"}, {"components", {{{"type", "Image"}}}}});
    write("engine.json", json{{"objects", objects}}.dump());
    start("engine.json");

    for (std::size_t i = 0; i < kEngineComponents.size(); ++i) {
        const json& entry = kEngineComponents[i];
        SCOPED_TRACE(entry["type"].get<std::string>());
        // The file gives the object one component, so the first is the one under test. The type
        // check that follows would show it if another came before it.
        engine::Component& component = *object("/Object" + std::to_string(i)).components().front();
        EXPECT_EQ(component.type().name, entry["type"]);
        for (auto& [field, value] : entry.items()) {
            if (field == "type") continue;
            auto written = engine::FieldAccess::getField(component, field);
            // Must be fatal, because the next line dereferences the optional. The field name tells
            // which key of the entry could not be read.
            ASSERT_TRUE(written) << field;
            // Compared with a tolerance because a value such as 0.1 is not exact in a float and
            // does not come back as the same double.
            EXPECT_TRUE(sameJson(*written, value, field));
        }
    }
    // The loop above only proves that the JSON forms agree. These checks look at the live objects:
    // the controller exists and stands in its default state, and the clip's length of 1.5 reached
    // the audio source.
    auto* animator = world.findObjectOfType<engine::Animator>();
    ASSERT_TRUE(animator && animator->controller);
    EXPECT_EQ(animator->currentStateName(), "Closed");
    EXPECT_FLOAT_EQ(world.findObjectOfType<engine::AudioSource>()->clip.length, 1.5f);
}

}  // namespace
