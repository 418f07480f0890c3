#pragma once
#include <filesystem>
#include <string>

namespace engine {
class World;
}

// Everything the game adds to the engine: its component types, its statics and its scenes.

// Registers the engine's component types and statics and those of every game folder, module by module,
// and runs their descriptions. A new folder adds its register...Module() here and in the .cpp.
void registerGameComponents();
// Each game folder's registration, in src/<folder>/<Folder>Module.cpp.
void registerAdsModule();
void registerAmbientModule();
void registerEconomyModule();
void registerHelicopterModule();
void registerHubModule();
void registerMenusModule();
void registerMissionsModule();
void registerObjectivesModule();
void registerVehiclesModule();
// What a relaunch of the game resets: every static but the state of the run (engine::Registration).
void resetGameStatics();
// Registers the game's scenes from the scene files in dataDir/scenes: start.json (0), menu.json (1),
// play.json (2). False, with one message naming the file and the problem, when one cannot be read.
bool registerGameScenes(engine::World& world, const std::filesystem::path& dataDir, std::string& error);
// The game's data folder: $CITYGAME_DATA when set, otherwise the data folder of the source tree.
std::filesystem::path gameDataDirectory();
