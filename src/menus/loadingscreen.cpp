/*
 * Loads a scene in the background and holds it back until a timed bar is full. Both onEnable and
 * loadscene start the load routine, which leaves its handle in pendingLoad_; update fills the bar
 * and then releases that load. The bar measures elapsed time, not loading progress.
 */
#include "menus/loadingscreen.h"

#include "hub/GameKit.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/scene/Describe.h"

namespace {
// Scene build indices; uiMANAGER.cpp has its own playScene, so the two must change together.
constexpr int startScene = 0;
constexpr int menuScene = 1;
constexpr int playScene = 2;
constexpr float full = 100;
}  // namespace

void loadingscreen::onEnable() {
    is_complte = false;
    startRoutine(load(world().activeSceneIndex() == startScene ? menuScene : playScene));
    if (bar) bar->setActive(true);
}

void loadingscreen::start() {
    GameKit::setTimeScale(GameKit::normalTime);
    if (!engine::Analytics::initialized()) engine::Analytics::initialize();
}

void loadingscreen::loadscene(int l) {
    if (bar) bar->setActive(true);
    startRoutine(load(l));
}

engine::Routine loadingscreen::load(int a) {
    co_await engine::NextFrame();
    pendingLoad_ = world().loadSceneAsync(a);
    // Set straight after the load is requested, with no wait between, so the scene cannot come in
    // before update allows it.
    pendingLoad_->allowSceneActivation = false;
}

void loadingscreen::update() {
    if (is_complte) return;
    if (current_ammount < full) {
        // At the default speed of 50 percent per second, the bar takes 2 seconds to go from 0 to
        // 100.
        current_ammount += speed * engine::Time::deltaTime();
    } else if (pendingLoad_) {
        // A bar that fills before the load has begun waits for it: only a begun load can be let in.
        is_complte = true;
        pendingLoad_->allowSceneActivation = true;
    }
    // The slider gets a fraction: 50 percent becomes 0.5.
    if (loadingbar) loadingbar->setValue(current_ammount / full);
}

DESCRIBE_COMPONENT(loadingscreen) {
    engine::describe<loadingscreen>("loadingscreen")
        .FIELD(loadingscreen, loadingbar)
        .FIELD(loadingscreen, bar)
        .FIELD(loadingscreen, speed)
        .FIELD(loadingscreen, current_ammount)
        .FIELD(loadingscreen, is_complte)
        .OP(loadingscreen, loadscene);
}
