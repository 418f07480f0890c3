#pragma once

namespace engine {

// Describes the daily-reward package's components for scene files and scripts. Safe to call more than once.
void describeDailyRewardsPackage();

}  // namespace engine
