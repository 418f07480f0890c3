// Feeds arbitrary bytes to the scene loader as a scene file: it must refuse them with a message or give a
// scene that builds. Includes resolve in a temporary data folder holding one template file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "app/GameRegistration.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

namespace {

// The data folder of the run, removed when it ends.
struct DataFolder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("citygame-fuzz-scene-" + std::to_string(::getpid()));
    DataFolder() {
        std::filesystem::create_directories(dir / "templates");
        std::ofstream(dir / "templates" / "coin.json")
            << R"({"templates": [{"id": "coin", "name": "Coin", "components": [{"type": "SphereCollider", "radius": 0.3}]}]})";
        // Whatever the scene makes keeps its saves and settings here, never in the player's folder.
        ::setenv("CITYGAME_SAVE_DIR", dir.c_str(), 1);
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

const std::filesystem::path& dataRoot() {
    static const DataFolder folder;
    return folder.dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return -1;  // keeps each run short
    static const bool registered = (registerGameComponents(), true);
    (void)registered;
    static const engine::SceneLoader loader(dataRoot());
    std::string error;
    auto scene = loader.loadFromString(std::string_view(reinterpret_cast<const char*>(data), size),
                                       dataRoot() / "scenes" / "fuzz.json", error);
    if (!scene) {
        if (error.empty()) std::abort();  // a refusal always says why
    } else {
        engine::World world;
        scene->buildIndex = 0;
        world.registerScene(*scene);
        world.loadSceneNow(0);
    }
    engine::Log::clear();  // the log keeps every line; a long run would fill memory
    return 0;
}
