/*
 * Maps a mission type to its kind through a table indexed by the enumeration's value.
 */
#include "missions/kinds/MissionKind.h"

#include <array>
#include <cstddef>

#include "missions/kinds/BarrierKind.h"
#include "missions/kinds/BriefcaseKind.h"
#include "missions/kinds/CheckpointsKind.h"
#include "missions/kinds/CoinsKind.h"
#include "missions/kinds/DistanceKind.h"
#include "missions/kinds/HeliKind.h"
#include "missions/kinds/PickupKind.h"

const MissionKind& missionKind(MissionTypeOverall type) {
    static const MissionKind nothing{};
    // Indexed by the value of MissionTypeOverall.
    static const std::array<const MissionKind*, 8> kinds{
        &nothing,           &CoinsKind::kind,     &CheckpointsKind::kind, &PickupKind::kind,
        &BarrierKind::kind, &BriefcaseKind::kind, &DistanceKind::kind,    &HeliKind::kind,
    };
    // A negative value becomes a huge index in this cast, so one bound check catches both ends;
    // the kind then returned has only null functions.
    const auto index = static_cast<std::size_t>(type);
    return index < kinds.size() ? *kinds[index] : nothing;
}
