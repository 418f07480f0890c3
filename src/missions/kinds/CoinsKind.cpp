/*
 * Places coins, starts the clock and decides the outcome from tempCoins. create has spawnCoins
 * fill that list with handles to the placed copies; judge then calls an empty list with time left
 * a win and a non-empty one at time-out a loss. A loss also destroys the coins still lying about
 * and resets the progress count.
 */
#include "missions/kinds/CoinsKind.h"

#include <cstddef>

#include "hub/GameKit.h"
#include "missions/MissionsManager.h"
#include "platform/core/World.h"

using engine::GameObject;
using engine::setShown;

const MissionKind CoinsKind::kind{&CoinsKind::create, nullptr, &CoinsKind::judge};

void CoinsKind::create(MissionsManager& m, const std::string& name, bool) {
    m.tempCoins.clear();
    m.missionTypeOAllLocal = MissionTypeOverall::coinsMission;
    forEachRecordNamed(m.coinsMissionHolder, name, [&](const CoinsMission& record, std::size_t i) {
        m.SpawnCarForMission(record.Carspwanpoint);
        for (auto& arrow : record.missionArrows) setShown(arrow, true);
        m.currentMission = name;
        spawnCoins(m, int(i));
        // Comes after spawnCoins because the total is the number of coins placed, not the number
        // of locations.
        GameKit::showProgress("Collected Coins ", m.currentCheckPoint, m.tempCoins.size());
        m.startTimer = true;
        m.totaltime = record.Missiontime;
    });
}

void CoinsKind::spawnCoins(MissionsManager& m, int i) {
    if (i < 0 || std::size_t(i) >= m.coinsMissionHolder.size()) return;
    const CoinsMission& record = m.coinsMissionHolder[std::size_t(i)];
    if (!record.Locations.empty()) setShown(record.Locations.front(), true);
    engine::World& world = m.world();
    GameObject& holder = world.createObject(m.Coins);
    for (const auto& location : record.Locations) {
        // A missing location or template places no coin and adds no entry, so five locations with
        // one missing give a goal of four coins.
        if (!location || !record.CoinTemplate) continue;
        GameObject& coin = world.instantiate(*record.CoinTemplate, location->transform().position(),
                                             record.CoinTemplate->transform().rotation(), &holder.transform());
        m.tempCoins.push_back(coin);
    }
}

void CoinsKind::judge(MissionsManager& m) {
    // The marker hidden at either outcome is the second record's first location, whichever mission ran.
    auto hideSecondRecordMarker = [&] {
        if (m.coinsMissionHolder.size() >= 2 && !m.coinsMissionHolder[1].Locations.empty())
            setShown(m.coinsMissionHolder[1].Locations.front(), false);
    };
    if (m.tempCoins.empty() && m.timeLeftToWin()) {
        hideSecondRecordMarker();
        m.HandleMissionStatusUI(true);
        m.payRunningMission(m.coinsMissionHolder);
        m.startTimer = false;
    } else if (!m.tempCoins.empty() && m.timeOut()) {
        hideSecondRecordMarker();
        // A handle can outlive its coin, so get() is tested first; the list is cleared only after
        // this loop has used it.
        for (auto& coin : m.tempCoins)
            if (GameObject* c = coin.get()) m.world().destroy(*c);
        m.HandleMissionStatusUI(false);
        m.tempCoins.clear();
        m.currentCheckPoint = 0;
        m.startTimer = false;
    }
}
