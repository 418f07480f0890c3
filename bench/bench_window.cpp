// Drawing one frame with the software renderer at 1280 x 720: the map, the HUD and the status line, as the
// window does sixty times a second (target: under 4 ms), for the game's play scene and the demo scene.
#include <benchmark/benchmark.h>

#ifdef CITYGAME_HAS_WINDOW
#include <SDL.h>

#include <iostream>
#include <sstream>

#include "app/GameRegistration.h"
#include "app/ScenarioScript.h"
#include "app/Trace.h"
#include "app/window/FrameRenderer.h"
#include "app/window/PlaySession.h"

namespace {

// The session runs half a second before the frames are drawn.
void drawScene(benchmark::State& state, const citygame::ScenarioScript* script, int startScene) {
    std::ostringstream discarded;
    citygame::Trace trace(discarded);
    citygame::PlaySession session(trace);
    citygame::PlaySession::Options options;
    options.startScene = startScene;
    options.script = script;
    if (!session.begin(options)) {
        state.SkipWithError(session.message().c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) session.advance();

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(canvas);
    std::string error;
    auto styles = citygame::DrawStyleTable::load(gameDataDirectory() / "window" / "styles.json", error);
    if (!styles) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        citygame::FrameRenderer frame(renderer, std::move(*styles));
        if (!frame.ready(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        citygame::FrameRenderer::Extras extras;
        for (auto _ : state) {
            frame.draw(session.world(), nullptr, extras);
            benchmark::ClobberMemory();
        }
        state.counters["map items"] = double(frame.worldView().itemCount());
        state.counters["widgets"] = double(frame.widgets().size());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(canvas);
}
void drawPlayScene(benchmark::State& state) { drawScene(state, nullptr, 2); }
BENCHMARK(drawPlayScene)->Unit(benchmark::kMillisecond);

void drawDemoScene(benchmark::State& state) {
    std::string error;
    auto script = citygame::ScenarioScript::parse("load demo.json\nstart 0\n",
                                                  (gameDataDirectory() / "demo" / "bench.scenario").string(), error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    drawScene(state, &*script, 0);
}
BENCHMARK(drawDemoScene)->Unit(benchmark::kMillisecond);

}  // namespace
#else
static void windowNotBuilt(benchmark::State& state) { state.SkipWithError("built without CITYGAME_WINDOW"); }
BENCHMARK(windowNotBuilt);
#endif
