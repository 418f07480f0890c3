/*
 * Starts a routine at each enable that lowers the image's alpha to 0 and then deactivates the
 * object, so that showing it again starts a new fade.
 */
#include "hub/FadeOut.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/core/Time.h"
#include "platform/scene/Describe.h"
#include "platform/ui/Image.h"

void FadeOut::onEnable() { startRoutine(Fade()); }

engine::Routine FadeOut::Fade() {
    engine::Image* cover = gameObject().getComponent<engine::Image>();
    float left = seconds;
    while (left > 0) {
        // With 0.75 of 1.5 seconds left the alpha is 0.5.
        if (cover) cover->color.w = std::clamp(left / std::max(seconds, 1e-3f), 0.f, 1.f);
        co_await engine::NextFrame();
        left -= engine::Time::deltaTime();
    }
    if (cover) cover->color.w = 0;
    gameObject().setActive(false);
}

DESCRIBE_COMPONENT(FadeOut) { engine::describe<FadeOut>("FadeOut").FIELD(FadeOut, seconds); }
