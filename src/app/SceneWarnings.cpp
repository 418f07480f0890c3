/*
 * Builds the scene in a throwaway world, asks each barrier found there whether it can break, and
 * clears the engine's static state afterwards.
 */
#include "app/SceneWarnings.h"

#include "app/SceneFiles.h"
#include "objectives/Barries.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"

namespace citygame {

std::vector<std::string> SceneWarnings::of(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::string error;
    auto scene = SceneFiles::load(file, error);
    // A scene that fails to load yields the same empty list as one without findings; the error
    // text is dropped.
    if (!scene) return lines;
    {
        engine::World world;
        scene->build(world);
        for (const auto& object : world.objects())
            for (const Barries* barrier : object->getComponents<Barries>())
                if (!barrier->canBreak())
                    lines.push_back(file.string() + ": warning: object \"" + object->path() +
                                    "\": Barries.damagerate " + std::to_string(barrier->damagerate) +
                                    " does not divide totalHealth " + std::to_string(barrier->totalHealth) +
                                    ": the barrier can never break");
    }
    // Must stay after the inner block: by then the world and its objects are destroyed, so their
    // destructors still ran with the statics in place.
    engine::Registration::resetStatics();
    return lines;
}

}  // namespace citygame
