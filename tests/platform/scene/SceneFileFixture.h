/*
 * Gives scene-file tests a temporary data folder, an empty world and a tolerant JSON comparison. A
 * test first writes its files, then either calls load to get the parsed scene or its error, or
 * calls start to bring the scene into the world as well. Only after start do object and probe have
 * anything to find.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../TempDirectory.h"
#include "SceneTestTypes.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneObjectIndex.h"

using nlohmann::json;

// Equal as JSON, numbers within float precision.
inline ::testing::AssertionResult sameJson(const json& found, const json& expected, const std::string& where = "") {
    // Builds the failure on demand, so the two values are turned into text only when they differ.
    auto differ = [&] {
        return ::testing::AssertionFailure()
               << "at " << where << ": found " << found.dump() << ", expected " << expected.dump();
    };
    // Numbers come before the type check because the library treats 3 and 3.0 as different types.
    // The tolerance is 1e-4 up to 1 and grows in proportion above it: an expected 900 allows 0.09.
    if (found.is_number() && expected.is_number()) {
        double a = found.get<double>(), b = expected.get<double>();
        return std::abs(a - b) <= 1e-4 * std::max(1.0, std::abs(b)) ? ::testing::AssertionSuccess() : differ();
    }
    if (found.type() != expected.type() || found.size() != expected.size()) return differ();
    if (found.is_array()) {
        for (std::size_t i = 0; i < found.size(); ++i)
            if (auto same = sameJson(found[i], expected[i], where + "/" + std::to_string(i)); !same) return same;
        return ::testing::AssertionSuccess();
    }
    if (found.is_object()) {
        // The sizes are already equal, so finding each expected key also rules out extra ones.
        for (auto& [key, value] : expected.items()) {
            if (!found.contains(key)) return differ();
            if (auto same = sameJson(found[key], value, where + "/" + key); !same) return same;
        }
        return ::testing::AssertionSuccess();
    }
    return found == expected ? ::testing::AssertionSuccess() : differ();
}

// A data folder of scene files written by the test, and a world to build them into.
class SceneFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test, so it has to bear repeated calls. The static field below outlives
        // a test and would otherwise carry its value into the next.
        describeSceneTestTypes();
        SceneProbe::shared = 0;
    }

    std::filesystem::path write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = data.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // caller loads it.
        std::ofstream(file) << text;
        return file;
    }

    std::optional<engine::SceneInfo> load(const std::string& relative, std::string& error) {
        return engine::SceneLoader(data.path()).load(data.path() / relative, error);
    }

    // Loads the file as scene 0 and makes it the active scene.
    void start(const std::string& relative) {
        std::string error;
        auto scene = load(relative, error);
        ASSERT_TRUE(scene) << error;
        // Replaces whatever index the file gives, so a scene with index 2 also starts as scene 0.
        scene->buildIndex = 0;
        world.registerScene(*scene);
        ASSERT_TRUE(world.loadSceneNow(0));
    }

    engine::GameObject& object(const std::string& reference) {
        engine::GameObject* found = engine::SceneObjectIndex::lookup(world, reference);
        // Thrown because a reference cannot be null; the test framework reports the exception as a
        // failure of the running test.
        if (!found) throw std::runtime_error("no object " + reference);
        return *found;
    }
    // The object must have a probe, as the result is dereferenced unchecked.
    SceneProbe& probe(const std::string& reference) { return *object(reference).getComponent<SceneProbe>(); }

    engine::testing::TempDirectory data;
    engine::World world;
};
