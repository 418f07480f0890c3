/*
 * Shows a score for flying through a ring and takes the ring away afterwards. start reads the
 * stored balance once, an entry by an object tagged "Player" adds to the ring's private score and
 * shows it, and the exit starts a delayed hide. Since each ring keeps its own score, passes
 * through one do not show up in another.
 */
#include "objectives/Ring.h"

#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "hub/SettingsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"

void Ring::start() { score = engine::Settings::getInt(SettingsKeys::money, 0); }

void Ring::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    GameKit::playSound(SoundType::events);
    // With a balance of 200 at the start, the first pass shows 250 and a second one 300.
    score = GameKit::addCoins(score, pointsPerPass);
    GameKit::showScore(score);
    if (GameControl* hub = GameControl::manager.get()) engine::setShown(hub->RingsText, true);
}

void Ring::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // The delay keeps the label on screen for a second after the exit. The hub is looked up when
    // the delay is over, as it may have gone by then.
    invoke(
        "HideRing",
        [this] {
            if (GameControl* hub = GameControl::manager.get())
                if (engine::GameObject* label = hub->RingsText.get()) label->setActive(false);
            gameObject().setActive(false);
        },
        hideDelaySeconds);
}

DESCRIBE_COMPONENT(Ring) { engine::describe<Ring>("Ring"); }
