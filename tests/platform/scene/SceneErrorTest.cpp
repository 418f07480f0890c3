// Every kind of bad scene file fails with one message naming the file, the place, what was expected
// and what was found, and nothing is made or changed.
#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>

#include "SceneFileFixture.h"
#include "platform/scene/SceneFileSet.h"

namespace {

// Feeds faulty scene files to the loader and checks that it refuses them with a message and leaves
// everything unchanged. Most faults are rows of a table: the files of a row are written to the
// data folder, "a.json" is loaded, and the message is searched for the row's fragments. Separate
// tests cover what a row cannot express, such as text that is no JSON, very long include chains
// and paths that are not regular files. A failure shows as an empty result with the message in a
// string.
struct BadFile {
    // Names the row in the test output when one of its checks fails.
    const char* what;
    std::map<std::string, std::string> files;  // the first one, "a.json", is loaded
    // Fragments that must each occur somewhere in the message; their order is not checked.
    std::vector<std::string> said;
};

const std::string kObjectA = R"({"name": "A", "id": "a", "components": [{"type": "SceneProbe"}]})";

const BadFile kBadFiles[] = {
    {"malformed JSON",
     {{"a.json", "{\n  \"name\": \"S\",\n  \"objects\" []\n}"}},
     {"a.json:3:13: malformed JSON", "unexpected '['; expected ':'"}},
    {"number too large",
     {{"a.json", "{\"objects\": [{\"name\": \"A\",\n  \"position\": [1, 2e999, 3]}]}"}},
     {"a.json:2:19: malformed JSON", "2e999"}},
    {"unknown component type",
     {{"a.json", R"({"objects": [{"name": "Car", "components": [{"type": "Rigidbdy"}]}]})"}},
     {"a.json", "object \"/Car\"", "at /objects/0/components/0/type", "unknown component type", "found \"Rigidbdy\""}},
    {"unknown field",
     {{"a.json", R"({"objects": [{"name": "Car", "components": [{"type": "SceneProbe", "sped": 1}]}]})"}},
     {"object \"/Car\" at /objects/0/components/0/sped", "unknown field", "expected a field of SceneProbe", "speed",
      "found key \"sped\""}},
    {"wrong value type",
     {{"a.json", R"({"objects": [{"name": "Car", "children": [{"name": "Wheel", "components": [
         {"type": "SceneProbe", "speed": "fast"}]}]}]})"}},
     {"a.json: object \"/Car/Wheel\" at /objects/0/children/0/components/0/speed: SceneProbe.speed: "
      "expected a number, found text \"fast\""}},
    {"wrong value inside a list of records",
     {{"a.json", R"({"objects": [{"name": "Car", "components": [
         {"type": "SceneProbe", "records": [{"count": 1}, {"count": [2]}]}]}]})"}},
     {"at /objects/0/components/0/records/1/count", "SceneProbe.records", "expected a whole number",
      "found an array [2]"}},
    {"wrong object value",
     {{"a.json", R"({"objects": [{"name": "Car", "position": [1, 2]}]})"}},
     {"object \"/Car\" at /objects/0/position", "expected [x, y, z]", "found an array [1, 2]"}},
    {"unknown object key",
     {{"a.json", R"({"objects": [{"name": "Car", "postion": [1, 2, 3]}]})"}},
     {"at /objects/0/postion", "unknown key", "position", "found key \"postion\""}},
    {"unknown top-level key",
     {{"a.json", R"({"name": "S", "object": []})"}},
     {"a.json: at /object", "one of name, buildIndex, include, objects, templates", "found key \"object\""}},
    {"dangling id",
     {{"a.json",
       R"({"objects": [{"name": "Car", "components": [{"type": "SceneProbe", "target": {"ref": "cam"}}]}]})"}},
     {"at /objects/0/components/0/target", "SceneProbe.target", "dangling reference", "found \"cam\""}},
    {"duplicate id",
     {{"a.json", R"({"objects": [{"name": "Car", "id": "car"}, {"name": "Van", "id": "car"}]})"}},
     {"object \"/Van\" at /objects/1/id", "duplicate id", "found \"car\"", "\"/Car\"", "at /objects/0/id"}},
    {"duplicate id across an include",
     {{"a.json", R"({"include": ["b.json"], "objects": [{"name": "Car", "id": "car"}]})"},
      {"b.json", R"({"templates": [{"name": "Coin", "id": "car"}]})"}},
     {"b.json: object \"/Coin\" at /templates/0/id", "duplicate id", "a.json at /objects/0/id"}},
    {"reference to the wrong kind",
     {{"a.json", R"({"objects": [{"name": "Car", "id": "car", "components": [{"type": "SceneMarker"}]},
         {"name": "Van", "components": [{"type": "SceneProbe", "partner": {"ref": "car"}}]}]})"}},
     {"object \"/Van\" at /objects/1/components/0/partner", "reference to the wrong kind",
      "expected an object with a SceneProbe", "found \"car\" (an object with SceneMarker)"}},
    {"reference that is no reference",
     {{"a.json", R"({"objects": [{"name": "Car", "components": [{"type": "SceneProbe", "target": "car"}]}]})"}},
     {"SceneProbe.target", "expected a reference {\"ref\": \"<id>\"}", "found text \"car\""}},
    {"enumeration name",
     {{"a.json", R"({"objects": [{"name": "Car", "components": [{"type": "SceneProbe", "mode": "medium"}]}]})"}},
     {"SceneProbe.mode", "expected one of slow, fast (or its number)", "found text \"medium\""}},
    {"binding to an operation the type does not have",
     {{"a.json", R"({"objects": [{"name": "Counter", "id": "c", "components": [{"type": "SceneProbe"}]},
         {"name": "Play", "components": [{"type": "Button", "onClick": [{"target": {"ref": "c"}, "call": "SceneProbe.Pong"}]}]}]})"}},
     {"object \"/Play\" at /objects/1/components/0/onClick/0/call", "Button.onClick",
      "expected an operation of SceneProbe (Ping, Hello)", "found \"Pong\""}},
    {"binding with the wrong arguments",
     {{"a.json", R"({"objects": [{"name": "Counter", "id": "c", "components": [{"type": "SceneProbe"}]},
         {"name": "Play", "components": [{"type": "Button", "onClick": [{"target": {"ref": "c"}, "call": "SceneProbe.Ping", "args": ["twice"]}]}]}]})"}},
     {"at /objects/1/components/0/onClick/0/args", "SceneProbe.Ping: argument 1", "\"twice\""}},
    {"binding to an object without the component",
     {{"a.json", R"({"objects": [{"name": "Counter", "id": "c"},
         {"name": "Play", "components": [{"type": "Button", "onClick": [{"target": {"ref": "c"}, "call": "SceneProbe.Hello"}]}]}]})"}},
     {"at /objects/1/components/0/onClick/0/call", "reference to the wrong kind", "an object with a SceneProbe",
      "found \"c\" (an object with no components)"}},
    {"binding that shows an object without saying true or false",
     {{"a.json", R"({"objects": [{"name": "Panel", "id": "p"},
         {"name": "Open", "components": [{"type": "Button", "onClick": [{"target": {"ref": "p"}, "call": "GameObject.SetActive", "args": ["yes"]}]}]}]})"}},
     {"at /objects/1/components/0/onClick/0/args", "expected one argument, true or false, for GameObject.SetActive",
      "[\"yes\"]"}},
    {"binding to an operation objects do not have",
     {{"a.json", R"({"objects": [{"name": "Panel", "id": "p"},
         {"name": "Open", "components": [{"type": "Button", "onClick": [{"target": {"ref": "p"}, "call": "GameObject.Destroy"}]}]}]})"}},
     {"at /objects/1/components/0/onClick/0/call", "expected an operation of GameObject (SetActive)",
      "found \"Destroy\""}},
    {"animator controller with faults",
     {{"a.json", R"({"objects": [{"name": "Door", "components": [{"type": "Animator", "controller": {
         "states": [{"name": "Closed"}], "transitions": [{"from": "Closed", "to": "Open"}]}}]}]})"}},
     {"at /objects/0/components/0/controller", "Animator.controller", "leads to unknown state \"Open\""}},
    {"include cycle",
     {{"a.json", R"({"include": ["parts/b.json"]})"},
      {"parts/b.json", R"({"include": ["c.json"]})"},
      {"parts/c.json", R"({"include": ["../a.json"]})"}},
     {"parts/c.json: at /include/0: include cycle: ", "a.json -> ", "/parts/b.json -> ", "/parts/c.json -> "}},
    {"include outside the data folder",
     {{"a.json", R"({"include": ["../../outside.json"]})"}},
     {"a.json: at /include/0", "include outside the data folder", "found \"../../outside.json\""}},
    {"missing include",
     {{"a.json", R"({"include": ["gone.json"]})"}},
     {"a.json: at /include/0: expected a readable file, found no file ", "gone.json"}},
    {"an enumeration number that names no value",
     {{"a.json", R"({"objects": [{"name": "Car", "components": [{"type": "SceneProbe", "mode": 7}]}]})"}},
     {"SceneProbe.mode", "expected one of slow, fast (or its number), found the number 7"}},
    {"a capsule along no axis",
     {{"a.json", R"({"objects": [{"name": "Car", "components": [{"type": "CapsuleCollider", "direction": 7}]}]})"}},
     {"CapsuleCollider.direction", "expected a whole number from 0 to 2, found the number 7"}},
    {"a colour beyond 1",
     {{"a.json", R"({"objects": [{"name": "Car", "components": [{"type": "SceneProbe", "tint": [1, 2, 0, 1]}]}]})"}},
     {"at /objects/0/components/0/tint/1", "expected a number from 0 to 1, found the number 2"}},
    {"a number too large for a float",
     {{"a.json", R"({"objects": [{"name": "Car", "position": [1e39, 0, 0]}]})"}},
     {"at /objects/0/position/0", "expected a number from -3.4e38 to 3.4e38 (it must fit a float), found the number"}},
    {"a key written twice",
     {{"a.json", R"({"objects": [{"name": "Car", "name": "Van"}]})"}},
     {"a.json: malformed JSON: expected each key once in an object, found \"name\" twice"}},
    {"a long unknown key",
     {{"a.json", "{\"objects\": [{\"" + std::string(100000, 'k') + "\": 1}]}"}},
     {"found key \"kkkkkkkkkk", "...\""}},
    {"a build index in an included file",
     {{"a.json", R"({"include": ["b.json"]})"}, {"b.json", R"({"buildIndex": 3, "objects": []})"}},
     {"b.json: at /buildIndex", "an included file has no name or build index"}},
};

class SceneErrorTest : public SceneFileFixture {};

// Takes the rows one after another in a single test, so the data folder has to be emptied in
// between. The checks are not fatal: a bad row reports all its missing fragments and the later
// rows still run.
TEST_F(SceneErrorTest, EachBadFileSaysWhereAndWhat) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.what);
        // Names may contain folders, as "parts/b.json" does; write creates them. All files of a
        // row must exist before the load, since the includes are followed during it.
        for (auto& [name, text] : bad.files) write(name, text);
        // A fresh string for each row, so that the message of an earlier row cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(load("a.json", error));
        for (const std::string& part : bad.said) EXPECT_NE(error.find(part), std::string::npos) << error;
        // The message must stay on one line even when the faulty text itself spans several, as in
        // the malformed first row.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Without this a file from one row could be found by the include of a later one. The call
        // removes the folder itself as well, so it is created again for the next row.
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
    }
}

// A load that fails, or only checks, neither makes objects nor writes the static fields the file sets.
TEST_F(SceneErrorTest, CheckingChangesNothing) {
    // The value 5 differs from the 0 that the fixture sets before the test, so a static field
    // written too early would show.
    write("good.json", R"({"objects": [{"name": "Car", "components": [{"type": "SceneProbe", "shared": 5}]}]})");
    // The first object is sound and sets the static field; the fault comes only in the second. A
    // loader that applied values while still reading would have written 5 before it failed.
    write("bad.json", R"({"objects": [{"name": "Car", "components": [{"type": "SceneProbe", "shared": 5}]},
                                     {"name": "Van", "components": [{"type": "SceneProbe", "speed": "x"}]}]})");
    std::string error;
    // A file without faults must pass the check and still leave the static field alone, which the
    // comparison with 0 below covers for both files.
    EXPECT_TRUE(engine::SceneLoader(data.path()).check(data.path() / "good.json", error)) << error;
    EXPECT_FALSE(load("bad.json", error));
    EXPECT_EQ(SceneProbe::shared, 0);
    // Neither call was given this world, and no scene was started in it, so it must hold no
    // objects at all.
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(SceneErrorTest, TextThatIsNotJsonNeverCrashes) {
    // The texts fail at different stages: nothing at all, an array cut short, children that are a
    // number, bytes that are not UTF-8, arrays where an object belongs, and finally valid JSON
    // whose top level is null or a string instead of an object.
    const char* texts[] = {"",
                           "[",
                           "{\"objects\": [{\"children\": [{\"children\": 3}]}]}",
                           "\xff\xfe",
                           "{\"objects\": [[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]}",
                           "null",
                           "\"scene\""};
    for (const char* text : texts) {
        std::string error;
        // No file x.json is written. The text comes from the string, and the path gives the
        // messages a file to name, which the next check looks for.
        EXPECT_FALSE(engine::SceneLoader(data.path()).loadFromString(text, data.path() / "x.json", error)) << text;
        EXPECT_NE(error.find("x.json"), std::string::npos) << error;
    }
    // The brackets are balanced, so this is well-formed JSON, 402 levels deep: the outer object,
    // the objects array and 400 arrays within it.
    std::string deep = R"({"objects": [)" + std::string(400, '[') + std::string(400, ']') + "]}";
    std::string error;
    EXPECT_FALSE(engine::SceneLoader(data.path()).loadFromString(deep, data.path() / "x.json", error));
    // An array in place of an object would be a fault too, yet the message must be about the
    // nesting, so the depth has to be noticed before the shape of the contents.
    EXPECT_NE(error.find("levels of nesting"), std::string::npos) << error;
}

}  // namespace

// Tries a chain of exactly the permitted length first and then one far beyond it. The fixture
// class can still be used here, although its unnamed namespace is closed, because its names stay
// visible for the rest of the same source file.
TEST_F(SceneErrorTest, ALongIncludeChainIsRefusedPastItsLimitWithoutDeepCalls) {
    // Writes f0.json up to f(files - 1).json, each including the next. With 2 files, f0 includes
    // f1 and f1 has an empty list, which ends the chain. Files from an earlier call are
    // overwritten.
    const auto chain = [&](int files) {
        for (int i = 0; i < files; ++i) {
            std::string include = i + 1 < files ? "\"f" + std::to_string(i + 1) + ".json\"" : "";
            // Only f0 carries a name. An included file with one would be refused for that reason,
            // and the test would no longer be about the length of the chain.
            write("f" + std::to_string(i) + ".json",
                  i == 0 ? R"({"name": "chain", "include": [)" + include + "]}" : R"({"include": [)" + include + "]}");
        }
    };
    std::string error;
    // At the limit of 64 the chain runs from f0 to f63 and must still load, so the first file
    // counts towards the depth.
    chain(engine::SceneFileSet::kMaxIncludeDepth);
    EXPECT_TRUE(load("f0.json", error)) << error;
    // Now f63, which ended the previous chain, includes f64. That would be the 65th file, and so
    // the message below places the fault at the first include of f63 and not somewhere further
    // down the chain.
    chain(5000);
    EXPECT_FALSE(load("f0.json", error));
    EXPECT_NE(error.find("f63.json: at /include/0: expected includes at most 64 files deep, found a longer chain"),
              std::string::npos)
        << error;
}

// What a path leads to has to be found out before reading: opening a FIFO can wait for a writer
// that never comes, and /dev/zero delivers bytes without end, so a loader that simply read would
// hang here.
TEST_F(SceneErrorTest, OnlyRegularFilesAreRead) {
    const auto fifo = data.path() / "fifo.json";
    // Fatal, since without the FIFO the first case would meet a missing file and fail for a
    // different reason.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The folder carries a .json ending, so its name gives no hint that it is not a file.
    std::filesystem::create_directories(data.path() / "folder.json");
    const std::pair<std::filesystem::path, const char*> cases[] = {{fifo, "found a FIFO"},
                                                                   {data.path() / "folder.json", "found a directory"},
                                                                   {"/dev/zero", "found a character device"}};
    for (const auto& [file, found] : cases) {
        std::string error;
        EXPECT_FALSE(engine::SceneLoader(data.path()).load(file, error));
        // The whole message is compared here, not fragments: the path exactly as it was passed in,
        // the expectation, and the kind of thing that was found.
        EXPECT_EQ(error, file.string() + ": expected a readable file, " + found);
    }
}
