/*
 * Joins the game to the engine: component types are registered module by module and then described
 * in one go, and the scene files are loaded into a world.
 */
#include "app/GameRegistration.h"

#include <cstdlib>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/scene/EngineComponents.h"
#include "platform/scene/SceneLoader.h"

void registerGameComponents() {
    engine::registerEngineComponents();
    registerAdsModule();
    registerAmbientModule();
    registerEconomyModule();
    registerHelicopterModule();
    registerHubModule();
    registerMenusModule();
    registerMissionsModule();
    registerObjectivesModule();
    registerVehiclesModule();
    engine::Registration::describeAll();
}

void resetGameStatics() { engine::Registration::resetForRelaunch(); }

bool registerGameScenes(engine::World& world, const std::filesystem::path& dataDir, std::string& error) {
    // A file's position here is the build index it must declare, so menu.json has to say 1. A new
    // scene needs an entry and a higher loop bound.
    static const char* const files[] = {"start.json", "menu.json", "play.json"};
    engine::SceneLoader loader(dataDir);
    for (int index = 0; index < 3; ++index) {
        auto scene = loader.load(dataDir / "scenes" / files[index], error);
        // The loader has filled error. Scenes registered in earlier rounds stay in the world.
        if (!scene) return false;
        if (scene->buildIndex != index) {
            error = (dataDir / "scenes" / files[index]).string() + ": expected build index " + std::to_string(index) +
                    ", found " + std::to_string(scene->buildIndex);
            return false;
        }
        world.registerScene(std::move(*scene));
    }
    return true;
}

std::filesystem::path gameDataDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("CITYGAME_DATA"); dir && *dir) return dir;
    return CITYGAME_SOURCE_DATA;
}
