#include "objectives/Ring.h"

#include <string>

#include "economy/SettingsKeys.h"
#include "hub/GameControl.h"
#include "menus/SoundManger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registration.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Describe.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"

void Ring::start() { score = engine::Settings::getInt(SettingsKeys::money, 0); }

void Ring::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (SoundManger* sounds = SoundManger::instance.get()) sounds->play(SoundType::events);
    score += pointsPerPass;
    GameControl* hub = GameControl::manager.get();
    if (!hub) return;
    if (engine::Text* display = hub->Scoretext.get()) display->text = std::to_string(score);
    if (engine::GameObject* label = hub->RingsText.get()) label->setActive(true);
}

void Ring::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    invoke("HideRing", [this] {
        if (GameControl* hub = GameControl::manager.get())
            if (engine::GameObject* label = hub->RingsText.get()) label->setActive(false);
        gameObject().setActive(false);
    }, hideDelaySeconds);
}

DESCRIBE_COMPONENT(Ring) { engine::describe<Ring>("Ring"); }
