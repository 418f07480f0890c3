#include "ads/FreeCoinsReward.h"

#include <string>

#include "hub/GameControl.h"
#include "hub/GameKit.h"
#include "hub/Wallet.h"
#include "menus/uiMANAGER.h"

std::int32_t FreeCoinsReward::pay() {
    // A video that ends after the player has gone on into the city pays into the city's balance, which is
    // the one stored from then on; paying the stored balance alone would be overwritten by the next payment.
    if (GameControl::manager) {
        GameKit::earnCoins(coinsPerVideo);
        return Wallet::coins;
    }
    const std::int32_t score = GameKit::payIntoStoredCoins(coinsPerVideo);
    if (uiMANAGER* menu = uiMANAGER::instance.get()) {
        if (engine::GameObject* panel = menu->CollectFreeCoins.get()) panel->setActive(true);
        if (engine::Text* label = menu->Scoretext.get()) label->setText(std::to_string(score));
    }
    return score;
}
