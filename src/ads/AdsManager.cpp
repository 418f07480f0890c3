#include "ads/AdsManager.h"

#include "platform/core/Registration.h"

engine::Handle<AdsManager> AdsManager::_Instance;

void AdsManager::WinAds() {}

void AdsManager::LoseAds() {}

void AdsManager::PauseAds() {}

void AdsManager::ShowInterstitialAd() {}

RESET_STATICS(AdsManager) { AdsManager::_Instance.reset(); }
