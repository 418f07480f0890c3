/*
 * Flashes two lights in turn through a routine that ends by starting itself again. After the delay
 * set in start, CallRoutine begins the first round, and the rounds then follow one another without
 * a further call.
 */
#include "vehicles/PoliceSiren.h"

#include "platform/core/Registration.h"
#include "platform/scene/Describe.h"

namespace {
constexpr float firstFlashDelaySeconds = 1;
constexpr float flashSeconds = 0.3f;
}  // namespace

void PoliceSiren::start() {
    invoke(
        "CallRoutine", [this] { CallRoutine(); }, firstFlashDelaySeconds);
}

void PoliceSiren::CallRoutine() { startRoutine(ToggleLights()); }

void PoliceSiren::Lights(bool flag) {
    if (engine::GameObject* blue = blueLight.get()) blue->setActive(flag);
    if (engine::GameObject* red = redLight.get()) red->setActive(!flag);
}

// One round takes 0.6 seconds. Begun at second 1, it shows blue at 1.3 and red at 1.6; the opening
// wait of the next round keeps red on until 1.9.
engine::Routine PoliceSiren::ToggleLights() {
    co_await engine::WaitForSeconds(flashSeconds);
    Lights(true);
    co_await engine::WaitForSeconds(flashSeconds);
    Lights(false);
    startRoutine(ToggleLights());
}

DESCRIBE_COMPONENT(PoliceSiren) {
    engine::describe<PoliceSiren>("PoliceSiren")
        .FIELD(PoliceSiren, blueLight)
        .FIELD(PoliceSiren, redLight)
        .OP(PoliceSiren, CallRoutine)
        .OP(PoliceSiren, Lights);
}
