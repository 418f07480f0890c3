// What a scene file makes: its objects and their hierarchy, its templates in no scene, includes found
// relative to the file that names them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SceneFileFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// Loads small scenes and inspects the world they produce: hierarchy, pose and flags, when fields
// are set, how includes are found and what becomes of templates. Most tests write their files,
// start the scene and look objects up by path or "#id". Where the result of load itself matters,
// or the scene is built into a world that already runs, a test calls load directly.
class SceneLoaderTest : public SceneFileFixture {};

TEST_F(SceneLoaderTest, ObjectsComeWithTheirHierarchyPoseAndFlags) {
    write("scenes/city.json", R"({
        "name": "City", "buildIndex": 2,
        "objects": [
            {"name": "Street", "tag": "Road", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
             "scale": [2, 2, 2],
             "children": [{"name": "Lamp", "id": "lamp", "active": false, "position": [0, 0, 1],
                           "components": [{"type": "SceneProbe", "speed": 4}]}]},
            {"id": "kiosk"}
        ]})");
    std::string error;
    // Loaded separately first, because start replaces the build index with 0 and the 2 from the
    // file could not be seen afterwards.
    auto scene = load("scenes/city.json", error);
    ASSERT_TRUE(scene) << error;
    EXPECT_EQ(scene->name, "City");
    EXPECT_EQ(scene->buildIndex, 2);
    start("scenes/city.json");

    engine::GameObject& lamp = object("/Street/Lamp");
    EXPECT_EQ(&lamp, &object("#lamp"));
    EXPECT_EQ(lamp.transform().parent(), &object("/Street").transform());
    EXPECT_EQ(object("/Street").tag(), "Road");
    EXPECT_EQ(object("/Street").layer(), 3);
    // The lamp's local (0, 0, 1) is doubled by the street's scale to (0, 0, 2), turned by 90
    // degrees about y to (2, 0, 0) and moved by (1, 2, 3), which gives (3, 2, 3).
    EXPECT_NEAR(glm::distance(lamp.transform().position(), engine::Vec3(3, 2, 3)), 0, 1e-4);
    // The flag belongs to the lamp alone; its parent stays active.
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_TRUE(object("/Street").activeInHierarchy());
    EXPECT_EQ(object("#kiosk").name(), "kiosk");  // an object without a name is called by its id
}

// Callbacks only ever see objects whose fields are all set, whatever way the scene is built.
TEST_F(SceneLoaderTest, AwakeSeesTheFieldsOfTheFile) {
    write("a.json", R"({"objects": [{"name": "A", "components": [{"type": "SceneProbe", "speed": 7}]}]})");
    start("a.json");
    // The probe recorded its speed when it awoke. Had the fields been set after that, the 7 from
    // the file would be missing here.
    EXPECT_EQ(probe("/A").speedAtAwake, 7);

    std::string error;
    auto scene = load("a.json", error);
    ASSERT_TRUE(scene) << error;
    scene->build(world);  // straight into the running scene, not through a scene load
    auto probes = world.findObjectsOfType<SceneProbe>();
    // One probe comes from start and one from the direct build; the second is the one whose
    // awakening is in question.
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[1]->speedAtAwake, 7);
}

TEST_F(SceneLoaderTest, IncludesResolveRelativeToTheFileThatNamesThem) {
    // From scenes/, "../templates/coin.json" leads to templates/coin.json, and from there
    // "parts/sparkle.json" leads to templates/parts/sparkle.json. Taken relative to the data
    // folder or to the first file, the second include would find nothing.
    write("scenes/level.json", R"({"include": ["../templates/coin.json"],
        "objects": [{"name": "Spawner", "components": [{"type": "SceneProbe", "target": {"ref": "coin"},
                                                        "points": [{"ref": "sparkle"}]}]}]})");
    write("templates/coin.json", R"({"include": ["parts/sparkle.json"],
        "templates": [{"name": "Coin", "id": "coin", "components": [{"type": "SceneProbe", "target": {"ref": "sparkle"}}]}]})");
    write("templates/parts/sparkle.json", R"({"templates": [{"name": "Sparkle", "id": "sparkle"}]})");
    start("scenes/level.json");
    SceneProbe& spawner = probe("/Spawner");
    ASSERT_TRUE(spawner.target);
    EXPECT_EQ(spawner.target->name(), "Coin");
    EXPECT_FALSE(spawner.target->inWorld());
    // The spawner's file includes only the coin, which in turn includes the sparkle, so ids are
    // known across the whole chain and not just to the file that includes them directly.
    EXPECT_EQ(spawner.points.at(0).get(), &object("#sparkle"));
    EXPECT_EQ(spawner.target->getComponent<SceneProbe>()->target.get(), &object("#sparkle"));
}

// A scene split over files: the objects of included files join the scene after its own, and refer across files.
TEST_F(SceneLoaderTest, ObjectsOfIncludedFilesJoinTheScene) {
    write("scenes/city.json", R"({"include": ["../city/streets.json"],
        "objects": [{"name": "Player", "id": "player", "components": [{"type": "SceneProbe", "target": {"ref": "lamp"}}]}]})");
    write("city/streets.json", R"({"objects": [{"name": "Street", "children": [
        {"name": "Lamp", "id": "lamp", "components": [{"type": "SceneProbe", "target": {"ref": "player"}}]}]}]})");
    start("scenes/city.json");
    // Player and lamp refer to each other from different files. Whichever file is read first names
    // an id that is not known yet, so references can be resolved only once both files have been
    // read.
    EXPECT_EQ(probe("/Player").target.get(), &object("/Street/Lamp"));
    EXPECT_EQ(probe("/Street/Lamp").target.get(), &object("/Player"));
    EXPECT_TRUE(object("/Street").inWorld());
}

TEST_F(SceneLoaderTest, CopiesOfATemplateReferToTheirOwnParts) {
    // The template refers to its own child as an object and as a component, to its own root, and
    // to a garage outside it. In a copy the first three must lead to the copied parts.
    write("a.json", R"({"templates": [{"name": "Car", "id": "car", "components": [
            {"type": "SceneProbe", "target": {"ref": "wheel"}, "partner": {"ref": "wheel"}, "points": [{"ref": "car"}, {"ref": "garage"}]}],
        "children": [{"name": "Wheel", "id": "wheel", "components": [{"type": "SceneProbe"}]}]}],
        "objects": [{"name": "Garage", "id": "garage"}]})");
    start("a.json");
    engine::GameObject& car = object("#car");
    engine::GameObject& copy = world.instantiate(car, engine::Vec3(5, 0, 0), engine::kQuatIdentity);
    engine::GameObject* copiedWheel = &copy.transform().child(0).gameObject();
    SceneProbe& copied = *copy.getComponent<SceneProbe>();
    EXPECT_TRUE(copy.inWorld());
    EXPECT_EQ(copied.target.get(), copiedWheel);
    // A reference to a component is redirected as well, to the probe on the copied wheel.
    EXPECT_EQ(copied.partner.get(), copiedWheel->getComponent<SceneProbe>());
    EXPECT_EQ(copied.points.at(0).get(), &copy);
    EXPECT_EQ(copied.points.at(1).get(), &object("/Garage"));  // outside the template: kept
}

TEST_F(SceneLoaderTest, ATemplateGoesWithTheSceneThatBroughtIt) {
    write("a.json", R"({"templates": [{"name": "Coin", "id": "coin"}], "objects": [{"name": "A"}]})");
    start("a.json");
    // A handle becomes empty when its object is destroyed, so it can be asked safely after the
    // reload, which a plain reference could not.
    engine::Handle<engine::GameObject> first = &object("#coin");
    world.reloadActiveScene();
    world.step(0.02f);
    world.step(0.02f);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(object("#coin").name() == "Coin");
    std::size_t templates = 0;
    // Counts the living objects outside the world. Exactly one means that the old coin is gone and
    // the reload made one new coin, not several.
    for (auto& o : world.objects()) templates += !o->inWorld() && !o->destroyed();
    EXPECT_EQ(templates, 1u);
}

// The example of docs/scene-format.md: a scene and the template file it includes.
TEST_F(SceneLoaderTest, TheDocumentedExampleLoads) {
    std::ifstream in(std::string(CITYGAME_TEST_DIR) + "/../docs/scene-format.md");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> blocks;
    std::string doc = text.str();
    // Collects the first two JSON blocks and ignores later ones. Their order in the document
    // matters: the scene comes first, then the template file.
    for (std::size_t at = doc.find("```json\n"); at != std::string::npos && blocks.size() < 2;
         at = doc.find("```json\n", at + 1)) {
        // Skips the opening fence, whose "```json" and line break are 8 characters; the block then
        // runs up to the next fence.
        std::size_t begin = at + 8;
        blocks.push_back(doc.substr(begin, doc.find("```", begin) - begin));
    }
    // Also catches a document that could not be opened, since empty text yields no blocks, and
    // guards the two index accesses below.
    ASSERT_EQ(blocks.size(), 2u);
    // The folders and names have to suit the include written in the example, which is resolved
    // relative to the scene's own file.
    write("scenes/harbour.json", blocks[0]);
    write("templates/coin.json", blocks[1]);
    start("scenes/harbour.json");
    EXPECT_TRUE(object("#coin").name() == "Coin");
    // Made active first, so the click is made on an active button. Its effect shows in the text of
    // another object, found by its id.
    object("/HUD/Pause").setActive(true);
    object("/HUD/Pause").getComponent<engine::Button>()->click();
    EXPECT_EQ(object("#pauseMenu").getComponent<engine::Text>()->text, "Paused");
}

}  // namespace
