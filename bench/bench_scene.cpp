// Scene files: loading a large generated scene, and copying a template made from a file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneObjectIndex.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The generated files, removed when the run ends.
struct BenchFolder {
    fs::path dir = fs::temp_directory_path() / ("citygame-bench-scene-" + std::to_string(::getpid()));
    BenchFolder() { fs::create_directories(dir); }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

const fs::path& benchFolder() {
    static const BenchFolder folder;
    return folder.dir;
}

// One street block: a root with a box collider and a rigidbody, and `children` lamp posts below it.
json block(int index, int children) {
    json object = {{"id", "block" + std::to_string(index)},
                   {"name", "Block" + std::to_string(index)},
                   {"tag", "Road"},
                   {"position", {index * 4.0, 0, -index * 2.5}},
                   {"rotation", {0, index % 360, 0}},
                   {"components",
                    {{{"type", "BoxCollider"}, {"size", {4, 0.5, 4}}, {"center", {0, -0.25, 0}}},
                     {{"type", "Rigidbody"}, {"mass", 1200}, {"isKinematic", true}, {"useGravity", false}}}}};
    for (int c = 0; c < children; ++c)
        object["children"].push_back(
            {{"name", "Lamp" + std::to_string(c)},
             {"position", {c * 0.5, 3, 0}},
             {"scale", {0.2, 6, 0.2}},
             {"components", {{{"type", "SphereCollider"}, {"radius", 0.3}, {"isTrigger", true}}}}});
    return object;
}

// A file of `objects` objects in blocks of five, plus one template of `templateObjects` objects.
fs::path generatedScene(int objects, int templateObjects) {
    fs::path file =
        benchFolder() / ("scene-" + std::to_string(objects) + "-" + std::to_string(templateObjects) + ".json");
    if (fs::exists(file)) return file;
    json scene = {{"name", "Generated"}, {"buildIndex", 0}, {"objects", json::array()}, {"templates", json::array()}};
    for (int i = 0; i < objects / 5; ++i) scene["objects"].push_back(block(i, 4));
    if (templateObjects > 0) {
        json prefab = block(0, templateObjects - 1);
        prefab["id"] = "prefab";
        scene["templates"].push_back(prefab);
    }
    std::ofstream(file) << scene.dump(1);
    return file;
}

// Parse, check and build 10,000 objects into a world.
void BM_LoadScene10k(benchmark::State& state) {
    fs::path file = generatedScene(10000, 0);
    engine::SceneLoader loader(benchFolder());
    for (auto _ : state) {
        state.PauseTiming();  // making and tearing down the world is not part of the load
        auto world = std::make_unique<engine::World>();
        state.ResumeTiming();
        std::string error;
        auto scene = loader.load(file, error);
        if (!scene) {
            state.SkipWithError(error.c_str());
            break;
        }
        world->registerScene(std::move(*scene));
        world->loadSceneNow(0);
        benchmark::DoNotOptimize(world->objects().size());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = 10000;
}
BENCHMARK(BM_LoadScene10k)->Unit(benchmark::kMillisecond);

// Parse and check only.
void BM_CheckScene10k(benchmark::State& state) {
    fs::path file = generatedScene(10000, 0);
    engine::SceneLoader loader(benchFolder());
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(loader.check(file, error));
    }
}
BENCHMARK(BM_CheckScene10k)->Unit(benchmark::kMillisecond);

// Copying a 200-object template that came from a file.
void BM_InstantiateTemplate200(benchmark::State& state) {
    fs::path file = generatedScene(0, 200);
    engine::SceneLoader loader(benchFolder());
    std::string error;
    auto scene = loader.load(file, error);
    if (!scene) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::World world;
    world.registerScene(std::move(*scene));
    world.loadSceneNow(0);
    engine::GameObject& prefab = *engine::SceneObjectIndex::lookup(world, "#prefab");
    for (auto _ : state) {
        engine::GameObject& copy = world.instantiate(prefab, engine::Vec3(1, 0, 0), engine::kQuatIdentity);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        world.destroyImmediate(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

}  // namespace
