#include "ads/FreeCoinsReward.h"

#include <string>

#include "hub/GameKit.h"
#include "menus/uiMANAGER.h"

std::int32_t FreeCoinsReward::pay() {
    const std::int32_t score = GameKit::payIntoStoredCoins(coinsPerVideo);
    if (uiMANAGER* menu = uiMANAGER::instance.get()) {
        if (engine::GameObject* panel = menu->CollectFreeCoins.get()) panel->setActive(true);
        if (engine::Text* label = menu->Scoretext.get()) label->setText(std::to_string(score));
    }
    return score;
}
